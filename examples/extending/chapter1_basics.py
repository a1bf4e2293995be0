"""Qt's extending-QML tutorial, chapter 1: a PieChart item painted in Python, with a name and a
colour that Qt's own document sets.

    /usr/bin/python3 examples/extending/chapter1_basics.py [--seconds N]
"""
import argparse

from charts import arc, show

import oxa_


@oxa_.qml_type("Charts", 1, 0)
class PieChart(oxa_.PaintedItem):
    name = oxa_.Property(str)
    color = oxa_.Property(oxa_.QColor)

    def paint(self, painter):
        painter.set_pen(self.color, 2)
        painter.set_render_hint(oxa_.QPainter.Antialiasing)
        painter.draw_pie((1, 1, self.width - 2, self.height - 2), 90, 290)


parser = argparse.ArgumentParser()
parser.add_argument("--seconds", type=float, default=1)
view, frame = show("chapter1-basics", parser.parse_args().seconds)
chart = view.root_object().child_items()[0]
print(f"{chart.name!r}: arc at 180 degrees {arc(frame, 180)}, at 45 degrees {arc(frame, 45)}")
