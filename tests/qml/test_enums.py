"""Qt enumerations of the module's classes, and of QML types, as Python enums."""
import enum

import pytest

import oxa_
from support import run_script


@pytest.mark.parametrize(("cls", "enum_name", "member", "value"), [
    ("QQuickView", "ResizeMode", "SizeRootObjectToView", 1),
    ("QQuickView", "Status", "Error", 3),
    ("QQuickView", "Status", "Ready", 1),
    ("QQuickWindow", "SceneGraphError", "ContextNotAvailable", 1),
    ("QQuickItem", "TransformOrigin", "Center", 4),
    ("QQuickPaintedItem", "RenderTarget", "FramebufferObject", 1),
])
def test_members_by_name(cls, enum_name, member, value):
    owner = getattr(oxa_, cls)
    kind = getattr(owner, enum_name)
    assert issubclass(kind, enum.IntEnum) and kind.__qualname__ == f"{cls}.{enum_name}"
    assert getattr(owner, member) is kind[member] and getattr(owner, member) == value


def test_flags_are_int_flags():
    hints = oxa_.QQuickPaintedItem.PerformanceHints
    assert hints is oxa_.QQuickPaintedItem.PerformanceHint and issubclass(hints, enum.IntFlag)
    assert hints.FastFBOResizing | 0 == 1


def test_enums_are_written_and_compared_as_ints(make_view):
    view = make_view("Item { transformOrigin: Item.TopLeft }")
    assert view.status == oxa_.QQuickView.Ready and view.status == 1
    view.resizeMode = oxa_.QQuickView.SizeRootObjectToView
    assert view.resizeMode == oxa_.QQuickView.ResizeMode.SizeRootObjectToView
    root = view.root_object()
    assert root.transformOrigin == oxa_.QQuickItem.TopLeft
    root.transformOrigin = oxa_.QQuickItem.Center
    assert root.transformOrigin == 4


# QML types' enumerations, against what QML itself evaluates.
@pytest.mark.parametrize(("module", "type_name", "member", "enum_name"), [
    ("QtQuick 2.15", "Image", "PreserveAspectFit", "FillMode"),
    ("QtQuick 2.15", "Image", "Ready", "Status"),  # from its base class
    ("QtQuick 2.15", "ListView", "Contain", "PositionMode"),
    ("QtQuick 2.15", "GridView", "Beginning", "PositionMode"),
    ("QtQuick 2.15", "Text", "AlignHCenter", "HAlignment"),
    ("QtQuick.Controls 2.15", "Dialog", "CloseOnEscape", "ClosePolicyFlag"),  # a type written in QML
    ("oxa 1.0", "ImageView", "PreserveAspectCrop", "FillMode"),
])
def test_qml_type_enums_have_qmls_values(make_view, module, type_name, member, enum_name):
    enums = oxa_.qml_enums(module, type_name)
    expected = make_view(f"QtQuick.Item {{ property int value: {type_name}.{member} }}",
                         imports=f"import QtQuick 2.15 as QtQuick\nimport {module}\n").root_object().value
    value = getattr(enums, member)
    assert value == expected and isinstance(value, int)
    assert getattr(enums, enum_name)[member] is value
    assert getattr(enums, enum_name).__qualname__ == f"{type_name}.{enum_name}"


def test_qml_type_enums_are_made_once_and_written_as_ints(make_view):
    enums = oxa_.qml_enums("QtQuick 2.15", "Image")
    assert oxa_.qml_enums(" QtQuick   2.15 ", "Image") is enums
    assert repr(enums) == "<enumerations of QtQuick 2.15 Image>"
    root = make_view("Image { }").root_object()
    root.fillMode = enums.PreserveAspectCrop
    assert root.fillMode == enums.FillMode.PreserveAspectCrop
    assert oxa_.ImageView.PreserveAspectFit == enums.PreserveAspectFit


@pytest.mark.parametrize(("args", "message"), [
    (("QtQuick 2.15", "Nope"), "qml_enums(): no QML object type QtQuick 2.15 Nope: Nope is not a type"),
    (("QtQuick 9.0", "Image"),
     'qml_enums(): no QML object type QtQuick 9.0 Image: module "QtQuick" version 9.0 is not installed'),
    (("QtQuick", "Image"), """qml_enums(): import must be a module and its version, as "QtQuick 2.15", not 'QtQuick'"""),
    (("QtQuick 2.15; Item {}", "Image"), "qml_enums(): import must be a module and its version, as "
                                          """"QtQuick 2.15", not 'QtQuick 2.15; Item {}'"""),
    (("QtQuick 2.15", "Image {}"), """qml_enums(): type must be the name of a QML type, as "Image", not 'Image {}'"""),
])
def test_qml_type_enums_errors(app, args, message):
    with pytest.raises(ValueError) as excinfo:
        oxa_.qml_enums(*args)
    assert str(excinfo.value) == message


def test_qml_type_enums_need_the_application():
    out = run_script("""
import oxa_
try:
    oxa_.qml_enums("QtQuick 2.15", "Image")
except RuntimeError as error:
    print(error)
print(int(oxa_.ImageView.PreserveAspectCrop))  # the module's own need nothing
""")
    assert out == "qml_enums() needs the application object: make one first\n2\n"
