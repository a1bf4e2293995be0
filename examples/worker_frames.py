"""Frames made on a worker thread, shown by an ImageView on the main thread.

Qt objects may be used only from their own thread, so the worker never touches the item: it
hands each frame to the main thread with QTimer.single_shot(0, ...), which works from any
thread. A frame that arrives while the previous one is still waiting replaces it, so a fast
worker never queues up work. Ctrl-C ends the program.

    /usr/bin/python3 examples/worker_frames.py [--seconds N]
"""
import argparse
import os
import pathlib
import sys
import threading
import time

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, os.environ.get("OXA_BUILD_DIR", str(HERE.parent / "build")))  # the built module

import numpy as np  # noqa: E402

import oxa_  # noqa: E402

class Handover:
    """The latest frame of the worker, waiting for the main thread."""

    def __init__(self, root):
        self.root = root
        self.lock = threading.Lock()
        self.frame = None
        self.made = 0

    def offer(self, frame):  # on the worker thread
        with self.lock:
            waiting = self.frame is not None
            self.frame = frame
            self.made += 1
        if not waiting:  # one hand-over at a time; a later frame just replaces this one
            oxa_.QTimer.single_shot(0, self.show)

    def show(self):  # on the main thread
        with self.lock:
            frame, self.frame = self.frame, None
        self.root.screen.image = frame
        self.root.shown += 1


def produce(handover, stop):
    y, x = np.mgrid[0:120, 0:160] / 15.0
    while not stop.is_set():
        t = time.monotonic()
        wave = np.sin(x + t) * np.cos(y - t * 0.7)
        frame = np.empty((120, 160, 4), np.uint8)  # blue, green, red, alpha in memory
        frame[..., 0] = 128 + 127 * wave
        frame[..., 1] = 64
        frame[..., 2] = 128 - 127 * wave
        frame[..., 3] = 255
        handover.offer(frame)
        time.sleep(0.005)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--seconds", type=float, default=0, help="quit after this long (0: when closed)")
    options = parser.parse_args()

    app = oxa_.QGuiApplication(sys.argv)
    view = oxa_.QQuickView(str(HERE / "worker_frames.qml"))
    root = view.root_object()
    handover = Handover(root)
    stop = threading.Event()
    worker = threading.Thread(target=produce, args=(handover, stop))
    worker.start()
    view.show()
    if options.seconds:
        oxa_.QTimer.single_shot(int(options.seconds * 1000), app.quit)
    try:
        app.exec()
    except KeyboardInterrupt:
        print("interrupted")
    finally:
        stop.set()
        worker.join()
    if os.environ.get("OXA_SCREENSHOT"):  # tools/screenshots.py: the last frame as a PNG
        oxa_.save_image(os.environ["OXA_SCREENSHOT"], view.grab_window())
    print(f"made {handover.made} frames, shown {root.shown}")


if __name__ == "__main__":
    main()
