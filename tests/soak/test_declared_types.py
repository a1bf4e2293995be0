"""Long runs of classes written in Python for QML: a Repeater that makes and deletes 10,000 of
them again and again leaves memory flat (see test_long_runs.py for the bound) and lets every
Python object go."""
import weakref

import pytest

import oxa_
from support import run_loop
from test_long_runs import assert_flat

pytestmark = pytest.mark.soak

COUNT = 10_000


@oxa_.qml_type("SoakTypes", 1, 0)
class Cell(oxa_.Item):
    value = oxa_.Property(int)
    label = oxa_.Property(str)
    colour = oxa_.Property(oxa_.QColor)
    touched = oxa_.Signal(index=int)
    made = []

    def __init__(self, parent=None):
        super().__init__(parent)
        self.payload = list(range(16))  # Python state of its own, per object
        Cell.made.append(weakref.ref(self))

    @oxa_.Property(int)
    def twice(self):
        return 2 * self.value

    @oxa_.slot
    def touch(self, index: int) -> int:
        self.touched.emit(index)
        return index


def test_a_repeater_makes_and_deletes_python_typed_objects(load):
    root = load("""Item {
        property int touches: 0
        property alias repeater: repeater
        Repeater { id: repeater; model: 0
            Cell { value: index; label: "cell " + index; colour: index % 2 ? "red" : "blue"
                   onTouched: touches++; Component.onCompleted: touch(index) } }
    }""", imports="import QtQuick 2.15\nimport SoakTypes 1.0\n").root_object()
    repeater = root.repeater

    def run(rounds):
        for _ in range(rounds):
            Cell.made.clear()
            root.touches = 0
            repeater.model = COUNT
            assert (repeater.count, root.touches, len(Cell.made)) == (COUNT, COUNT, COUNT)
            last = repeater.itemAt(COUNT - 1)
            assert (last.label, last.twice, last.payload[-1]) == (f"cell {COUNT - 1}", 2 * (COUNT - 1), 15)
            del last
            repeater.model = 0
            run_loop(1)  # what the Repeater deferred
            assert sum(cell() is not None for cell in Cell.made) == 0

    assert_flat("Repeater of Python-typed items", run, 20, warm_up=3)
