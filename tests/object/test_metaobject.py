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


def test_the_same_meta_object_comes_back_as_the_same_object(app, load):
    timer, other = oxa_.QTimer(), oxa_.QTimer()
    first = timer.meta_object()
    assert timer.meta_object() is first and other.meta_object() is first  # one class, one meta-object
    assert first.super_class is oxa_.QObject().meta_object()
    root = load("Item { property int a }").root_object()
    assert root.meta_object() is root.meta_object()


def test_a_new_meta_object_at_a_freed_address_is_never_the_old_one(app, tmp_path):
    """QML makes a meta-object per object and frees it with the object; a later one at the same
    address describes another class and must not come back as the first one's Python object."""
    import gc

    (tmp_path / "a.qml").write_text("import QtQuick 2.15\nItem { property string first }\n")
    (tmp_path / "b.qml").write_text("import QtQuick 2.15\nRectangle { property string second }\n")
    seen = []
    for round in range(20):
        view = oxa_.QQuickView(str(tmp_path / ("a.qml" if round % 2 == 0 else "b.qml")))
        meta = view.root_object().meta_object()
        seen.append((meta.properties()[-1], meta))
        del view
        gc.collect()
    assert [name for name, _ in seen] == ["first", "second"] * 10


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
