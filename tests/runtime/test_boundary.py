"""Calls from Python into Qt: the interpreter lock is let go while QML runs, and errors cross
back once. Each case runs in a child process, where a hang or a crash is the failure."""
import subprocess

import pytest

from support import run_script

# A window whose visibility a binding derives from a context property and a model, and a
# handler of the render thread's frameSwapped that needs the interpreter lock: a call that
# kept the lock while the binding hid the window (which waits for the render thread) would
# hang.
TOGGLES = """
import pathlib, sys, tempfile, time
mode = {mode!r}
qml = pathlib.Path(tempfile.mkdtemp()) / "toggle.qml"
qml.write_text('''import QtQuick 2.15
import QtQuick.Window 2.15
Window {{
    width: 200; height: 200
    visible: shown && rows.count > 0
    Rectangle {{ width: 80; height: 80; color: "teal"
        RotationAnimation on rotation {{ from: 0; to: 360; duration: 1000; loops: Animation.Infinite }} }}
}}''')
app = oxa_.QGuiApplication([])
engine = oxa_.QQmlApplicationEngine()
context = engine.root_context()
rows = oxa_.ListModel([1])
context.set_context_property("shown", True)
context.set_context_property("rows", rows)
engine.load(qml.as_uri())
window = engine.root_objects()[0]
window.frameSwapped.connect(lambda: time.sleep(0.005))
toggles = [0]
def toggle():
    toggles[0] += 1
    shown = toggles[0] % 2 == 0
    if mode == "context":
        context.set_context_property("shown", shown)
    elif mode == "model":
        rows.append(1) if shown else rows.clear()
    elif mode == "row":
        rows.reset([1] if shown else [])
    else:
        window.visible = shown
    if toggles[0] < 60:
        oxa_.QTimer.single_shot(5, toggle)
    else:
        app.quit()
oxa_.QTimer.single_shot(100, toggle)
app.exec()
print(toggles[0])
"""


@pytest.mark.parametrize("mode", ["context", "model", "row", "property"])
def test_qml_that_waits_for_the_render_thread_does_not_hang(mode):
    assert run_script(TOGGLES.format(mode=mode), timeout=60).split() == ["60"]


# QML calls Python, which calls QML, ... until Python's recursion limit: the error travels
# back through every level and is raised once, not reported again at each level (which
# doubled the reports per level).
CHAIN = """
import pathlib, sys, tempfile
limit, depth = {limit}, {depth}
app = oxa_.QGuiApplication([])
qml = pathlib.Path(tempfile.mkdtemp()) / "deep.qml"
qml.write_text("import QtQuick 2.15\\nItem {{ function up(n) {{ return 1 + backend.down(n) }} }}\\n")
class Backend:
    def down(self, n):
        return root.up(n - 1) if n > 0 else 0
view = oxa_.QQuickView()
view.root_context().set_context_property("backend", Backend())
view.source = str(qml)
root = view.root_object()
sys.setrecursionlimit(limit)
try:
    print("result", root.up(depth))
except oxa_.JavaScriptError as error:
    cause = error
    while cause.__cause__ is not None:
        cause = cause.__cause__
    print("raised", type(cause).__name__)
"""


@pytest.mark.parametrize(("limit", "depth", "printed"), [
    (40, 200, "raised RecursionError"),
    (1000, 400, "result 401"),
    (1000, 2000, "raised RecursionError"),
])
def test_an_error_deep_in_calls_between_qml_and_python_is_raised_once(limit, depth, printed):
    result = subprocess.run(*_child(CHAIN.format(limit=limit, depth=depth)), capture_output=True,
                            text=True, timeout=120)
    assert result.returncode == 0, result.stderr[-2000:]
    assert result.stdout.strip() == printed
    warnings = [line for line in result.stderr.splitlines() if "deep.qml" in line]
    assert warnings == []


def _child(body):
    from support import script
    import sys
    return ([sys.executable, "-c", script(body)],)
