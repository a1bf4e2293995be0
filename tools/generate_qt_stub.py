"""Writes the body of the class QtNamespace in oxa_.pyi (the enumerations of oxa_.Qt) from the
built module, so that a type checker knows every name of Qt and refuses a misspelt one:

    /usr/bin/python3 tools/generate_qt_stub.py           # rewrites the generated part
    /usr/bin/python3 tools/generate_qt_stub.py --check   # exit status 1 when it differs

The part stands between a line that starts the block (a comment naming this script) and the
line that ends it; nothing else in the stub is touched. Needs the build folder: OXA_BUILD_DIR,
else build/.
"""
import argparse
import enum
import keyword
import os
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
sys.path.insert(0, os.environ.get("OXA_BUILD_DIR", str(ROOT / "build")))

STUB = ROOT / "oxa_.pyi"
BEGIN = "    # -- Qt's enumerations: written by tools/generate_qt_stub.py from the module --"
END = "    # -- end of Qt's enumerations --"


def stub_lines():
    import oxa_

    qt = oxa_.Qt
    names = dir(qt)
    values = {name: getattr(qt, name) for name in names}
    classes = {}  # enumeration class -> the names it goes by, its own first
    for name, value in values.items():
        if isinstance(value, type):
            classes.setdefault(value, []).append(name)
    # Qt's flags types (Qt.Alignment) are the enumeration's class; a few are a class of their
    # own of the same __name__, written under the name they go by.
    spelt = {}
    for cls in sorted(classes, key=lambda c: (c.__name__ not in classes[c], c.__name__)):
        free = [n for n in [cls.__name__, *sorted(classes[cls])] if n in classes[cls] and n not in spelt.values()]
        spelt[cls] = free[0]
    lines = []
    for cls in sorted(classes, key=lambda c: spelt[c]):
        base = "enum.IntFlag" if issubclass(cls, enum.IntFlag) else "enum.IntEnum"
        lines.append(f"    class {spelt[cls]}({base}):")
        for member, item in cls.__members__.items():
            if not keyword.iskeyword(member):
                lines.append(f"        {member} = {int(item)}")
        for alias in sorted(n for n in classes[cls] if n != spelt[cls]):
            lines.append(f"    {alias} = {spelt[cls]}")
    for name, value in values.items():
        if not isinstance(value, type) and not keyword.iskeyword(name):
            lines.append(f"    {name} = {spelt[type(value)]}.{name}")
    return lines


def replace_block(text, lines):
    before, found, rest = text.partition(BEGIN + "\n")
    _, ended, after = rest.partition(END + "\n")
    if not found or not ended:
        raise SystemExit(f"{STUB}: the block between {BEGIN!r} and {END!r} is missing")
    return before + BEGIN + "\n" + "".join(line + "\n" for line in lines) + END + "\n" + after


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--check", action="store_true", help="only report whether the stub is up to date")
    options = parser.parse_args()
    old = STUB.read_text()
    new = replace_block(old, stub_lines())
    if options.check:
        if new != old:
            print(f"{STUB} differs from the module: run tools/generate_qt_stub.py")
            return 1
        return 0
    if new != old:
        STUB.write_text(new)
    return 0


if __name__ == "__main__":
    sys.exit(main())
