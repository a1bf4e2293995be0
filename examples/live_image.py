"""A numpy array shown live: a timer computes a new frame and assigns it to an ImageView.

Each frame is a height x width x 4 uint8 array in blue, green, red, alpha order; assigning it
to the item's `image` copies it, so the array may be reused or changed afterwards. At the end
the window is grabbed and a pixel below the ball's path compared with the array's.

    /usr/bin/python3 examples/live_image.py [--seconds N]
"""
import argparse
import os
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, os.environ.get("OXA_BUILD_DIR", str(HERE.parent / "build")))  # the built module

import numpy as np  # noqa: E402

import oxa_  # noqa: E402

HEIGHT, WIDTH = 240, 320
Y, X = np.mgrid[0:HEIGHT, 0:WIDTH]


def draw(t):
    """Drifting colour bands and a ball that bounces from side to side."""
    pixels = np.empty((HEIGHT, WIDTH, 4), np.uint8)
    pixels[..., 0] = (X + 4 * t) % 256              # blue
    pixels[..., 1] = Y * 255 // (HEIGHT - 1)        # green
    pixels[..., 2] = 128 + 127 * np.sin(t / 10)     # red
    pixels[..., 3] = 255                            # alpha
    ball_x = WIDTH / 2 + (WIDTH / 2 - 30) * np.sin(t / 7)
    pixels[np.hypot(X - ball_x, Y - HEIGHT / 2) < 24] = 255   # white
    return pixels


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--seconds", type=float, default=0, help="quit after this long (0: when closed)")
    options = parser.parse_args()

    app = oxa_.QGuiApplication(sys.argv)
    view = oxa_.QQuickView(str(HERE / "live_image.qml"))
    view.title = "oxa_ live image"
    root = view.root_object()
    screen = root.screen
    last = None

    def tick():
        nonlocal last
        last = draw(root.frames)
        screen.image = last
        root.frames += 1

    tick()
    timer = oxa_.QTimer()
    timer.timeout.connect(tick)
    timer.start(30)
    view.show()
    if options.seconds:
        oxa_.QTimer.single_shot(int(options.seconds * 1000), app.quit)
    app.exec()
    timer.stop()

    frame = view.grab_window()  # shows the last array assigned
    if os.environ.get("OXA_SCREENSHOT"):  # tools/screenshots.py: the last frame as a PNG
        oxa_.save_image(os.environ["OXA_SCREENSHOT"], frame)
    y, x = 200, 60  # below the ball and the text
    print(f"shown {root.frames} frames of {list(last.shape)}; pixel at ({x}, {y}) {frame[y, x].tolist()}, "
          f"drawn {last[y, x].tolist()}")


if __name__ == "__main__":
    main()
