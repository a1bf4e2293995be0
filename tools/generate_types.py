"""Writes the parts of oxa_.pyi and docs/types.md that come from the module's list of value
types (src/convert/types.cpp), from the built module itself:

    /usr/bin/python3 tools/generate_types.py           # rewrites the generated parts
    /usr/bin/python3 tools/generate_types.py --check   # exit status 1 when they differ

Each generated part stands between a line that starts a block (a comment naming this script)
and the line that ends it; nothing else in the files is touched. Needs the build folder (its
test hooks module reads the list): OXA_BUILD_DIR, else build/.
"""
import argparse
import os
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
sys.path.insert(0, os.environ.get("OXA_BUILD_DIR", str(ROOT / "build")))

STUB = ROOT / "oxa_.pyi"
TYPES = ROOT / "docs" / "types.md"
STUB_BEGIN = "# -- typed constructors: written by tools/generate_types.py from the list of value types --"
STUB_END = "# -- end of the typed constructors --"
DOCS_BEGIN = "<!-- value types: written by tools/generate_types.py from the list of value types -->"
DOCS_END = "<!-- end of the value types -->"


def value_types():
    import _oxa_testhooks  # noqa: F401 (imports oxa_ too)
    return _oxa_testhooks.value_types()


def stub_lines(types):
    return [f"def {t['constructor']}(value: {t['stub'] or 'object'}) -> {t['returns']}: ..."
            for t in types if t["constructor"]]


def docs_lines(types):
    def cell(text):
        return text.replace("|", "\\|") if text else "—"

    lines = ["| Qt type | QML | a typed property or argument takes | reads back as | refused with | "
             "a carried object converts when it is | constructor |",
             "|---|---|---|---|---|---|---|"]
    for t in types:
        if not (t["typed"] or t["converter"] or t["constructor"]) or not t["gives"]:
            continue  # the module's own carriers and the types of no value
        typed = cell(t["gives"]) if t["typed"] else "refused (`ValueError: Unsupported type`)"
        back = cell(t["back"]) if t["python"] else "`ValueError: Unsupported type`"
        carried = cell(t["carried"]) if t["converter"] else "—"
        constructor = f"`{t['constructor']}`" if t["constructor"] else "—"
        refused = cell(t["refused"]) if t["typed"] else "—"
        lines.append(f"| `{t['name']}` | {cell(t['qml'] and '`' + t['qml'] + '`')} | {typed} | {back} | "
                     f"{refused} | {carried} | {constructor} |")
    return lines


def replaced(text, begin, end, lines, path):
    start = text.index(begin) + len(begin)
    stop = text.index(end, start)
    return text[:start] + "\n" + "\n".join(lines) + "\n" + text[stop:]


def generated():
    types = value_types()
    return {STUB: replaced(STUB.read_text(), STUB_BEGIN, STUB_END, stub_lines(types), STUB),
            TYPES: replaced(TYPES.read_text(), DOCS_BEGIN, DOCS_END, docs_lines(types), TYPES)}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="only say whether the files are up to date")
    options = parser.parse_args()
    stale = [path for path, text in generated().items() if path.read_text() != text]
    if options.check:
        for path in stale:
            print(f"{path.relative_to(ROOT)} differs from the list of value types: run tools/generate_types.py")
        return 1 if stale else 0
    for path, text in generated().items():
        path.write_text(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
