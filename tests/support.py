"""Helpers shared by the tests: the build folder on sys.path, the one application, the loop."""
import importlib.util
import os
import pathlib
import subprocess
import sys
import textwrap

ROOT = pathlib.Path(__file__).resolve().parent.parent
BUILD = pathlib.Path(os.environ.get("OXA_BUILD_DIR", ROOT / "build"))
sys.path.insert(0, str(BUILD))

import oxa_  # noqa: E402  (the module under test, from the build folder)
import _oxa_testhooks  # noqa: E402

_APP = []


def application():
    """The process's one application object (Qt allows only one)."""
    if not _APP:
        _APP.append(oxa_.QGuiApplication([]))
    return _APP[0]


def run_loop(milliseconds=50):
    """Runs the event loop for about `milliseconds` (or until something quits it first); no
    timer of it is left behind to end a later loop early."""
    app = application()
    timer = oxa_.QTimer()
    timer.singleShot = True
    timer.timeout.connect(app.quit)
    timer.start(milliseconds)
    try:
        return oxa_.QGuiApplication.exec()
    finally:
        timer.stop()


def typed(name, value):
    """A Variant of the Qt type called `name`, made by the typed conversion of `value`."""
    return _oxa_testhooks.to_variant_of_type(_oxa_testhooks.type_id(name), value)


def script(body):
    """A Python program that imports the module under test, then runs `body` (dedented)."""
    head = f"import sys\nsys.path.insert(0, {str(BUILD)!r})\nimport oxa_, _oxa_testhooks as hooks\n"
    return head + textwrap.dedent(body)


def run_script(body, env=None, timeout=60):
    """Runs `body` in a new interpreter and returns what it printed; it must exit with 0."""
    result = subprocess.run([sys.executable, "-c", script(body)], capture_output=True, text=True,
                            timeout=timeout, env=env)
    assert result.returncode == 0, result.stderr
    return result.stdout


def counting_rows(count):
    """(rows, reads): `count` objects whose `name` attribute appends the row's number to reads
    when it is read, to tell which rows a view converted."""
    reads = []

    class Row:
        def __init__(self, i):
            self.i = i

        @property
        def name(self):
            reads.append(self.i)
            return str(self.i)
    return [Row(i) for i in range(count)], reads


def has_quick(name):
    """Whether the binding `name` (PyQt5, PySide2) is installed with its QtQuick module, found
    without importing it: importing PySide2 replaces inspect.formatannotation in the whole
    process (help() would then print typing.Any for Any)."""
    spec = importlib.util.find_spec(name)
    return bool(spec and spec.submodule_search_locations and any(
        pathlib.Path(folder).glob("QtQuick.*") for folder in spec.submodule_search_locations))


PEERS = [name for name in ("PyQt5", "PySide2") if has_quick(name)]
