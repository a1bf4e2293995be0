"""A gallery: an image provider serves numpy pictures to the Images of a GridView.

QML asks for "image://tiles/<name>" at the delegate's sourceSize; the provider is called as
provider(name, requested_size), with requested_size None or a [width, height] array, and
returns (pixels, (natural_width, natural_height)), the pixels a height x width x 4 uint8 array
in blue, green, red, alpha order. The model is a plain list of names, given as a context
property. (examples/image_browser.py adds a ListModel, selection and a preview.)

    /usr/bin/python3 examples/gallery.py [--seconds N]
"""
import argparse
import colorsys
import os
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, os.environ.get("OXA_BUILD_DIR", str(HERE.parent / "build")))  # the built module

import numpy as np  # noqa: E402

import oxa_  # noqa: E402

NATURAL = 128  # each tile's own size, when QML asks for no size


def draw(name, width, height):
    """A glowing disc whose hue is the name, in degrees."""
    red, green, blue = colorsys.hsv_to_rgb(int(name) / 360, 0.7, 1.0)
    y, x = np.mgrid[0:height, 0:width]
    distance = np.hypot((x + 0.5) / width - 0.5, (y + 0.5) / height - 0.5) * 2  # 0 at the centre
    level = np.clip(1.2 - distance, 0.15, 1.0)
    pixels = np.empty((height, width, 4), np.uint8)
    for channel, value in enumerate((blue, green, red)):
        pixels[..., channel] = 255 * value * level
    pixels[..., 3] = 255
    return pixels


class Tiles:
    """The image provider; counts the pictures it served."""

    def __init__(self):
        self.served = 0

    def __call__(self, name, requested):
        width, height = (NATURAL, NATURAL) if requested is None else requested.tolist()
        self.served += 1
        return draw(name, width, height), (NATURAL, NATURAL)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--seconds", type=float, default=0, help="quit after this long (0: when closed)")
    options = parser.parse_args()

    app = oxa_.QGuiApplication(sys.argv)
    names = [str(hue) for hue in range(0, 360, 30)]
    tiles = Tiles()
    view = oxa_.QQuickView()
    view.title = "oxa_ gallery"
    view.engine().add_image_provider("tiles", tiles)      # before the document asks for images
    view.root_context().set_context_property("tiles", names)
    view.source = str(HERE / "gallery.qml")
    if view.status != oxa_.QQuickView.Ready:
        sys.exit("\n".join(str(error) for error in view.errors()))
    view.show()
    if options.seconds:
        oxa_.QTimer.single_shot(int(options.seconds * 1000), app.quit)
    app.exec()

    frame = view.grab_window()
    if os.environ.get("OXA_SCREENSHOT"):  # tools/screenshots.py: the last frame as a PNG
        oxa_.save_image(os.environ["OXA_SCREENSHOT"], frame)
    shown = frame[4 + 48, 4 + 48]  # the centre of the first tile
    drawn = draw(names[0], 96, 96)[48, 48]
    print(f"tiles {len(names)}, served {tiles.served}; window {list(frame.shape)}, "
          f"first tile centre {shown.tolist()}, drawn {drawn.tolist()}")


if __name__ == "__main__":
    main()
