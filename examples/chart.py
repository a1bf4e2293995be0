"""A live chart painted from Python: axes and labels, a smoothed line with a filled area
under it, a pie of the latest values, clipped to the plot; saved as a PNG on request.

    /usr/bin/python3 examples/chart.py [--seconds N] [--screenshot chart.png]
"""
import argparse
import math
import os
import pathlib
import sys
import time

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, os.environ.get("OXA_BUILD_DIR", str(HERE.parent / "build")))  # the built module

import numpy as np  # noqa: E402

import oxa_  # noqa: E402
from oxa_ import QPainterPath, Qt  # noqa: E402

PLOT = (50, 20, 280, 240)  # x, y, width, height of the plot area
COLORS = ["#1f77b4", "#ff7f0e", "#2ca02c"]


def smooth_path(points):
    """A path through the points with cubic curves between them."""
    path = QPainterPath()
    path.move_to(points[0])
    for (x0, y0), (x1, y1) in zip(points[:-1], points[1:]):
        middle = (x0 + x1) / 2
        path.cubic_to((middle, y0), (middle, y1), (x1, y1))
    return path


def paint(painter, history):
    x, y, w, h = PLOT
    painter.set_font(family="DejaVu Sans", pixel_size=11)
    painter.set_pen("#888888")
    for i in range(5):  # grid lines and their labels
        gy = y + h - i * h / 4
        painter.draw_line((x, gy), (x + w, gy))
        painter.draw_text((0, gy - 8, x - 6, 16), f"{i * 25}", Qt.AlignRight | Qt.AlignVCenter)
    painter.set_font(pixel_size=14, bold=True)
    painter.set_pen("black")
    painter.draw_text((x, 0, w, y), "Load (%)", Qt.AlignCenter)

    if len(history) > 1:
        step = w / (len(history) - 1)
        points = [(x + i * step, y + h - v * h / 100) for i, v in enumerate(history)]
        line = smooth_path(points)
        area = QPainterPath(line)
        area.line_to((points[-1][0], y + h))
        area.line_to((x, y + h))
        area.close_subpath()
        painter.save()
        painter.set_clip_rect(PLOT)  # curves may overshoot the plot
        painter.opacity = 0.3
        painter.fill_path(area, COLORS[0])
        painter.opacity = 1
        painter.brush = oxa_.QBrush()  # no fill
        painter.set_pen(COLORS[0], 2.5)
        painter.draw_path(line)
        painter.restore()

    shares = [max(history[-1], 1), 50, 30] if history else [1, 1, 1]
    total = sum(shares)
    start = 90.0
    painter.set_pen("white", 1.5)
    for share, color in zip(shares, COLORS):  # a pie of the latest values
        span = -360.0 * share / total  # clockwise from twelve o'clock
        painter.set_brush(color)
        painter.draw_pie((350, 60, 110, 110), start, span)
        start += span
    painter.set_pen("black")
    painter.set_font(pixel_size=12, bold=False)
    painter.draw_text((340, 180, 130, 60), "latest share\nof the load", Qt.AlignHCenter | Qt.AlignTop)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--seconds", type=float, default=0, help="quit after this long (0: when closed)")
    parser.add_argument("--screenshot", help="save the last frame as this image file")
    options = parser.parse_args()

    app = oxa_.QGuiApplication(sys.argv)
    view = oxa_.QQuickView(str(HERE / "chart.qml"))
    view.title = "oxa_ chart"
    root = view.root_object()
    chart = oxa_.QQuickItem.cast(root.chart)
    history = []

    def tick():
        t = time.monotonic()
        history.append(50 + 30 * math.sin(t * 2) + 15 * math.sin(t * 5.3))
        del history[:-40]
        root.frames += 1
        chart.update()

    chart.painter = lambda painter: paint(painter, history)
    timer = oxa_.QTimer()
    timer.timeout.connect(tick)
    timer.start(30)
    view.show()
    if options.seconds:
        oxa_.QTimer.single_shot(int(options.seconds * 1000), app.quit)
    app.exec()

    frame = view.grab_window()  # height x width x 4, BGRA in memory
    if options.screenshot:
        oxa_.save_image(options.screenshot, frame)
    if os.environ.get("OXA_SCREENSHOT"):  # tools/screenshots.py: the last frame as a PNG
        oxa_.save_image(os.environ["OXA_SCREENSHOT"], frame)
    greys = len(np.unique(frame[..., 1]))
    print(f"frames {root.frames}, {greys} green levels in the last frame, shot {list(frame.shape)}")


if __name__ == "__main__":
    main()
