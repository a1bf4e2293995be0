"""JavaScript errors raised in Python; QML's messages routed to Python."""
import logging

import pytest

import oxa_
from support import run_loop


@pytest.fixture
def root(make_view):
    return make_view("""Item {
    property int n: 1
    function boom() { throw new Error("bad thing") }
    function nullRead() { var x = null; return x.y }
    function throwsText() { throw "plain text" }
    function fine() { return 5 }
    function say(t) { console.log(t); console.warn("careful " + t) }
    signal poke()
    onPoke: { throw new Error("from a handler") }
}""").root_object()


@pytest.mark.parametrize(("call", "text", "line"), [
    ("boom", "Error: bad thing", 4),
    ("nullRead", "TypeError: Cannot read property 'y' of null", 5),
    ("throwsText", "plain text", 6),
])
def test_a_throwing_function_raises(root, call, text, line):
    with pytest.raises(oxa_.JavaScriptError) as raised:
        getattr(root, call)()
    (error,) = raised.value.errors
    assert error.description == text and error.line == line and error.url.endswith(".qml")
    assert str(raised.value) == str(error) and text in str(raised.value)
    assert isinstance(raised.value, RuntimeError)
    assert root.fine() == 5  # nothing left over for the next call


def test_an_emission_whose_handler_throws_raises(root):
    with pytest.raises(oxa_.JavaScriptError, match="from a handler"):
        root.poke()


class TestMessageHandler:
    @pytest.fixture(autouse=True)
    def restore(self):
        yield
        oxa_.set_message_handler(None)

    def test_a_callable_gets_console_output_and_warnings(self, root):
        got = []
        oxa_.set_message_handler(lambda *message: got.append(message))
        root.say("hi")
        assert [(level, text) for level, text, _, _ in got] == [("debug", "hi"), ("warning", "careful hi")]
        assert got[0][2].endswith(".qml") and got[0][3] == 8

    def test_a_logger(self, root, caplog):
        oxa_.set_message_handler(logging.getLogger("qml"))
        with caplog.at_level(logging.DEBUG, logger="qml"):
            root.say("%s no formatting")
        assert [(r.name, r.levelno, r.getMessage()) for r in caplog.records] == [
            ("qml", logging.DEBUG, "%s no formatting"), ("qml", logging.WARNING, "careful %s no formatting")]

    def test_none_gives_the_output_back_to_qt(self, root, capfd):
        got = []
        oxa_.set_message_handler(lambda *message: got.append(message))
        oxa_.set_message_handler(None)
        root.say("to stderr")
        assert got == [] and "careful to stderr" in capfd.readouterr().err

    def test_a_failing_handler_is_reported_and_the_program_goes_on(self, root, monkeypatch):
        reported = []
        monkeypatch.setattr("sys.excepthook", lambda *info: reported.append(info[1]))

        def handler(*message):
            raise KeyError("handler bug")
        oxa_.set_message_handler(handler)
        root.say("x")
        assert root.fine() == 5
        assert [str(e) for e in reported] == ["'handler bug'", "'handler bug'"]

    def test_uncaught_errors_in_the_loop_reach_the_handler(self, make_view):
        got = []
        oxa_.set_message_handler(lambda *message: got.append(message[1]))
        make_view("Item { Timer { interval: 1; running: true; onTriggered: { throw new Error('late') } } }")
        run_loop(100)
        assert any(text.endswith("Error: late") for text in got)

    def test_refused_handlers(self):
        with pytest.raises(TypeError, match="set_message_handler"):
            oxa_.set_message_handler(5)
