"""Live reload of a 200-line QML document: oxa_'s view.reload() against what a PyQt5 or
PySide2 program does by hand for the same (engine.clearComponentCache(), then setSource()),
side by side.

    xvfb-run -a -s "-screen 0 1280x1024x24" /usr/bin/python3 benchmarks/reload.py
        [--rounds 3] [--only oxa_,PyQt5] [--json results.json] [--quick]

Each backend runs in a process of its own (this script with --child), one per backend and
round, in an order rotated by the round. The process shows the document in a view, then, ten
times (three with --quick), edits the file (a new title in its first Text), reloads it, and
runs the event loop until the next frame is shown. Timed: the reload call itself, and from the
edit to the frame that shows it; the best of the edits counts. Each reload is checked: the
new root object shows the new title, so a reload that shows the old content is an error, not
fast.

Columns: per backend the median over rounds of the best time; the target is a reload with its
first frame under 100 ms for oxa_.
"""
import argparse
import json
import os
import pathlib
import statistics
import subprocess
import sys
import tempfile
import time

HERE = pathlib.Path(__file__).resolve().parent
BUILD = os.environ.get("OXA_BUILD_DIR", str(HERE.parent / "build"))
BACKENDS = ["oxa_", "PyQt5", "PySide2"]
TARGET = 0.100


def document(title):
    """A document of 200 lines: a column of rows with texts, rectangles, bindings and states."""
    lines = ["import QtQuick 2.15", "", "Rectangle {", "    id: root", "    width: 480; height: 640",
             "    color: \"#f4f4f4\"", "    property int selected: 0",
             f"    property string title: \"{title}\"",
             "    Text { objectName: \"heading\"; text: root.title; font.pixelSize: 20; x: 8; y: 8 }",
             "    Column {", "        y: 40; x: 8; spacing: 2"]
    row = 0
    while len(lines) < 193:
        lines += [
            "        Rectangle {",
            f"            width: 460; height: 14; color: root.selected === {row} ? \"#cde\" : \"white\"",
            f"            Text {{ text: \"Row {row}: \" + (root.selected + {row}); font.pixelSize: 10 }}",
            f"            MouseArea {{ anchors.fill: parent; onClicked: root.selected = {row} }}",
            "        }",
        ]
        row += 1
    lines += ["    }", "}"]
    while len(lines) < 200:
        lines.insert(3, "    // padding to 200 lines")
    return "\n".join(lines) + "\n"


def child(backend, edits, broken=False):
    folder = pathlib.Path(tempfile.mkdtemp(prefix="reload-bench-"))
    path = folder / "main.qml"
    path.write_text(document("title 0"))
    assert len(path.read_text().splitlines()) == 200
    if backend == "oxa_":
        sys.path.insert(0, BUILD)
        import oxa_
        app = oxa_.QGuiApplication([])
        view = oxa_.QQuickView()
        view.source = str(path)

        def reload():
            if broken:  # what a program without reload() would try: the cached content shows
                view.source = str(path)
                return
            errors = view.reload()
            assert errors == [], errors

        def heading():
            return view.root_object().heading.text

        def run_until_frame():
            oxa_.QGuiApplication.exec()

        # frameSwapped comes on the render thread: the quit is handed to the main thread.
        view.frameSwapped.connect(lambda: oxa_.QTimer.single_shot(0, lambda: app.quit()))
    else:
        if backend == "PyQt5":
            from PyQt5.QtCore import QUrl
            from PyQt5.QtGui import QGuiApplication
            from PyQt5.QtQuick import QQuickView
            from PyQt5.QtCore import QObject
        else:
            from PySide2.QtCore import QObject, QUrl
            from PySide2.QtGui import QGuiApplication
            from PySide2.QtQuick import QQuickView
        app = QGuiApplication([])
        view = QQuickView()
        url = QUrl.fromLocalFile(str(path))
        view.setSource(url)

        def reload():
            view.engine().clearComponentCache()
            view.setSource(url)
            assert not view.errors(), view.errors()

        def heading():
            return view.rootObject().findChild(QObject, "heading").property("text")

        def run_until_frame():
            app.exec_()

        view.frameSwapped.connect(app.quit)  # queued to the main thread by the binding
    view.show()
    run_until_frame()
    calls, frames = [], []
    for edit in range(1, edits + 1):
        title = f"title {edit}"
        path.write_text(document(title))
        started = time.perf_counter()
        reload()
        called = time.perf_counter()
        run_until_frame()
        shown = time.perf_counter()
        if heading() != title:
            raise AssertionError(f"{backend}: the reload shows {heading()!r}, not {title!r}")
        calls.append(called - started)
        frames.append(shown - started)
    print(json.dumps({"reload": min(calls), "reload + frame": min(frames)}))


def available(backend):
    if backend == "oxa_":
        return True
    try:
        __import__(backend + ".QtQuick")
        return True
    except ImportError:
        return False


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--only", default=",".join(BACKENDS))
    parser.add_argument("--json")
    parser.add_argument("--quick", action="store_true")
    parser.add_argument("--child")
    parser.add_argument("--break", dest="broken", action="store_true", help=argparse.SUPPRESS)
    options = parser.parse_args()
    edits = 3 if options.quick else 10
    if options.child:
        child(options.child, edits, options.broken)
        return
    backends = [name for name in options.only.split(",") if name]
    missing = [name for name in backends if not available(name)]
    backends = [name for name in backends if name not in missing]
    results = {name: {"reload": [], "reload + frame": []} for name in backends}
    errors = {}
    for round_ in range(options.rounds):
        for name in backends[round_ % len(backends):] + backends[:round_ % len(backends)]:
            flags = (["--quick"] if options.quick else []) + (["--break"] if options.broken else [])
            run = subprocess.run([sys.executable, __file__, "--child", name] + flags,
                                 capture_output=True, text=True, timeout=120)
            if run.returncode != 0:
                errors[name] = run.stderr.strip().splitlines()[-1] if run.stderr.strip() else f"exit {run.returncode}"
                continue
            for key, value in json.loads(run.stdout.strip().splitlines()[-1]).items():
                results[name][key].append(value)
    print(f"{'200-line document':<22}" + "".join(f"{name:>12}" for name in backends))
    medians = {}
    for key in ("reload", "reload + frame"):
        cells = []
        for name in backends:
            if name in errors or not results[name][key]:
                cells.append(f"{'error':>12}")
                continue
            medians[name, key] = statistics.median(results[name][key])
            cells.append(f"{medians[name, key] * 1000:>10.1f}ms")
        print(f"{key:<22}" + "".join(cells))
    for name, error in errors.items():
        print(f"error: {name}: {error}")
    for name in missing:
        print(f"note: {name} is not installed")
    if ("oxa_", "reload + frame") in medians:
        figure = medians["oxa_", "reload + frame"]
        print(f"target: oxa_ reload + first frame under {TARGET * 1000:.0f} ms: "
              f"{'met' if figure < TARGET else 'NOT met'} ({figure * 1000:.1f} ms)")
    if options.json:
        pathlib.Path(options.json).write_text(json.dumps({"results": results, "errors": errors}, indent=1))
    sys.exit(1 if errors else 0)


if __name__ == "__main__":
    main()
