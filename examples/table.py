"""Tables: a numpy array and a list of records in two TableViews, with headers.

`oxa_.TableModel` shows a million-row numpy array without converting it (cells are read from
the array's memory when they come into view) and a list of dicts as rows. Clicking a header
sorts by its column (the QML header calls the model's sort); double-clicking a record's cell
edits it, and the edit is written back into the Python dict and told by `edited`. To show the
round trips without a user, the program sorts, edits and adds a row by itself after it starts.

    /usr/bin/python3 examples/table.py [--seconds N]
"""
import argparse
import os
import pathlib
import sys

import numpy as np

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, os.environ.get("OXA_BUILD_DIR", str(HERE.parent / "build")))  # the built module

import oxa_  # noqa: E402


def main() -> None:
    parser = argparse.ArgumentParser()
    parser.add_argument("--seconds", type=float, default=0, help="quit after this long (0: when closed)")
    options = parser.parse_args()

    app = oxa_.QGuiApplication(sys.argv)
    samples = np.random.default_rng(7).normal(size=(1_000_000, 8))
    numbers = oxa_.TableModel(samples, columns=[f"s{i}" for i in range(8)])
    people = [
        {"name": "Ada", "born": 1815, "field": "mathematics"},
        {"name": "Grace", "born": 1906, "field": "compilers"},
        {"name": "Alan", "born": 1912, "field": "computing"},
    ]
    records = oxa_.TableModel(people, headers=["Name", "Born", "Field"])
    edits = []
    records.edited.connect(lambda row, column, value: edits.append((row, column, value)))

    engine = oxa_.QQmlApplicationEngine()
    engine.root_context().set_context_property("samples", numbers)
    engine.root_context().set_context_property("records", records)
    engine.load((HERE / "table.qml").as_uri())
    if not engine.root_objects():  # load() does not raise: its errors are data
        sys.exit("\n".join(str(error) for error in engine.errors()))
    window = engine.root_objects()[0]

    def by_hand() -> None:
        records.sort("born", descending=True)  # as a click on the header does from QML
        window.editCell(0, 0, "Alan Turing")  # as a double click and typing do
        records.append({"name": "Edsger", "born": 1930, "field": "algorithms"})
        numbers.sort("s0")

    oxa_.QTimer.single_shot(200, by_hand)
    if options.seconds:
        oxa_.QTimer.single_shot(int(options.seconds * 1000), app.quit)
    app.exec()
    if os.environ.get("OXA_SCREENSHOT"):  # tools/screenshots.py: the last frame as a PNG
        oxa_.save_image(os.environ["OXA_SCREENSHOT"], window.grab_window())
    smallest = numbers[0, "s0"]
    print(f"rows {len(numbers)} x {numbers.shape[1]}, smallest s0 first: {smallest == samples[:, 0].min()}; "
          f"people {[row['name'] for row in records]}; edited {edits}")


if __name__ == "__main__":
    main()
