"""A to-do list: a Quick Controls 2 application whose rows live in Python.

The rows are Python dicts in an oxa_.ListModel, which QML sees as the context property
`todo`; ticking a row's check box writes `done` back into its dict, and the model's `edited`
signal tells Python. A plain Python object, the context property `backend`, is called from
QML (`backend.add(text)`) and bound to (`backend.title`): assigning its attributes in Python
updates the window. To show the round trip without a user, the program types one item and
ticks one box by itself shortly after it starts.

    /usr/bin/python3 examples/todo.py [--seconds N]
"""
import argparse
import os
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, os.environ.get("OXA_BUILD_DIR", str(HERE.parent / "build")))  # the built module

import oxa_  # noqa: E402


class Backend:
    """What QML calls and binds to. Names starting with _ stay out of QML's sight."""

    def __init__(self, model):
        self._model = model
        self.title = ""
        self.finished = 0
        self.update()

    def add(self, text):
        text = text.strip()
        if not text:
            return False
        self._model.append({"name": text, "done": False})
        self.update()
        return True

    def remove_finished(self):
        self._model.reset([row for row in self._model if not row["done"]])
        self.update()

    def update(self):
        # Plain assignments: bindings on backend.finished and backend.title follow them.
        self.finished = sum(row["done"] for row in self._model)
        self.title = f"To do: {len(self._model) - self.finished} left"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--seconds", type=float, default=0, help="quit after this long (0: when closed)")
    options = parser.parse_args()

    app = oxa_.QGuiApplication(sys.argv)
    model = oxa_.ListModel([
        {"name": "Buy milk", "done": True},
        {"name": "Water the plants", "done": False},
        {"name": "Write the report", "done": False},
    ])
    backend = Backend(model)
    edits = []

    def on_edited(row, role, value):  # the row's dict already holds the new value
        edits.append((row, role, value))
        backend.update()

    model.edited.connect(on_edited)

    engine = oxa_.QQmlApplicationEngine()
    context = engine.root_context()
    context.set_context_property("todo", model)
    context.set_context_property("backend", backend)
    engine.load((HERE / "todo.qml").as_uri())
    if not engine.root_objects():  # load() does not raise: its errors are data
        sys.exit("\n".join(str(error) for error in engine.errors()))
    window = engine.root_objects()[0]

    def first_steps():
        window.field.text = "Buy bread"  # the TextField, found by its objectName
        window.addFromField()            # QML calls backend.add(field.text)
        window.toggle(1)                 # as a click on row 1's check box: model.done = checked

    oxa_.QTimer.single_shot(200, first_steps)
    if options.seconds:
        oxa_.QTimer.single_shot(int(options.seconds * 1000), app.quit)
    app.exec()
    if os.environ.get("OXA_SCREENSHOT"):  # tools/screenshots.py: the last frame as a PNG
        oxa_.save_image(os.environ["OXA_SCREENSHOT"], window.grab_window())
    print(f"rows {len(model)}, done {backend.finished}, edited {len(edits)}; title {window.title!r}")


if __name__ == "__main__":
    main()
