"""mypy --strict with the stub oxa_.pyi: it accepts the examples and the snippets of the guide
pages, and refuses the deliberate mistakes of mistakes.py, each with the expected message."""
import os
import pathlib
import re
import subprocess
import sys

import pytest

from support import ROOT

pytest.importorskip("mypy", reason="mypy is not installed (Debian: python3-mypy)")

MISTAKES = pathlib.Path(__file__).resolve().parent / "mistakes.py"
EXAMPLES = sorted((ROOT / "examples").glob("*.py")) + sorted((ROOT / "examples" / "extending").glob("*.py"))
# The pages whose snippets are checked: the guide's, meant to be copied into a program. (The
# other pages' snippets are fragments of a larger program: names from their surrounding text,
# `await` outside a function.)
GUIDE = ["guide.md"]

# What a snippet assumes exists: the objects the pages name without making them.
PRELUDE = '''\
import asyncio, datetime, logging, os, pathlib, sys, threading, time
from typing import Any
import numpy as np
import numpy
import oxa_
from oxa_ import Qt
app = oxa_.QGuiApplication(sys.argv)
view = oxa_.QQuickView()
root = view.root_object()
engine = oxa_.QQmlApplicationEngine()
window = engine.root_objects()[0]
context = view.root_context()
screen: Any = root.screen
backend: Any = None
frame: Any = None
render_next_frame: Any = None
draw: Any = None
'''

# Errors in the examples that no stub can prevent, each with its reason: (file, the code of
# the line, message fragment).
PROPERTY_SETTER = "a Property with a setter (@Property(type), @name.setter): mypy knows only @property's"
EXAMPLES_EXPECTED = {
    ("people.py", '@announcement.setter', 'Name "announcement" already defined'): PROPERTY_SETTER,
    ("people.py", 'self.name = ""', "Cannot assign to a method"): PROPERTY_SETTER,
    ("people.py", 'self.name = ""', 'expression has type "str", variable has type "Callable[..., Any]"'): PROPERTY_SETTER,
    ("people.py", '@name.setter', 'Name "name" already defined'): PROPERTY_SETTER,
    ("chapter3_bindings.py", '@color.setter', 'Name "color" already defined'): PROPERTY_SETTER,
    ("chapter3_bindings.py", 'self._color = (0, 0, 0, 0)', 'Cannot determine type of "_color"'): PROPERTY_SETTER,
    ("chapter3_bindings.py", 'self.color = "transparent"', "Cannot assign to a method"): PROPERTY_SETTER,
    ("chapter3_bindings.py", 'self.color = "transparent"', 'expression has type "str", variable has type "Callable[..., Any]"'):
        PROPERTY_SETTER,
    ("chapter3_bindings.py", 'painter.set_pen(self._color, 2)', 'Cannot determine type of "_color"'): PROPERTY_SETTER,
    ("chapter4_custom_property_types.py", '@pieSlice.setter', 'Name "pieSlice" already defined'): PROPERTY_SETTER,
    ("chapter4_custom_property_types.py", 'self._slice = None', 'Cannot determine type of "_slice"'): PROPERTY_SETTER,
    ("grouped.py", 'best = max(party.guests, key=lambda guest: guest.shoe.price)', "Returning Any from function declared to return"):
        "the example's own code: max() with a key of QML values (Any)",
    ("live_image.py", 'print(f"shown {root.frames} frames of {list(last.shape)}; pixel at ({x}, {y}) {frame[y, x].tolist()}, "', 'Item "None" of "Optional[Any]" has no attribute "shape"'):
        "the example's own code: a variable first set to None",
    ("live_image.py", 'f"drawn {last[y, x].tolist()}")', 'Value of type "Optional[Any]" is not indexable'):
        "the example's own code: a variable first set to None",
    ("live_reload.py", 'oxa_.QTimer.single_shot(400, lambda: (shown.append((version, text_shown(), len(watcher.errors))), edit()))', '"append" of "list" does not return a value'):
        "the example's own code: a lambda using list.append's None",
}

# The same for the guide's snippets: (page, the code of the line, message fragment).
SNIPPET_OWN = "the snippet's own code, kept as simple as the page wants it"
GUIDE_EXPECTED = {
    ("guide.md", 'frame[..., 0] = (x + tick.t) % 256        # blue', 'has no attribute "t"'): SNIPPET_OWN + " (an attribute of a function)",
    ("guide.md", 'tick.t += 4', 'has no attribute "t"'): SNIPPET_OWN + " (an attribute of a function)",
    ("guide.md", 'tick.t = 0', 'has no attribute "t"'): SNIPPET_OWN + " (an attribute of a function)",
    ("guide.md", 'history = []', 'Need type annotation for "history"'): SNIPPET_OWN + " (an empty list)",
    ("guide.md", 'window.submitButton.clicked.connect(on_submit)    # Button { objectName: "submitButton" }', 'Name "on_submit" is used before definition'): SNIPPET_OWN + " (the connection first)",
}


def unexpected(errors, expected):
    """The (file, code, message) of errors that no entry of expected (file, code, fragment)
    matches; with the arguments swapped, the entries that match no error. Lines are named by
    their code, so that the entries outlive edits above them."""
    def matches(error, entry):
        return error[:2] == entry[:2] and (entry[2] in error[2] or error[2] in entry[2])
    return {e for e in errors if not any(matches(e, k) or matches(k, e) for k in expected)}


def python_blocks(page):
    """(first line, code) of each ```python block of a docs page, indented ones included."""
    lines = page.read_text().split("\n")
    blocks, start, indent = [], None, ""
    for number, line in enumerate(lines, 1):
        stripped = line.strip()
        if start is None and stripped == "```python":
            start, indent, code = number + 1, line[: len(line) - len(line.lstrip())], []
        elif start is not None and stripped == "```":
            blocks.append((start, "\n".join(code) + "\n"))
            start = None
        elif start is not None:
            code.append(line[len(indent):] if line.startswith(indent) else line)
    return blocks


@pytest.fixture(scope="module")
def mypy_errors(tmp_path_factory):
    """One mypy run over the examples, the guide's snippets and mistakes.py: {file: [(line,
    message)]}, snippet lines counted in their page."""
    folder = tmp_path_factory.mktemp("typing")
    snippets = {}
    for name in GUIDE:
        for start, code in python_blocks(ROOT / "docs" / name):
            path = folder / f"{name[:-3].replace('-', '_')}_{start}.py"
            path.write_text(PRELUDE + code)
            snippets[path.name] = (name, start - PRELUDE.count("\n"))
    files = [str(p) for p in EXAMPLES] + sorted(str(folder / name) for name in snippets) + [str(MISTAKES)]
    # --strict, except for the annotations of the checked code itself: examples and snippets
    # are written without them, and their bodies are still checked (--check-untyped-defs).
    result = subprocess.run(
        [sys.executable, "-m", "mypy", "--strict", "--allow-untyped-defs", "--allow-untyped-calls",
         "--allow-incomplete-defs", "--no-incremental", "--cache-dir", str(folder / "cache"),
         "--show-error-codes", "--no-error-summary", "--no-color-output", *files],
        capture_output=True, text=True, cwd=folder, timeout=300,
        env={"MYPYPATH": os.pathsep.join([str(ROOT), str(ROOT / "src" / "tools")]), "PATH": "/usr/bin:/bin"},
    )
    assert result.returncode in (0, 1), result.stdout + result.stderr
    errors = {}
    for line in result.stdout.splitlines():
        found = re.match(r"(.+?):(\d+): error: (.*)", line)
        assert found or ": note: " in line, line
        if found:
            path, number, message = pathlib.Path(found[1]).name, int(found[2]), found[3]
            if path in snippets:
                path, offset = snippets[path][0], snippets[path][1]
                number += offset - 1
            errors.setdefault(path, []).append((number, message))
    return errors


def code_of(path, line):
    return path.read_text().split("\n")[line - 1].strip()


def test_the_examples_type_check(mypy_errors):
    paths = {p.name: p for p in EXAMPLES}
    found = {(path, code_of(paths[path], line), message) for path, errors in mypy_errors.items()
             if path in paths for line, message in errors}
    assert unexpected(found, EXAMPLES_EXPECTED) == set()
    assert unexpected(EXAMPLES_EXPECTED, found) == set()  # a reason that no longer holds is removed


def test_the_guide_snippets_type_check(mypy_errors):
    found = {(page, code_of(ROOT / "docs" / page, line), message) for page, errors in mypy_errors.items()
             if page in GUIDE for line, message in errors}
    assert unexpected(found, GUIDE_EXPECTED) == set()
    assert unexpected(GUIDE_EXPECTED, found) == set()  # a reason that no longer holds is removed


def test_the_mistakes_are_refused(mypy_errors):
    expected, missed = {}, 0
    for number, line in enumerate(MISTAKES.read_text().split("\n"), 1):
        if "# E: " in line:
            expected[number] = line.split("# E: ", 1)[1]
        elif "# missed: " in line:
            missed += 1
    found = dict(mypy_errors.get(MISTAKES.name, []))
    wrong = {n: (fragment, found.get(n)) for n, fragment in expected.items() if fragment not in (found.get(n) or "")}
    assert wrong == {}
    assert set(found) - set(expected) == set()  # the correct lines stay accepted
    assert missed == 2
