"""A first program: a QML property written from Python, a QML function called from Python,
and a button whose QML signal is handled in Python.

Python sets `name` (the label follows through its binding) and connects a handler to the
`greeted` signal, which the button's onClicked emits. The handler turns the window green. So
that the round trip shows without a user, the program clicks the button itself after a moment,
by emitting the button's own `clicked` signal from Python.

    /usr/bin/python3 examples/hello.py [--seconds N]
"""
import argparse
import os
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, os.environ.get("OXA_BUILD_DIR", str(HERE.parent / "build")))  # the built module

import oxa_  # noqa: E402


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--seconds", type=float, default=0, help="quit after this long (0: when closed)")
    options = parser.parse_args()

    app = oxa_.QGuiApplication(sys.argv)
    view = oxa_.QQuickView(str(HERE / "hello.qml"))
    view.title = "oxa_ hello"
    root = view.root_object()

    root.name = "Python"                   # a QML property: the label shows "Hello, Python!"
    greeting = root.greeting("oxa_")       # a QML function: "Hello, oxa_!"
    heard = []

    def on_greeted(text):                  # runs on every click of the button
        heard.append(text)
        root.color = "#2e7d32"             # a colour name, converted to QML's color

    root.greeted.connect(on_greeted)
    oxa_.QTimer.single_shot(300, root.button.clicked)   # as a user's click: QML's onClicked runs

    view.show()
    if options.seconds:
        oxa_.QTimer.single_shot(int(options.seconds * 1000), app.quit)
    app.exec()

    frame = view.grab_window()  # height x width x 4, BGRA in memory
    if os.environ.get("OXA_SCREENSHOT"):  # tools/screenshots.py: the last frame as a PNG
        oxa_.save_image(os.environ["OXA_SCREENSHOT"], frame)
    print(f"called greeting: {greeting!r}; clicks {root.clicks}, heard {heard}; "
          f"background {frame[4, 4].tolist()}")


if __name__ == "__main__":
    main()
