"""Frames per second of a 1920x1080x4 uint8 array shown in a QML item, and the cost of
handing one frame to the item, for oxa_'s ImageView and for the idiomatic PyQt5 and PySide2
equivalent (a QImage built from the array with a copy, drawn by a QQuickPaintedItem
subclass). Each runs in its own process, one after the other, in this one run.

    xvfb-run -a -s "-screen 0 1920x1080x24" /usr/bin/python3 benchmarks/imageview_fps.py [--seconds 5]

"shown fps": frames the window actually swapped per second while a zero-interval timer
hands the item a new frame whenever the previous one has been shown.
"assign ms": the best time of one assignment of a frame (no rendering). It is set against
numpy copies of the same bytes (ratio = numpy time / assignment time; the target is at least
0.8): "copy" is a bare frame.copy() whose result is dropped at once (its memory is reused hot),
"kept copy" replaces a stored copy (stored = frame.copy()), which is what handing a frame to an
item that keeps it amounts to.
"""
import argparse
import json
import os
import pathlib
import subprocess
import sys
import time
import timeit

ROOT = pathlib.Path(__file__).resolve().parent.parent
WIDTH, HEIGHT = 1920, 1080
QML = """
import QtQuick 2.15
import %s
Item { width: %d; height: %d; %s { objectName: "screen"; anchors.fill: parent } }
"""


def frames():
    import numpy as np

    rng = np.random.default_rng(1)
    return [rng.integers(0, 256, (HEIGHT, WIDTH, 4), dtype=np.uint8) for _ in range(4)]


def best(function, number=20, repeat=10):
    return min(timeit.repeat(function, number=number, repeat=repeat)) / number


def measure(app, view, assign, run_loop, seconds, item_update=None):
    """Shows frames as fast as they are swapped; returns shown frames per second."""
    data = frames()
    state = {"swapped": 0, "pending": False, "next": 0}

    def swapped():
        state["swapped"] += 1
        state["pending"] = False

    def feed():
        if not state["pending"]:
            state["pending"] = True
            assign(data[state["next"] % len(data)])
            state["next"] += 1

    view.frameSwapped.connect(swapped)
    view.show()
    run_loop(500)  # first frames, window exposure
    start_swaps = state["swapped"]
    begin = time.perf_counter()
    timer = run_loop(seconds * 1000, feed)
    elapsed = time.perf_counter() - begin
    return (state["swapped"] - start_swaps) / elapsed


def run_oxa(seconds):
    sys.path.insert(0, os.environ.get("OXA_BUILD_DIR", str(ROOT / "build")))
    import oxa_

    app = oxa_.QGuiApplication([])
    path = pathlib.Path("/tmp/oxa_bench_imageview.qml")
    path.write_text(QML % ("oxa 1.0", WIDTH, HEIGHT, "ImageView"))
    view = oxa_.QQuickView(str(path))
    screen = view.root_object().screen

    def assign(frame):
        screen.image = frame

    def run_loop(ms, feed=None):
        timer = oxa_.QTimer()
        if feed:
            timer.timeout.connect(feed)
            timer.start(0)
        oxa_.QTimer.single_shot(int(ms), app.quit)
        app.exec()
        timer.stop()

    frame = frames()[0]
    assign_time = best(lambda: assign(frame))
    fps = measure(app, view, assign, run_loop, seconds)
    return assign_time, fps


def frame_item_class(QRectF, QImage, QQuickPaintedItem):
    """The idiomatic PyQt5 / PySide2 item showing an array: a QImage built from it with a copy,
    drawn by a QQuickPaintedItem (pass the classes of the binding)."""

    class FrameItem(QQuickPaintedItem):
        def __init__(self, parent=None):
            super().__init__(parent)
            self._image = QImage()

        def setFrame(self, array):
            height, width = array.shape[:2]
            self._image = QImage(array.data, width, height, 4 * width, QImage.Format_ARGB32).copy()
            self.update()

        def paint(self, painter):
            painter.drawImage(QRectF(0, 0, self.width(), self.height()), self._image)

    return FrameItem


def run_peer(module, seconds):
    if module == "PyQt5":
        from PyQt5.QtCore import QRectF, QTimer, QUrl
        from PyQt5.QtGui import QGuiApplication, QImage
        from PyQt5.QtQml import qmlRegisterType
        from PyQt5.QtQuick import QQuickPaintedItem, QQuickView
    else:
        from PySide2.QtCore import QRectF, QTimer, QUrl
        from PySide2.QtGui import QGuiApplication, QImage
        from PySide2.QtQml import qmlRegisterType
        from PySide2.QtQuick import QQuickPaintedItem, QQuickView

    FrameItem = frame_item_class(QRectF, QImage, QQuickPaintedItem)
    app = QGuiApplication([])
    qmlRegisterType(FrameItem, "bench", 1, 0, "FrameItem")
    path = pathlib.Path(f"/tmp/oxa_bench_{module}.qml")
    path.write_text(QML % ("bench 1.0", WIDTH, HEIGHT, "FrameItem"))
    view = QQuickView(QUrl.fromLocalFile(str(path)))
    screen = view.rootObject().findChild(FrameItem, "screen")

    def run_loop(ms, feed=None):
        timer = QTimer()
        if feed:
            timer.timeout.connect(feed)
            timer.start(0)
        QTimer.singleShot(int(ms), app.quit)
        app.exec_()
        timer.stop()

    frame = frames()[0]
    assign_time = best(lambda: screen.setFrame(frame))
    fps = measure(app, view, screen.setFrame, run_loop, seconds)
    return assign_time, fps


def child(name, seconds):
    import numpy as np

    frame = frames()[0]
    numpy_copy = best(lambda: frame.copy())
    stored = [frame.copy()]

    def keep_copy():
        stored[0] = frame.copy()

    kept_copy = best(keep_copy)
    del stored
    assign_time, fps = run_oxa(seconds) if name == "oxa_" else run_peer(name, seconds)
    print(json.dumps({"numpy_copy": numpy_copy, "kept_copy": kept_copy, "assign": assign_time, "fps": fps}))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--seconds", type=float, default=5)
    parser.add_argument("--child")
    options = parser.parse_args()
    if options.child:
        child(options.child, options.seconds)
        return
    results = {}
    for name in ["oxa_", "PyQt5", "PySide2"]:
        out = subprocess.run([sys.executable, __file__, "--child", name, "--seconds", str(options.seconds)],
                             capture_output=True, text=True)
        lines = [line for line in out.stdout.splitlines() if line.startswith("{")]
        if out.returncode or not lines:
            print(f"{name}: failed\n{out.stderr[-2000:]}")
            continue
        results[name] = json.loads(lines[-1])
    backend = os.environ.get("QT_QUICK_BACKEND") or "default (OpenGL)"
    print(f"{WIDTH}x{HEIGHT}x4 uint8 frames, scene graph: {backend}")
    print(f"{'':10}{'shown fps':>10}{'assign ms':>11}{'copy ms':>9}{'kept copy ms':>14}"
          f"{'vs copy':>9}{'vs kept copy':>14}")
    for name, r in results.items():
        print(f"{name:10}{r['fps']:>10.1f}{r['assign'] * 1e3:>11.2f}{r['numpy_copy'] * 1e3:>9.2f}"
              f"{r['kept_copy'] * 1e3:>14.2f}{r['numpy_copy'] / r['assign']:>8.2f}x"
              f"{r['kept_copy'] / r['assign']:>13.2f}x")
    if "oxa_" in results:
        for peer in ["PyQt5", "PySide2"]:
            if peer in results:
                print(f"oxa_ shown fps / {peer}: {results['oxa_']['fps'] / results[peer]['fps']:.2f}x")


if __name__ == "__main__":
    main()
