"""python3 -m oxa_tools.preview: shows a QML file (an item in a view, a window in an
application engine) with Python objects of a context file, reloads it on edits, and keeps
going through a broken edit."""
import os
import subprocess
import sys
import time

import pytest

from support import BUILD, ROOT

ITEM = """import QtQuick 2.15
Rectangle {{
    width: 100; height: 50
    Component.onCompleted: console.log("{label} " + {expression})
}}
"""
WINDOW = """import QtQuick 2.15
import QtQuick.Window 2.15
Window {{ visible: true; width: 120; height: 80
    Component.onCompleted: console.log("window " + {expression}) }}
"""


def start(*arguments):
    env = dict(os.environ, PYTHONPATH=os.pathsep.join([str(ROOT / "src" / "tools"), str(BUILD)]))
    return subprocess.Popen([sys.executable, "-m", "oxa_tools.preview", *map(str, arguments)], env=env,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)


def preview(*arguments, timeout=60):
    child = start(*arguments)
    out, err = child.communicate(timeout=timeout)
    return child.returncode, out, err


CONTEXTS = {
    "public names": ("import asyncio\n"
                     "class Greeter:\n"
                     "    name = 'plain'\n"
                     "    async def later(self):\n"
                     "        await asyncio.sleep(0.05)\n"
                     "        return 'later'\n"
                     "greeter = Greeter()\n"
                     "_hidden = 1\n", "greeter.name"),
    "a context dict": ("context = {'greeter': {'name': 'from dict'}}\n", "greeter.name"),
    "a context function": ("def context():\n    return {'greeter': {'name': 'from function'}}\n", "greeter.name"),
}


@pytest.mark.parametrize("kind", CONTEXTS)
def test_context_objects_reach_qml(tmp_path, kind):
    code, expression = CONTEXTS[kind]
    (tmp_path / "backend.py").write_text(code)
    (tmp_path / "main.qml").write_text(ITEM.format(label="hello", expression=expression))
    returncode, out, err = preview(tmp_path / "main.qml", "--context", tmp_path / "backend.py", "--seconds", "0.5")
    assert returncode == 0, err
    name = {"public names": "plain", "a context dict": "from dict", "a context function": "from function"}[kind]
    assert f"hello {name}" in err


def test_a_coroutine_of_a_context_object_answers_qml(tmp_path):
    (tmp_path / "backend.py").write_text(CONTEXTS["public names"][0])
    (tmp_path / "main.qml").write_text(
        "import QtQuick 2.15\nItem { Component.onCompleted: greeter.later().then(function (v) { console.log('got ' + v) }) }\n")
    returncode, out, err = preview(tmp_path / "main.qml", "--context", tmp_path / "backend.py", "--seconds", "0.5")
    assert returncode == 0 and "got later" in err, err


def test_a_window_document_is_shown_by_an_application_engine(tmp_path):
    (tmp_path / "main.qml").write_text(WINDOW.format(expression="'shown'"))
    returncode, out, err = preview(tmp_path / "main.qml", "--seconds", "0.5")
    assert returncode == 0 and "window shown" in err, err
    assert "QQuickItem" not in err  # not offered to a view first


def test_a_window_of_another_name_is_shown_by_an_application_engine(tmp_path):
    (tmp_path / "MyWindow.qml").write_text(WINDOW.format(expression="'of my own'"))
    (tmp_path / "main.qml").write_text("MyWindow {}\n")
    returncode, out, err = preview(tmp_path / "main.qml", "--seconds", "0.5")
    assert returncode == 0 and "window of my own" in err, err


def test_edits_reload_and_a_broken_start_recovers(tmp_path):
    document = tmp_path / "main.qml"
    document.write_text("import QtQuick 2.15\nRectangle { oops }\n")
    child = start(document, "--seconds", "3", "--delay", "20")
    try:
        time.sleep(1)
        document.write_text(ITEM.format(label="fixed", expression="1"))
        time.sleep(0.8)
        document.write_text(ITEM.format(label="edited", expression="2"))
        out, err = child.communicate(timeout=60)
    finally:
        child.kill()
        child.wait()
    assert child.returncode == 0, err
    assert "Expected token" in err  # the broken start was told
    assert "fixed 1" in err and "edited 2" in err
    assert out == "reloaded main.qml\nreloaded main.qml\n"


@pytest.mark.parametrize("arguments, message", [
    (["missing.qml"], "missing.qml: no such file"),
    (["main.qml", "--context", "bad.py"], "context must be a dict"),
])
def test_refusals(tmp_path, arguments, message):
    (tmp_path / "main.qml").write_text(ITEM.format(label="x", expression="1"))
    (tmp_path / "bad.py").write_text("context = 5\n")
    returncode, out, err = preview(*(tmp_path / argument if argument.endswith((".qml", ".py")) else argument
                                     for argument in arguments), "--seconds", "0.2")
    assert returncode != 0 and message in err, err
