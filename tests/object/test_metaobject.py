"""Reflection of Qt meta-objects."""
import pytest

import oxa_


@pytest.fixture
def item(load):
    view = load(
        """
        Item {
            property int count
            signal fired(int value)
            function compute(a) { return a }
            function compute2() {}
        }
        """
    )
    return view.root_object(), view


def test_lists_start_with_the_base_classes(item):
    root, _ = item
    meta = root.meta_object()
    methods, signals, properties = meta.methods(), meta.signals(), meta.properties()
    assert methods[:2] == ["deleteLater()", "_q_reregisterTimers(void*)"]
    assert methods[-2:] == ["compute(QVariant)", "compute2()"]
    assert signals[0] == "destroyed(QObject*)" and signals[-1] == "fired(int)"
    assert properties[0] == "objectName" and properties[-1] == "count"
    assert not set(methods) & set(signals)


def test_overloads_appear_once_per_signature(app):
    methods = oxa_.QTimer().meta_object().methods()
    assert "start(int)" in methods and "start()" in methods


def test_super_class_chain_ends_at_qobject(item):
    root, _ = item
    names = []
    meta = root.meta_object()
    while meta is not None:
        names.append(meta.class_name)
        meta = meta.super_class
    assert names[0].startswith("QQuickItem_QML")
    assert names[1:] == ["QQuickItem", "QObject"]


def test_super_class_returns_the_same_wrapper(app):
    meta = oxa_.QTimer().meta_object()
    first = meta.super_class
    assert meta.super_class is first


def test_root_meta_object(app):
    meta = oxa_.QObject().meta_object()
    assert meta.class_name == "QObject"
    assert meta.super_class is None
    assert meta.properties() == ["objectName"]


def test_no_constructor():
    with pytest.raises(TypeError):
        oxa_.QMetaObject()


def test_meta_object_outlives_its_qml_object(app, tmp_path):
    import gc

    (tmp_path / "m.qml").write_text("import QtQuick 2.15\nItem { Item { objectName: 'child'; property string extra } }\n")
    view = oxa_.QQuickView(str(tmp_path / "m.qml"))
    meta = view.root_object().child.meta_object()  # a meta-object QML made for this object
    del view
    gc.collect()
    others = [oxa_.QQuickView(str(tmp_path / "m.qml")) for _ in range(3)]  # reuse the memory
    assert meta.class_name.startswith("QQuickItem_QML") and meta.properties()[-1] == "extra"
    assert meta.super_class.class_name == "QQuickItem"
    del others
