"""Qt's QML reference examples and the charts of its extending-QML tutorial, with their types
written in Python (examples/extending/) and Qt's own documents loaded unchanged: each prints
what Qt's C++ example prints, and the charts show their pies."""
import pathlib
import re
import subprocess
import sys

import pytest

EXAMPLES = pathlib.Path(__file__).resolve().parents[2] / "examples" / "extending"
QT_EXAMPLES = next(pathlib.Path("/usr/lib").glob("*/qt5/examples/qml/referenceexamples"), None)

pytestmark = pytest.mark.skipif(QT_EXAMPLES is None, reason="qtdeclarative5-examples is not installed")


def run(name, *args):
    result = subprocess.run([sys.executable, str(EXAMPLES / name), *args], capture_output=True, text=True,
                            timeout=120)
    assert result.returncode == 0, result.stderr
    assert "Traceback" not in result.stderr, result.stderr
    return result


PARTY = ['"Bob Jones" is having a birthday!', "He is inviting:", '    "Leo Hodges"', '    "Jack Smith"',
         '    "Anne Brown"']
RSVP = ['"Bob Jones" is having a birthday!', "He is inviting:", '    "Leo Hodges" RSVP date: Mon Jul 6 2009',
        '    "Jack Smith" RSVP date: Hasn\'t RSVP\'d', '    "Anne Brown" RSVP date: Wed Jul 1 2009']

# What Qt's C++ examples print (their qWarning lines), line for line.
PRINTED = {
    "adding": ['The person\'s name is "Bob Jones"', "They wear a 12 sized shoe"],
    "properties": ['"Bob Jones" is having a birthday!', "They are inviting:", '    "Leo Hodges"',
                   '    "Jack Smith"', '    "Anne Brown"'],
    "methods": ['"Bob Jones" is having a birthday!', "They are inviting:", '    "Leo Hodges"', '    "Jack Smith"',
                '    "Anne Brown"', '    "William Green"'],
    "coercion": PARTY,
    "default": PARTY,
    "grouped": PARTY + ['"Anne Brown" is wearing the best shoes!'],
    "attached": ['"Jack Smith" is having a birthday!', "He is inviting:",
                 '    "Robert Campbell" RSVP date: Wed Jul 1 2009', '    "Leo Hodges" RSVP date: Mon Jul 6 2009'],
    "signal": RSVP,
}


@pytest.mark.parametrize("example", sorted(PRINTED))
def test_reference_examples_print_what_qt_prints(example):
    result = run(f"{example}.py")
    assert result.stdout.splitlines() == PRINTED[example]
    if example == "signal":  # the Python signal reached the document's handler, with its time
        assert re.search(r"qml: This party started rockin' at \w{3} \w{3} +\d+ \d\d:\d\d:\d\d", result.stderr), \
            result.stderr


@pytest.mark.parametrize("example", ["valuesource", "binding"])
def test_the_song_sings_into_the_announcement(example):
    # A property value source written in Python writes a line a second into a computed
    # property whose Python setter prints it; in "binding" the song's name is bound to the host's.
    lines = run(f"{example}.py", "--seconds", "3.5").stdout.splitlines()
    assert lines[:5] == RSVP
    assert lines[5:8] == ["Happy birthday to you,", "Happy birthday to you,", "Happy birthday dear Bob Jones,"]


@pytest.mark.render
@pytest.mark.parametrize("chapter, printed", [
    ("chapter1_basics", "'A simple pie chart': arc at 180 degrees red, at 45 degrees white"),
    ("chapter2_methods", "arc at 180 degrees red before the click, white after"),
    ("chapter3_bindings", "charts red and red before the click, blue and blue after"),
    ("chapter4_custom_property_types", "arc at 180 degrees red, at 45 degrees white"),
    ("chapter5_list_properties", "3 slices; arc at 55 degrees red, 135 black, 210 blue, 300 white"),
    ("chapter6_plugins", "3 slices; arc at 55 degrees red, 135 black, 210 blue, 300 white"),
])
def test_tutorial_charts_paint_their_pies(chapter, printed):
    result = run(f"{chapter}.py", "--seconds", "0.5")
    assert result.stdout.splitlines() == [printed]
    if chapter == "chapter2_methods":  # QML's handler of the Python signal
        assert "qml: The chart has been cleared" in result.stderr
    if chapter == "chapter4_custom_property_types":
        assert "qml: The pie is colored #ff0000" in result.stderr
