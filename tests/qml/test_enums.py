"""Qt enumerations of the module's classes as Python enums."""
import enum

import pytest

import oxa_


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
