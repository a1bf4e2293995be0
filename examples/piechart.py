"""A pie chart item written in Python, which QML creates by name, and a Python object whose
signal QML handles with Connections: the chart follows the work's progress through a binding,
turns green when the work has finished, and clears itself when clicked (the program clicks
once at the end).

    /usr/bin/python3 examples/piechart.py [--seconds N]
"""
import argparse
import os
import pathlib
import sys
import time

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, os.environ.get("OXA_BUILD_DIR", str(HERE.parent / "build")))  # the built module

import oxa_  # noqa: E402


@oxa_.qml_type("Charts", 1, 0)           # `import Charts 1.0` gives PieChart
class PieChart(oxa_.PaintedItem):
    name = oxa_.Property(str)
    color = oxa_.Property(oxa_.QColor, "black")
    share = oxa_.Property(int, 100)       # percent of the pie shown
    chartCleared = oxa_.Signal()

    def __init__(self, parent=None):
        super().__init__(parent)
        self.shareChanged.connect(self.update)   # a new share draws a new pie
        self.colorChanged.connect(self.update)

    @oxa_.slot
    def clearChart(self):
        self.color = "transparent"
        self.chartCleared.emit()

    def paint(self, painter):               # on the render thread with the threaded loop
        painter.set_pen("white", 2)
        painter.set_brush(self.color)
        painter.set_render_hint(oxa_.QPainter.Antialiasing)
        painter.draw_pie((1, 1, self.width - 2, self.height - 2), 90, -3.6 * self.share)


class Work(oxa_.Object):                  # handed to QML as `backend`
    progress = oxa_.Property(int)
    finished = oxa_.Signal(ok=bool, seconds=float)

    def __init__(self):
        super().__init__()
        self.started = time.monotonic()
        self.timer = oxa_.QTimer()
        self.timer.timeout.connect(self.step)
        self.timer.start(10)

    def step(self):
        self.progress += 5
        if self.progress == 100:
            self.timer.stop()
            self.finished.emit(True, time.monotonic() - self.started)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--seconds", type=float, default=0, help="quit after this long (0: when closed)")
    options = parser.parse_args()

    app = oxa_.QGuiApplication(sys.argv)
    work = Work()
    view = oxa_.QQuickView()
    view.engine().root_context().set_context_property("backend", work)
    view.source = str(HERE / "piechart.qml")
    root = view.root_object()
    if root is None:
        raise SystemExit("\n".join(str(error) for error in view.errors()))
    chart = root.chart                     # the Python object QML made
    seen = []
    work.finished.connect(lambda ok, seconds: seen.append((ok, chart.share, [round(c * 255) for c in chart.color])))
    view.show()
    seconds = options.seconds or 3600
    oxa_.QTimer.single_shot(int(seconds * 1000), app.quit)
    app.exec()

    frame = view.grab_window()            # height x width x 4, BGRA
    if os.environ.get("OXA_SCREENSHOT"):  # tools/screenshots.py: the last frame as a PNG
        oxa_.save_image(os.environ["OXA_SCREENSHOT"], frame)
    pixel = frame[110 - 25, 150 + 25].tolist()  # inside the pie
    status = root.status
    chart.clearChart()                    # as a click would
    print(f"{type(chart).__name__} {chart.name!r}: finished {seen}, status {status.split(' in ')[0]!r}, "
          f"pie pixel {pixel}; cleared: status {root.status!r}, colour {[round(c * 255) for c in chart.color]}")


if __name__ == "__main__":
    main()
