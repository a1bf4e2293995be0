"""An image browser: a GridView of pictures that Python draws with numpy.

The model is an oxa_.ListModel whose rows are Python objects (QML reads their attributes by
name). An image provider serves the pictures at the size QML asks for: it is called as
provider(name, requested_size) with the part of the URL after "image://thumbs/" and None or
[width, height], and returns (pixels, (natural_width, natural_height)), the pixels as a
height x width x 4 uint8 array in blue, green, red, alpha order. Selecting a picture calls a
Python method from QML, whose dict result QML reads as a JavaScript object. At the end the
window is grabbed and the preview's centre pixel compared with the one the provider drew.

    /usr/bin/python3 examples/image_browser.py [--seconds N]
"""
import argparse
import os
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, os.environ.get("OXA_BUILD_DIR", str(HERE.parent / "build")))  # the built module

import numpy as np  # noqa: E402

import oxa_  # noqa: E402

NATURAL = 256  # every picture's own size, in pixels
HUES = {"red": (230, 60, 50), "green": (60, 200, 90), "blue": (60, 120, 230)}


class Entry:
    """A row of the model: QML sees name, title, kind and hue."""

    def __init__(self, kind, hue):
        self.name = f"{kind}/{hue}"  # what the provider is asked for
        self.title = f"{kind} {hue}"
        self.kind = kind
        self.hue = hue


def draw(kind, hue, width, height):
    y, x = np.mgrid[0:height, 0:width]
    x, y = (x + 0.5) / width, (y + 0.5) / height
    if kind == "gradient":
        level = x
    elif kind == "rings":
        level = 0.5 + 0.5 * np.cos(40 * np.hypot(x - 0.5, y - 0.5))
    elif kind == "checker":
        level = ((x * 8).astype(int) + (y * 8).astype(int)) % 2
    else:  # waves
        level = 0.5 + 0.5 * np.sin(12 * x + 6 * np.sin(6 * y))
    red, green, blue = HUES[hue]
    pixels = np.empty((height, width, 4), np.uint8)
    for channel, value in enumerate((blue, green, red)):
        pixels[..., channel] = (40 + (value - 40) * level).astype(np.uint8)
    pixels[..., 3] = 255
    return pixels


class Thumbnails:
    """The image provider: draws a picture at the size asked for."""

    def __init__(self):
        self.served = 0

    def __call__(self, name, requested):
        kind, hue = name.split("/")
        width, height = (NATURAL, NATURAL) if requested is None else requested.tolist()
        self.served += 1
        return draw(kind, hue, width, height), (NATURAL, NATURAL)


class Browser:
    """What QML calls when the selection changes; QML binds the preview to `selected`."""

    def __init__(self, model):
        self._model = model
        self.selected = ""
        self.calls = 0

    def select(self, index):
        entry = self._model[index]
        self.calls += 1
        self.selected = entry.name
        return {"title": entry.title, "kind": entry.kind, "size": [NATURAL, NATURAL]}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--seconds", type=float, default=0, help="quit after this long (0: when closed)")
    options = parser.parse_args()

    app = oxa_.QGuiApplication(sys.argv)
    images = oxa_.ListModel([Entry(kind, hue) for kind in ("gradient", "rings", "checker", "waves")
                             for hue in HUES])
    browser = Browser(images)
    thumbnails = Thumbnails()
    view = oxa_.QQuickView()
    view.engine().add_image_provider("thumbs", thumbnails)
    view.root_context().set_context_property("images", images)
    view.root_context().set_context_property("browser", browser)
    view.source = str(HERE / "image_browser.qml")
    if view.status != oxa_.QQuickView.Ready:
        sys.exit("\n".join(str(error) for error in view.errors()))
    root = view.root_object()
    root.grid.currentIndex = 4  # as a click on the fifth picture: QML calls browser.select(4)
    view.show()
    if options.seconds:
        oxa_.QTimer.single_shot(int(options.seconds * 1000), app.quit)
    app.exec()

    frame = view.grab_window()
    if os.environ.get("OXA_SCREENSHOT"):  # tools/screenshots.py: the last frame as a PNG
        oxa_.save_image(os.environ["OXA_SCREENSHOT"], frame)
    preview = root.preview
    kind, hue = browser.selected.split("/")
    drawn = draw(kind, hue, 192, 192)[96, 96]
    shown = frame[int(preview.y) + 96, int(preview.x) + 96]
    print(f"entries {len(images)}, served {thumbnails.served}, selected {browser.selected} "
          f"after {browser.calls} calls; window {list(frame.shape)}, preview centre {shown.tolist()}, "
          f"drawn {drawn.tolist()}")


if __name__ == "__main__":
    main()
