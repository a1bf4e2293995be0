"""Qt's extending-QML tutorial, chapter 5: the chart's slices are a list property of PieSlice
objects (list[PieSlice]); each slice is shown in the chart and paints its own angles.

    /usr/bin/python3 examples/extending/chapter5_list_properties.py [--seconds N] [--chapter6]
"""
import argparse

from charts import arc, show

import oxa_


@oxa_.qml_type("Charts", 1, 0)
class PieSlice(oxa_.PaintedItem):
    color = oxa_.Property(oxa_.QColor)
    fromAngle = oxa_.Property(int)
    angleSpan = oxa_.Property(int)

    def paint(self, painter):
        painter.set_pen(self.color, 2)
        painter.set_render_hint(oxa_.QPainter.Antialiasing)
        painter.draw_pie((1, 1, self.width - 2, self.height - 2), self.fromAngle, self.angleSpan)


@oxa_.qml_type("Charts", 1, 0)
class PieChart(oxa_.Item):
    name = oxa_.Property(str)
    slices = oxa_.Property(list[PieSlice])  # appended slices are shown in the chart


parser = argparse.ArgumentParser()
parser.add_argument("--seconds", type=float, default=1)
parser.add_argument("--chapter6", action="store_true", help="show chapter 6's document (the same chart)")
options = parser.parse_args()
view, frame = show("chapter6-plugins" if options.chapter6 else "chapter5-listproperties", options.seconds)
chart = view.root_object().child_items()[0]
print(f"{len(chart.slices)} slices; arc at 55 degrees {arc(frame, 55)}, 135 {arc(frame, 135)}, "
      f"210 {arc(frame, 210)}, 300 {arc(frame, 300)}")
