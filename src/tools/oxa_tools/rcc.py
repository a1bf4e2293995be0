"""Builds a Qt resource file (.rcc) from a folder, with Qt's own `rcc` tool:

    python3 -m oxa_tools.rcc folder -o app.rcc [--prefix /]

Every file under the folder is listed by its path relative to the folder (hidden files and
folders and `__pycache__` are left out), under the prefix: `folder/images/logo.png` becomes
`qrc:/images/logo.png` once `oxa_.register_resource("app.rcc")` has registered the result.
`rcc` comes with Qt's development tools (Debian: `qtbase5-dev-tools`).
"""
import argparse
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
from xml.sax.saxutils import escape, quoteattr

# Where Qt 5's rcc is looked for, after $OXA_RCC and before `qmake -query QT_HOST_BINS` and the
# `rcc` on PATH (on Debian a qtchooser link, which may choose another Qt).
CANDIDATES = ["rcc-qt5", "/usr/lib/qt5/bin/rcc", "/usr/lib/x86_64-linux-gnu/qt5/bin/rcc"]
MISSING = "Qt's rcc tool was not found: install it (Debian: apt-get install qtbase5-dev-tools) or set OXA_RCC"


def find_rcc():
    """The path of Qt 5's rcc; FileNotFoundError when there is none."""
    if os.environ.get("OXA_RCC"):
        return os.environ["OXA_RCC"]
    for candidate in CANDIDATES:
        found = shutil.which(candidate)
        if found:
            return found
    qmake = shutil.which("qmake")
    if qmake:
        query = subprocess.run([qmake, "-query", "QT_HOST_BINS"], capture_output=True, text=True)
        found = shutil.which("rcc", path=query.stdout.strip()) if query.returncode == 0 else None
        if found:
            return found
    found = shutil.which("rcc")
    if found:
        return found
    raise FileNotFoundError(MISSING)


def _files(folder, leave_out):
    """The files under folder, as paths relative to it (sorted), without hidden ones."""
    found = []
    for directory, folders, names in os.walk(folder):
        folders[:] = sorted(name for name in folders if not name.startswith(".") and name != "__pycache__")
        for name in names:
            path = pathlib.Path(directory, name)
            if not name.startswith(".") and path.resolve() != leave_out:
                found.append(path.relative_to(folder).as_posix())
    return sorted(found)


def qrc_text(folder, prefix="/", leave_out=None):
    """The .qrc listing of the files under folder (absolute paths, relative names)."""
    folder = pathlib.Path(folder).resolve()
    lines = ["<!DOCTYPE RCC>", '<RCC version="1.0">', f"<qresource prefix={quoteattr(prefix)}>"]
    for name in _files(folder, leave_out):
        lines.append(f"  <file alias={quoteattr(name)}>{escape(str(folder / name))}</file>")
    lines += ["</qresource>", "</RCC>", ""]
    return "\n".join(lines)


def build(folder, output, prefix="/", rcc=None):
    """Writes the binary resource file output from the files under folder, under prefix (which
    starts with "/"), and returns its path. The file is replaced whole, never rewritten in place,
    so a registered copy of it stays readable."""
    folder = pathlib.Path(folder)
    if not folder.is_dir():
        raise NotADirectoryError(f"not a folder: {str(folder)!r}")
    if not prefix.startswith("/"):
        raise ValueError("prefix must start with '/'")
    output = pathlib.Path(output).resolve()
    text = qrc_text(folder, prefix, leave_out=output)
    if "<file " not in text:
        raise ValueError(f"no files in {str(folder)!r}")
    tool = rcc or find_rcc()
    with tempfile.TemporaryDirectory() as work:
        listing = pathlib.Path(work, "resources.qrc")
        listing.write_text(text, encoding="utf-8")
        made = pathlib.Path(work, "resources.rcc")
        try:
            result = subprocess.run([tool, "-binary", str(listing), "-o", str(made)],
                                    capture_output=True, text=True)
        except FileNotFoundError:
            raise FileNotFoundError(f"{MISSING} ({tool!r} does not exist)") from None
        if result.returncode != 0:
            raise RuntimeError(f"rcc failed ({result.returncode}): {result.stderr.strip()}")
        output.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(made, output.with_name(output.name + ".part"))
        os.replace(output.with_name(output.name + ".part"), output)
    return output


def main(arguments=None):
    parser = argparse.ArgumentParser(prog="python3 -m oxa_tools.rcc", description=__doc__.split("\n\n")[0])
    parser.add_argument("folder", help="the folder whose files go into the resource file")
    parser.add_argument("-o", "--output", required=True, help="the .rcc file to write")
    parser.add_argument("--prefix", default="/", help="the resource folder the files go under (default /)")
    options = parser.parse_args(arguments)
    try:
        path = build(options.folder, options.output, options.prefix)
    except (OSError, ValueError, RuntimeError) as error:
        print(f"oxa_tools.rcc: {error}", file=sys.stderr)
        return 1
    print(path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
