"""A window driven from Python: an animated numpy image, a chart painted from Python,
a QML property written every frame and a QML signal handled in Python.

    /usr/bin/python3 examples/demo.py [--seconds N]
"""
import argparse
import os
import math
import pathlib
import sys
import time

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, os.environ.get("OXA_BUILD_DIR", str(HERE.parent / "build")))  # the built module

import numpy as np  # noqa: E402

import oxa_  # noqa: E402


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--seconds", type=float, default=0, help="quit after this long (0: when closed)")
    options = parser.parse_args()

    app = oxa_.QGuiApplication(sys.argv)
    view = oxa_.QQuickView(str(HERE / "demo.qml"))
    view.title = "oxa_ demo"
    root = view.root_object()
    plasma = root.plasma
    history = []

    y, x = np.mgrid[0:120, 0:120] / 20.0

    def tick():
        t = time.monotonic()
        wave = np.sin(x + t) + np.sin(y * 1.3 - t) + np.sin((x + y) * 0.7 + t * 0.5)
        pixels = np.empty((120, 120, 4), np.uint8)
        pixels[..., 0] = 128 + 127 * np.sin(wave)  # blue
        pixels[..., 1] = 128 + 127 * np.sin(wave + 2)  # green
        pixels[..., 2] = 128 + 127 * np.sin(wave + 4)  # red
        pixels[..., 3] = 255
        plasma.image = pixels
        history.append(float(np.mean(wave)))
        del history[:-60]
        root.frames += 1
        root.status = "running"
        root.chart.update()

    def paint_chart(painter):
        painter.fill_rect((0, 0, 300, 300), oxa_.QBrush("#30363d"))
        pen = oxa_.QPen("#58a6ff")
        pen.width = 2
        painter.pen = pen
        if len(history) > 1:
            points = np.array([[i * 300 / 59, 150 - v * 60] for i, v in enumerate(history)])
            painter.draw_polyline(points)
        painter.set_pen("white")
        painter.draw_text((10, 20), "mean of the wave")

    root.chart.painter = paint_chart
    root.clicked.connect(lambda px, py: print(f"clicked at {px:.0f}, {py:.0f}"))

    timer = oxa_.QTimer()
    timer.timeout.connect(tick)
    timer.start(16)
    view.show()
    if options.seconds:
        oxa_.QTimer.single_shot(int(options.seconds * 1000), app.quit)
    app.exec()
    frame = view.grab_window()
    if os.environ.get("OXA_SCREENSHOT"):  # tools/screenshots.py: the last frame as a PNG
        oxa_.save_image(os.environ["OXA_SCREENSHOT"], frame)
    print(f"shown {root.frames} frames; plasma image {plasma.imageSize.tolist()}, "
          f"centre pixel {frame[160, 160].tolist()}")


if __name__ == "__main__":
    main()
