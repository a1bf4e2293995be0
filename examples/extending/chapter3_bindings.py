"""Qt's extending-QML tutorial, chapter 3: the second chart's colour is bound to the first's
(color: chartA.color), which follows because the Python property emits its change signal; a
click makes the first blue, and both turn blue.

    /usr/bin/python3 examples/extending/chapter3_bindings.py [--seconds N]
"""
import argparse

from charts import arc, show

import oxa_


@oxa_.qml_type("Charts", 1, 0)
class PieChart(oxa_.PaintedItem):
    name = oxa_.Property(str)
    chartCleared = oxa_.Signal()

    @oxa_.Property(oxa_.QColor)
    def color(self):
        return self._color

    @color.setter
    def color(self, color):
        self._color = color
        self.update()

    def __init__(self, parent=None):
        super().__init__(parent)
        self._color = (0, 0, 0, 0)

    @oxa_.slot
    def clearChart(self):
        self.color = "transparent"
        self.chartCleared.emit()

    def paint(self, painter):
        painter.set_pen(self._color, 2)
        painter.set_render_hint(oxa_.QPainter.Antialiasing)
        painter.draw_pie((1, 1, self.width - 2, self.height - 2), 90, 290)


LEFT, RIGHT = (90, 100), (210, 100)  # the two charts' centres, in a row 20 pixels apart
before = []


def click(view):
    frame = view.grab_window()
    before.extend([arc(frame, 180, LEFT), arc(frame, 180, RIGHT)])
    view.root_object().find_all_children("QQuickMouseArea")[0].clicked(None)


parser = argparse.ArgumentParser()
parser.add_argument("--seconds", type=float, default=1)
view, frame = show("chapter3-bindings", parser.parse_args().seconds, during=click)
print(f"charts {before[0]} and {before[1]} before the click, "
      f"{arc(frame, 180, LEFT)} and {arc(frame, 180, RIGHT)} after")
