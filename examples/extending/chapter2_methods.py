"""Qt's extending-QML tutorial, chapter 2: QML calls the chart's Python method clearChart() when
the window is clicked, and handles the chartCleared signal it emits. The program clicks by
emitting the MouseArea's clicked signal.

    /usr/bin/python3 examples/extending/chapter2_methods.py [--seconds N]
"""
import argparse

from charts import arc, show

import oxa_


@oxa_.qml_type("Charts", 1, 0)
class PieChart(oxa_.PaintedItem):
    name = oxa_.Property(str)
    color = oxa_.Property(oxa_.QColor)
    chartCleared = oxa_.Signal()

    @oxa_.slot
    def clearChart(self):
        self.color = "transparent"
        self.update()
        self.chartCleared.emit()

    def paint(self, painter):
        painter.set_pen(self.color, 2)
        painter.set_render_hint(oxa_.QPainter.Antialiasing)
        painter.draw_pie((1, 1, self.width - 2, self.height - 2), 90, 290)


before = []


def click(view):
    before.append(arc(view.grab_window(), 180))
    view.root_object().find_all_children("QQuickMouseArea")[0].clicked(None)


parser = argparse.ArgumentParser()
parser.add_argument("--seconds", type=float, default=1)
view, frame = show("chapter2-methods", parser.parse_args().seconds, during=click)
print(f"arc at 180 degrees {before[0]} before the click, {arc(frame, 180)} after")
