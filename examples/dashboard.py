"""A live sensor dashboard: Python produces the readings, QML shows them.

- `backend`, a plain Python object given as a context property: QML binds to
  `backend.temperature`, and each assignment in Python updates the bindings.
- `settings`, plain data given as a context property: a JavaScript object in QML.
- `sensors`, an oxa_.ListModel whose values Python changes with `sensors.set(row, role, value)`.
- `history`, a list assigned to a `var` property through oxa_.js(), so that QML gets a
  JavaScript array that a Repeater shows.
- `site`, a required property of the root, given by view.set_initial_properties().
- QML's console output goes to Python's logging through oxa_.set_message_handler().

    /usr/bin/python3 examples/dashboard.py [--seconds N]
"""
import argparse
import logging
import math
import os
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, os.environ.get("OXA_BUILD_DIR", str(HERE.parent / "build")))  # the built module

import oxa_  # noqa: E402


class Backend:
    def __init__(self):
        self.temperature = 20.0
        self.status = "starting"


class CountingHandler(logging.Handler):
    """Keeps the records of the "qml" logger, to count the alarms QML reported."""

    def __init__(self):
        super().__init__()
        self.records = []

    def emit(self, record):
        self.records.append(record)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--seconds", type=float, default=0, help="quit after this long (0: when closed)")
    options = parser.parse_args()

    logging.basicConfig(level=logging.INFO, format="%(name)s %(levelname)s: %(message)s")
    qml_log = logging.getLogger("qml")
    counted = CountingHandler()
    qml_log.addHandler(counted)
    oxa_.set_message_handler(qml_log)  # console.log, console.warn, QML warnings

    app = oxa_.QGuiApplication(sys.argv)
    backend = Backend()
    sensors = oxa_.ListModel([
        {"name": "Greenhouse air", "value": 21.0, "unit": "°C", "limit": 24.0},
        {"name": "Soil moisture", "value": 40.0, "unit": "%", "limit": 45.0},
        {"name": "Light", "value": 300.0, "unit": "lx", "limit": 900.0},
    ])
    view = oxa_.QQuickView()
    view.resizeMode = oxa_.QQuickView.SizeRootObjectToView
    context = view.root_context()
    context.set_context_property("backend", backend)
    context.set_context_property("settings", {"units": "°C", "limits": [10, 30]})
    context.set_context_property("sensors", sensors)
    view.set_initial_properties({"site": "North greenhouse"})  # before the source
    view.source = str(HERE / "dashboard.qml")
    if view.status != oxa_.QQuickView.Ready:
        sys.exit("\n".join(str(error) for error in view.errors()))
    root = view.root_object()
    history = []
    ticks = 0

    def tick():
        nonlocal ticks
        ticks += 1
        t = ticks / 10
        backend.temperature = round(20 + 8 * math.sin(t) + ticks * 1e-3, 3)  # a new value each time
        backend.status = f"reading {ticks}"
        history.append(backend.temperature)
        del history[:-40]
        root.history = oxa_.js(history)  # without oxa_.js() the list would reach QML unconverted
        sensors.set(0, "value", 24.5 + 3 * math.sin(t))  # above its limit from the first reading
        sensors.set(1, "value", 40 + 10 * math.sin(t / 2))
        sensors.set(2, "value", 600 + 400 * math.sin(t / 3))

    timer = oxa_.QTimer()
    timer.timeout.connect(tick)
    timer.start(50)
    view.show()
    if options.seconds:
        oxa_.QTimer.single_shot(int(options.seconds * 1000), app.quit)
    app.exec()
    oxa_.set_message_handler(None)
    if os.environ.get("OXA_SCREENSHOT"):  # tools/screenshots.py: the last frame as a PNG
        oxa_.save_image(os.environ["OXA_SCREENSHOT"], view.grab_window())
    alarms = sum(" is above " in record.getMessage() for record in counted.records)
    # QML also counts the first value, set when the document was created.
    print(f"updates {ticks}, values shown {root.shown}, history {len(root.history)} bars, alarms logged {alarms}")


if __name__ == "__main__":
    main()
