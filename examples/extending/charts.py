"""What the chart programs of Qt's extending-QML tutorial share: showing Qt's own document
(tutorials/extending-qml/<chapter>/app.qml) in a window, and reading the colours of the pie
that the Python types painted in it."""
import math
import os

import qt_examples

import oxa_

CENTRE = (150, 100)  # the pie's centre in the 300 x 200 window (a 100 x 100 chart in the middle)
RADIUS = 49          # the pie's bounding rectangle is the chart's, less one pixel on each side

COLOURS = {"red": (0, 0, 255), "blue": (255, 0, 0), "black": (0, 0, 0), "white": (255, 255, 255)}  # BGR


def colour_name(pixel):
    """The name of the colour nearest to a BGRA pixel, or "other"."""
    b, g, r = (int(c) for c in pixel[:3])
    name, distance = min(((name, abs(b - cb) + abs(g - cg) + abs(r - cr)) for name, (cb, cg, cr) in COLOURS.items()),
                         key=lambda pair: pair[1])
    return name if distance < 200 else "other"


def arc(frame, degrees, centre=CENTRE, radius=RADIUS):
    """The colour the pie's outline has at an angle (counter-clockwise from 3 o'clock): the most
    saturated pixel a pixel either side of the circle, since antialiasing spreads the pen."""
    names = []
    for r in (radius - 1, radius, radius + 1):
        x = round(centre[0] + r * math.cos(math.radians(degrees)))
        y = round(centre[1] - r * math.sin(math.radians(degrees)))
        names.append(colour_name(frame[y, x]))
    coloured = [name for name in names if name not in ("white", "other")]
    return coloured[0] if coloured else names[1]


def show(chapter, seconds, during=None):
    """Shows the chapter's app.qml; calls during(view) once the first frame is shown, then goes
    on for `seconds`; returns the view and its last frame (height x width x 4, BGRA)."""
    app = oxa_.QGuiApplication([])
    view = oxa_.QQuickView(qt_examples.document(f"tutorials/extending-qml/{chapter}/app.qml"))
    if view.root_object() is None:
        raise SystemExit("\n".join(str(error) for error in view.errors()))
    frames = []
    view.frameSwapped.connect(lambda: frames.append(1))  # on the render thread
    timer = oxa_.QTimer()

    def check():  # on the GUI thread, until the first frame is on screen
        if len(frames) >= 2:
            timer.stop()
            if during:
                during(view)

    timer.timeout.connect(check)
    timer.start(10)
    view.show()
    oxa_.QTimer.single_shot(int(seconds * 1000), app.quit)
    app.exec()
    frame = view.grab_window()
    if os.environ.get("OXA_SCREENSHOT"):
        oxa_.save_image(os.environ["OXA_SCREENSHOT"], frame)
    return view, frame
