"""docs/reference.md names every public name of the module, each member in its class's section,
so the reference cannot fall out of step with the module unnoticed."""
import enum
import pathlib
import re

import pytest

import oxa_

REFERENCE = pathlib.Path(__file__).resolve().parents[2] / "docs" / "reference.md"


def is_enum_class(value):
    """Python enums and pybind11's enums (PenStyle, BrushStyle)."""
    return isinstance(value, type) and (issubclass(value, enum.Enum) or "__members__" in dir(value))


def is_enum_member(value):
    return isinstance(value, enum.Enum) or (not isinstance(value, type) and is_enum_class(type(value)))


def own_members(cls):
    """The public names a class defines itself; enum members are covered by their enum's name."""
    return sorted(name for name, value in vars(cls).items()
                  if not name.startswith("_") and not is_enum_member(value))


def python_names():
    """(section, name, label) for every public name: section None for a name that may appear
    anywhere, else the class whose section must mention it."""
    names = []

    def add_class(cls, label):
        names.append((cls.__name__, cls.__name__, label))
        names.extend((cls.__name__, member, f"{label}.{member}") for member in own_members(cls))

    for name in dir(oxa_):
        if name.startswith("_"):
            continue
        value = getattr(oxa_, name)
        if value is oxa_.types:
            for type_name in dir(oxa_.types):
                if not type_name.startswith("_"):
                    add_class(getattr(oxa_.types, type_name), f"types.{type_name}")
        elif isinstance(value, type):
            add_class(value, name)
        else:  # functions, and the Qt namespace object
            names.append((None, name, name))
    # Qt's own enumerations are made on first use: dir() lists them all.
    names.extend(("Qt", name, f"Qt.{name}") for name in dir(oxa_.Qt) if is_enum_class(getattr(oxa_.Qt, name)))
    return names


def sections(text):
    """{name: text} for every name in backticks in a heading: the text under that heading, its
    subsections included. Lines inside code blocks are not headings."""
    lines = text.splitlines()
    headings, fenced = [], False
    for index, line in enumerate(lines):
        if line.startswith("```"):
            fenced = not fenced
        elif not fenced and (match := re.match(r"(#+)\s", line)):
            spans = re.findall(r"`([^`]+)`", line)
            headings.append((index, len(match.group(1)), {span.split("(")[0].split(".")[-1] for span in spans}))
    found = {}
    for number, (start, level, names) in enumerate(headings):
        end = next((index for index, deeper, _ in headings[number + 1:] if deeper <= level), len(lines))
        for name in names:
            found[name] = found.get(name, "") + "\n".join(lines[start:end]) + "\n"
    return found


def mentions(text, name):
    return re.search(rf"(?<!\w){re.escape(name)}(?!\w)", text) is not None


def missing(text, names):
    """The labels of the names the text lacks: a class without a section of its own, or a
    member not mentioned in its class's section."""
    found = sections(text)
    absent = []
    for section, name, label in names:
        if section is None:
            place = text
        elif section not in found:
            absent.append(f"{label} (no heading names `{section}`)" if name == section else label)
            continue
        else:
            place = found[section]
        if not mentions(place, name):
            absent.append(label)
    return absent


def test_every_python_name_is_in_the_reference():
    absent = missing(REFERENCE.read_text(), python_names())
    assert not absent, "docs/reference.md lacks:\n  " + "\n  ".join(absent)


def test_the_qml_items_and_their_own_members_are_in_the_reference(load):
    root = load("Item { ImageView { objectName: 'image' } CanvasView { objectName: 'canvas' } }",
                imports="import QtQuick 2.15\nimport oxa 1.0\n").root_object()
    names = []
    for qml_name, item in (("ImageView", root.image), ("CanvasView", root.canvas)):
        meta, base = item.meta_object(), item.meta_object().super_class
        own = meta.properties()[len(base.properties()):] + [
            signature.split("(")[0] for signature in meta.signals()[len(base.signals()):]]
        assert own, qml_name
        names.append((qml_name, qml_name, qml_name))
        names.extend((qml_name, member, f"{qml_name}.{member}") for member in own)
    absent = missing(REFERENCE.read_text(), names)
    assert not absent, "docs/reference.md lacks:\n  " + "\n  ".join(absent)


def in_section(text, heading, edit):
    """The text with `edit` applied to one top-level section only."""
    start = text.index(heading)
    end = text.find("\n## ", start + 1)
    end = len(text) if end == -1 else end
    return text[:start] + edit(text[start:end]) + text[end:]


@pytest.mark.parametrize(("edit", "reported"), [
    (lambda text: re.sub(r"\bdraw_arc\b", "", text), "QPainter.draw_arc"),
    (lambda text: re.sub(r"\bload_image\b", "", text), "load_image"),
    (lambda text: re.sub(r"\bAlignmentFlag\b", "", text), "Qt.AlignmentFlag"),
    (lambda text: re.sub(r"\bStatus\b", "", text), "QQuickView.Status"),
    # a member named elsewhere (QQuickView has one too) but not in its own class's section
    (lambda text: in_section(text, "## `QQuickWindow`", lambda section: section.replace("grab_window", "")),
     "QQuickWindow.grab_window"),
    (lambda text: in_section(text, "## `QTimer`", lambda section: ""), "QTimer (no heading names `QTimer`)"),
])
def test_a_name_left_out_is_reported(edit, reported):
    text = REFERENCE.read_text()
    assert reported not in missing(text, python_names())
    assert reported in missing(edit(text), python_names())
