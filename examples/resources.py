"""QML and an image shipped as a Qt resource file: the folder examples/resources/ (main.qml,
the Badge.qml it uses and logo.png) is built into an .rcc with Qt's rcc tool, registered, and
shown from qrc:/main.qml. A package would ship the .rcc (or its bytes) and register it the same
way; `python3 -m oxa_tools.rcc folder -o app.rcc` builds one ahead of time.

    /usr/bin/python3 examples/resources.py [--seconds N]
"""
import argparse
import os
import pathlib
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
BUILD = os.environ.get("OXA_BUILD_DIR", str(HERE.parent / "build"))
sys.path.insert(0, BUILD)  # the built module
sys.path.insert(0, str(HERE.parent / "src" / "tools"))  # oxa_tools, as setup.py installs it

import oxa_  # noqa: E402
from oxa_tools import rcc  # noqa: E402


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--seconds", type=float, default=0, help="quit after this long (0: when closed)")
    options = parser.parse_args()

    app = oxa_.QGuiApplication(sys.argv)
    with tempfile.TemporaryDirectory() as work:
        resource_file = rcc.build(HERE / "resources", pathlib.Path(work, "example.rcc"))
        oxa_.register_resource(resource_file)   # qrc:/main.qml, qrc:/Badge.qml, qrc:/logo.png

    view = oxa_.QQuickView("qrc:/main.qml")
    view.title = "oxa_ resources"
    root = view.root_object()
    logo = root.logo
    image_ready = logo.status == 1             # Image.Ready: the PNG came from the resource file
    source_size = [int(n) for n in logo.sourceSize]

    view.show()
    if options.seconds:
        oxa_.QTimer.single_shot(int(options.seconds * 1000), app.quit)
    app.exec()

    frame = view.grab_window()  # height x width x 4, BGRA in memory
    if os.environ.get("OXA_SCREENSHOT"):
        oxa_.save_image(os.environ["OXA_SCREENSHOT"], frame)
    print(f"source {view.source}; image {logo.source} ready {image_ready}, size {source_size}; "
          f"badge {root.badge.text!r}; logo pixel {frame[40, 40].tolist()}")


if __name__ == "__main__":
    main()
