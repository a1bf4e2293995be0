"""Live reload: the window shows a QML file and reloads it whenever the file changes on disk,
keeping the context's Python objects.

The program copies live_reload.qml into a temporary folder, shows the copy with oxa_.watch, and
then edits it itself from a timer, as you would in an editor: the version in the text goes up
with each edit, while a Python counter, shown by the same text, keeps counting. One edit is
broken on purpose: the last good window stays and the error is reported; the next good edit
recovers. At the end it checks what the window showed after each edit.

    /usr/bin/python3 examples/live_reload.py [--seconds N]

To try live reload on a document of your own: python3 -m oxa_tools.preview main.qml
"""
import argparse
import os
import pathlib
import shutil
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, os.environ.get("OXA_BUILD_DIR", str(HERE.parent / "build")))  # the built module

import oxa_  # noqa: E402


class Counter:
    value = 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--seconds", type=float, default=0, help="keep the window this long after the edits")
    options = parser.parse_args()

    app = oxa_.QGuiApplication(sys.argv)
    folder = pathlib.Path(tempfile.mkdtemp(prefix="live_reload-"))
    document = folder / "main.qml"
    shutil.copy(HERE / "live_reload.qml", document)
    original = document.read_text()

    counter = Counter()
    view = oxa_.QQuickView()
    view.root_context().set_context_property("counter", counter)
    view.source = str(document)
    view.show()

    shown = []  # (version written, text shown after the reload)
    watcher = oxa_.watch(view, delay=50)

    def text_shown():
        return view.root_object().label.text  # the Text, found by its objectName

    edits = iter([2, "broken", 3])

    def tick():
        counter.value += 1  # a plain attribute: the binding follows it

    def edit():
        version = next(edits, None)
        if version is None:
            oxa_.QTimer.single_shot(int(options.seconds * 1000), app.quit)
            return
        if version == "broken":
            document.write_text(original.replace("Text {", "Text { oops;"))
        else:
            document.write_text(original.replace("Version 1", f"Version {version}"))
        oxa_.QTimer.single_shot(400, lambda: (shown.append((version, text_shown(), len(watcher.errors))), edit()))

    ticker = oxa_.QTimer()
    ticker.interval = 100
    ticker.timeout.connect(tick)
    ticker.start()
    oxa_.QTimer.single_shot(300, edit)
    app.exec()
    ticker.stop()
    if os.environ.get("OXA_SCREENSHOT"):  # tools/screenshots.py: the last frame as a PNG
        oxa_.save_image(os.environ["OXA_SCREENSHOT"], view.grab_window())
    shutil.rmtree(folder, ignore_errors=True)
    for version, text, errors in shown:
        print(f"after edit {version}: {text!r}, {errors} error(s)")
    print(f"reloads {watcher.reloads}; counter kept counting: {'yes' if counter.value >= 10 else 'no'}")


if __name__ == "__main__":
    main()
