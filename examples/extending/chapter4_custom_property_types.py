"""Qt's extending-QML tutorial, chapter 4: the chart is an item whose pieSlice property holds a
PieSlice, another type written in Python, which QML creates in place.

    /usr/bin/python3 examples/extending/chapter4_custom_property_types.py [--seconds N]
"""
import argparse

from charts import arc, show

import oxa_


@oxa_.qml_type("Charts", 1, 0)
class PieSlice(oxa_.PaintedItem):
    color = oxa_.Property(oxa_.QColor)

    def paint(self, painter):
        painter.set_pen(self.color, 2)
        painter.set_render_hint(oxa_.QPainter.Antialiasing)
        painter.draw_pie((1, 1, self.width - 2, self.height - 2), 90, 290)


@oxa_.qml_type("Charts", 1, 0)
class PieChart(oxa_.Item):
    name = oxa_.Property(str)

    @oxa_.Property(PieSlice)
    def pieSlice(self):
        return self._slice

    @pieSlice.setter
    def pieSlice(self, piece):
        self._slice = piece
        piece.set_parent_item(self)  # shown in the chart

    def __init__(self, parent=None):
        super().__init__(parent)
        self._slice = None


parser = argparse.ArgumentParser()
parser.add_argument("--seconds", type=float, default=1)
view, frame = show("chapter4-customPropertyTypes", parser.parse_args().seconds)
print(f"arc at 180 degrees {arc(frame, 180)}, at 45 degrees {arc(frame, 45)}")
