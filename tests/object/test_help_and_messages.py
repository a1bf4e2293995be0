"""What help(), dir() and completion see of a QML object's members, and errors that name the
object, the member and the types involved."""
import gc
import inspect
import pydoc
import re
import rlcompleter
import sys

import pytest

import oxa_
from support import run_loop


@pytest.fixture
def root(load):
    return load(
        """
        Text {
            id: root
            objectName: "root"
            property string s: "x"
            property int n: 1
            signal greeted(string who)
            signal ticked()
            function greeting(who) { return "hi " + who }
            function typed(who: string): string { return who }
            Item { objectName: "child"; Item { objectName: "grandchild" } }
            Timer { objectName: "timer"; interval: 1; onTriggered: root.greeted("timer") }
        }
        """
    ).root_object()


def help_text(thing):
    return pydoc.render_doc(thing, renderer=pydoc.plaintext)


# -- help() ----------------------------------------------------------------------------------


@pytest.mark.parametrize(
    ("member", "signature"),
    [
        ("greeting", "greeting(who: Any, /) -> Any"),  # QML's untyped function: var in, var out
        ("typed", "typed(who: str, /) -> str"),
        ("greeted", "greeted(who: str, /) -> None"),
        ("ticked", "ticked() -> None"),
    ],
)
def test_help_shows_the_qml_members_signature_and_owner(root, member, signature):
    text = help_text(getattr(root, member))
    assert signature in text.split("\n")
    assert "QQuickText 'root'" in text
    assert "oxa::" not in text
    assert str(inspect.signature(getattr(root, member))) == signature[len(member):]
    assert getattr(root, member).__name__ == member


def test_overloads_are_listed_in_the_doc_and_the_class_keeps_its_own(app):
    timer = oxa_.QTimer()
    assert timer.start.__doc__.split("\n")[:2] == ["start(msec: int) -> None", "start() -> None"]
    assert timer.start.__signature__ is None  # several: no one signature
    assert oxa_.types.Method.__doc__.startswith("The methods of one name of a Qt object")
    assert oxa_.types.Method.__name__ == "Method" and oxa_.types.Signal.__name__ == "Signal"
    assert oxa_.types.Method.__signature__ is None and oxa_.types.Signal.__signature__ is None


def test_help_and_dir_of_a_destroyed_object_still_answer(root):
    child = root.child
    method, signal = child.deleteLater, child.destroyed
    child.deleteLater()
    run_loop(10)
    assert method.__doc__ == "A method of a destroyed object."
    assert signal.__doc__ == "A signal of a destroyed object."
    assert "(...)" in help_text(method)
    assert "grandchild" not in dir(child) and "find_children" in dir(child)


def signature_lines():
    """(where, line) of every signature line the binding library wrote into a docstring."""
    for scope in (oxa_, oxa_.types):
        for name, value in vars(scope).items():
            members = vars(value).items() if isinstance(value, type) else [("", value)]
            for member, function in members:
                if isinstance(function, property):
                    function = function.fget
                doc = getattr(function, "__doc__", None)
                if not isinstance(doc, str) or not callable(function):
                    continue
                for line in doc.split("\n"):
                    if re.match(r"(\d+\. )?\w+\(.*\)( -> .*)?$", line):
                        yield f"{name}.{member}", line


def test_no_signature_shows_a_cpp_name():
    lines = list(signature_lines())
    assert len(lines) > 100  # the scan reached the bindings
    # C++ names, and the binding library's names for a value of any type.
    offending = [(where, line) for where, line in lines
                 if re.search(r"::|\bhandle\b|\bcpp_function\b|(: |-> )object\b", line)]
    assert offending == []
    assert oxa_.types.Signal.connect.__doc__.startswith(
        "connect(self: oxa_.types.Signal, callable: Any) -> oxa_.types.SignalConnection")
    assert oxa_.QObject.__getattr__.__doc__.startswith("__getattr__(self: oxa_.QObject, name: str) -> Any")


# -- dir() and completion --------------------------------------------------------------------


def test_dir_lists_what_attribute_lookup_finds(root):
    names = dir(root)
    for name in ("s", "n", "text", "greeting", "typed", "greeted", "ticked", "textChanged",
                 "deleteLater", "child", "grandchild", "timer", "find_children", "__class__"):
        assert name in names
    assert names == sorted(set(names))
    # Every name it adds resolves (a property of a type without a Python form, "font", is
    # found and then refused), and a name it leaves out does not.
    added = set(names) - set(dir(type(root)))
    for name in added:
        try:
            getattr(root, name)
        except AttributeError:
            pytest.fail(f"dir() lists {name!r}, which attribute lookup does not find")
        except ValueError as error:
            assert str(error) == "Unsupported type"
    assert "onGreeted" not in names  # a handler's name is no attribute
    with pytest.raises(AttributeError):
        root.onGreeted


def test_completion_offers_qml_members(root):
    completer = rlcompleter.Completer({"root": root})
    offered = []
    while (match := completer.complete("root.gre", len(offered))) is not None:
        offered.append(match)
    assert sorted(offered) == ["root.greeted(", "root.greeting("]


# -- messages --------------------------------------------------------------------------------

BARE = "bad argument type for built-in operation"  # the interpreter's own, kept as the cause

MESSAGES = [
    # (statement, error, message (promised texts unchanged), note or None, cause or None)
    ("root.s = [1, 2]", TypeError, "property 's' of QQuickText 'root' must be str, not list", None, BARE),
    ("root.s = b'x'", TypeError, "property 's' of QQuickText 'root' must be str, not bytes", None, BARE),
    ("root.n = 'abc'", ValueError, "Not a numeric type.",
     "while converting str to int for property 'n' of QQuickText 'root'", None),
    ("root.n = -(2**70)", OverflowError, "Python int too large to convert to C long",
     "while converting int to int for property 'n' of QQuickText 'root'", None),
    ("root.greeted([1])", TypeError,
     "argument 'who' of greeted(who: str) of QQuickText 'root' must be str, not list", None, BARE),
    ("root.typed(3)", TypeError,
     "argument 'who' of typed(who: str) -> str of QQuickText 'root' must be str, not int", None, BARE),
    ("root.greeting()", ValueError, "Invalid arguments for methods.",
     "no method fits 0 arguments among those of QQuickText 'root':\ngreeting(who: Any) -> Any", None),
    ("root.greeted(1, 2)", ValueError, "Invalid number of arguments.",
     "calling greeted(who: str) of QQuickText 'root' with 2 arguments", None),
    ("root.greeted('x', who='y')", ValueError, "Keyword arguments not supported.",
     "calling greeted(who: str) of QQuickText 'root' with 1 argument and keywords", None),
]


@pytest.mark.parametrize(("statement", "error", "message", "note", "cause"), MESSAGES,
                         ids=[m[0] for m in MESSAGES])
def test_errors_name_the_object_member_and_types(root, statement, error, message, note, cause):
    with pytest.raises(error) as raised:
        exec(statement, {"root": root, "oxa_": oxa_})
    assert str(raised.value) == message
    assert getattr(raised.value, "__notes__", None) == ([note] if note else None)
    if cause:
        assert type(raised.value.__cause__) is TypeError and str(raised.value.__cause__) == cause
    assert root.s == "x" and root.n == 1  # nothing was written


def test_handler_of_the_wrong_arity_is_named_with_its_signal_when_emitted_from_python(root):
    root.greeted.connect(lambda: None)
    with pytest.raises(TypeError) as raised:
        root.greeted("x")
    assert raised.value.__notes__ == [
        "in the handler of signal 'greeted(who: str)' of QQuickText 'root', called with 1 argument"]


def test_handler_of_the_wrong_arity_is_named_with_its_signal_when_reported(root, monkeypatch):
    reported = []
    monkeypatch.setattr(sys, "excepthook", lambda *info: reported.append(info[1]))
    root.greeted.connect(lambda: None)
    root.timer.start()
    run_loop(50)
    assert reported and type(reported[0]) is TypeError
    assert reported[0].__notes__ == [
        "in the handler of signal 'greeted(who: str)' of QQuickText 'root', called with 1 argument"]


def test_an_error_inside_a_handler_gets_no_note(root):
    def handler(who):
        raise TypeError("the handler's own")

    root.greeted.connect(handler)
    with pytest.raises(TypeError, match="the handler's own") as raised:
        root.greeted("x")
    assert not hasattr(raised.value, "__notes__")


targets = []


@oxa_.qml_type("HelpAndMessages", 1, 0)
class TargetKeeper(oxa_.Object):
    """A property value source that keeps the QQmlProperty it is given."""

    def set_target(self, target):
        targets.append(target)


def test_a_property_handle_names_its_property_when_a_value_does_not_fit(load):
    load('Text { objectName: "root"; TargetKeeper on text { } }',
         imports="import QtQuick 2.15\nimport HelpAndMessages 1.0\n")
    target = targets.pop()
    with pytest.raises(TypeError) as raised:
        target.write([1])
    assert str(raised.value) == "property 'text' of QQuickText 'root' must be str, not list"
