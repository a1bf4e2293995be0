"""Shows a QML document in a window and reloads it whenever it or a file beside it changes,
with optional Python objects from a file of yours as context properties:

    python3 -m oxa_tools.preview main.qml --context backend.py

The context file is run as a script. Its `context` (a dict, or a function returning one) names
the objects QML sees; without one, every public name it defines that is not a module, class or
function is given by its own name. A document whose root is a Window or an ApplicationWindow is
loaded by a QQmlApplicationEngine, anything else is shown by a QQuickView sized to it. A broken
edit keeps the last good window, and its errors are printed; the next good edit shows again.
Coroutines of the context objects run on the Qt loop, which is an asyncio loop.
"""
import argparse
import asyncio
import inspect
import os
import re
import runpy
import sys
import types

import oxa_

ROOT = re.compile(r"^\s*([A-Za-z_][\w.]*)\s*\{", re.MULTILINE)


def root_type(path):
    """The name of the document's root type, as written (without comments and imports)."""
    with open(path, encoding="utf-8", errors="replace") as file:
        text = re.sub(r"//[^\n]*|/\*.*?\*/", "", file.read(), flags=re.DOTALL)
    found = ROOT.search(text)
    return found.group(1).rsplit(".", 1)[-1] if found else ""


def context_objects(path):
    """The context properties a context file names."""
    namespace = runpy.run_path(os.fspath(path), run_name="__oxa_context__")
    if "context" in namespace:
        objects = namespace["context"]
        if callable(objects):
            objects = objects()
        if not isinstance(objects, dict) or not all(isinstance(name, str) for name in objects):
            raise TypeError(f"{path}: context must be a dict of names (or a function returning one)")
        return objects
    return {name: value for name, value in namespace.items()
            if not name.startswith("_") and not isinstance(value, types.ModuleType)
            and not inspect.isclass(value) and not inspect.isroutine(value)}


def parse(arguments):
    parser = argparse.ArgumentParser(prog="python3 -m oxa_tools.preview", description=__doc__.split("\n\n")[0])
    parser.add_argument("document", help="the QML file to show")
    parser.add_argument("--context", action="append", default=[], metavar="FILE",
                        help="a Python file whose objects QML sees as context properties (repeatable)")
    parser.add_argument("-I", "--import-path", action="append", default=[], metavar="DIR",
                        help="a folder of QML modules (repeatable)")
    parser.add_argument("--style", help="the Quick Controls 2 style (Default, Material, Universal, Fusion...)")
    parser.add_argument("--no-reload", action="store_true", help="show the document without watching it")
    parser.add_argument("--delay", type=int, default=100, help="milliseconds of quiet after an edit before reloading")
    parser.add_argument("--seconds", type=float, help="quit after this many seconds (for scripts and tests)")
    return parser.parse_args(arguments)


class Preview:
    """The window (a view, or an engine's windows) showing the document."""

    def __init__(self, options):
        self.document = os.path.abspath(options.document)
        self.objects = {}
        for path in options.context:
            self.objects.update(context_objects(path))
        if root_type(self.document).endswith("Window"):
            self.load_into_engine(options)
        else:
            self.view = oxa_.QQuickView()
            self.engine = self.view.engine()
            self.target = self.view
            self.setup(self.engine, options)
            self.view.source = self.document
            if self.view.root_object() is None and (
                    not self.view.errors() or any("root object" in error.description for error in self.view.errors())):
                self.load_into_engine(options)  # a root that is a window of another name
            else:
                self.report(self.view.errors())
                self.view.show()
        self.watcher = None
        if not options.no_reload:
            self.watcher = oxa_.watch(self.target, paths=options.import_path, delay=options.delay,
                                      on_reload=self.reloaded)

    def load_into_engine(self, options):
        self.target = self.engine = oxa_.QQmlApplicationEngine()
        self.setup(self.engine, options)
        self.target.load(self.document)
        self.report(self.target.errors())

    def setup(self, engine, options):
        for folder in options.import_path:
            engine.add_import_path(os.path.abspath(folder))
        context = engine.root_context()
        for name, value in self.objects.items():
            context.set_context_property(name, value)

    @staticmethod
    def report(errors):
        for error in errors:
            print(error, file=sys.stderr, flush=True)

    def reloaded(self, errors):
        if not errors:
            print(f"reloaded {os.path.basename(self.document)}", flush=True)


async def show(options):
    preview = Preview(options)
    try:
        if options.seconds is not None:
            await asyncio.sleep(options.seconds)
        else:
            await asyncio.Event().wait()  # until the last window closes
    finally:
        if preview.watcher is not None:
            preview.watcher.stop()


def main(arguments=None):
    options = parse(sys.argv[1:] if arguments is None else arguments)
    if not os.path.isfile(options.document):
        sys.exit(f"{options.document}: no such file")
    if options.style:
        oxa_.QQuickStyle.set_style(options.style)
    oxa_.run(show(options))


if __name__ == "__main__":
    main()
