"""The type stub oxa_.pyi agrees with the built module, and help() shows every binding with
named arguments and a line saying what it does."""
import ast
import gc
import inspect
import os
import pydoc
import re
import subprocess
import sys

import pytest

import oxa_
from support import BUILD, ROOT

STUB = ROOT / "oxa_.pyi"
ALLOWLIST = ROOT / "tests" / "module" / "stubtest_allowlist.txt"

# Classes whose __init__ only refuses construction: not a binding of a Qt function.
REFUSING_CONSTRUCTION = {"QQuickStyle", "QIcon", "QLibraryInfo", "QQuickPaintedItem", "QPainter", "QQmlContext", "QQuickWindow"}


def test_stubtest_accepts_the_stub(tmp_path):
    pytest.importorskip("mypy.stubtest", reason="mypy is not installed (Debian: python3-mypy)")
    env = dict(os.environ, PYTHONPATH=str(BUILD), MYPYPATH=str(STUB.parent))
    result = subprocess.run(
        [sys.executable, "-m", "mypy.stubtest", "oxa_", "--allowlist", str(ALLOWLIST)],
        capture_output=True, text=True, env=env, cwd=tmp_path, timeout=600,
    )
    assert result.returncode == 0, result.stdout + result.stderr


# -- signatures: stubtest cannot read those of the binding library's functions ----------------


def split_top_level(text):
    """Splits a parameter list at the commas outside brackets."""
    parts, depth, current = [], 0, ""
    for char in text:
        if char in "([{":
            depth += 1
        elif char in ")]}":
            depth -= 1
        if char == "," and depth == 0:
            parts.append(current.strip())
            current = ""
        else:
            current += char
    if current.strip():
        parts.append(current.strip())
    return parts


def parameters_of(signature, name):
    """[(name, has_default)] of a signature line 'name(a: int, b: str = 1) -> None', with
    *args and **kwargs as names and without self."""
    assert signature.startswith(name + "("), signature
    depth = 0
    for end, char in enumerate(signature):
        if char in "([{":
            depth += 1
        elif char in ")]}":
            depth -= 1
            if depth == 0:
                break
    result = []
    for piece in split_top_level(signature[len(name) + 1:end]):
        if piece in ("/", "*"):
            continue
        default = bool(re.search(r"(^|[^=!<>])=($|[^=])", piece))
        result.append((re.split(r"[:=]", piece)[0].strip(), default))
    if result and result[0][0] == "self":
        result.pop(0)
    return result


def runtime_overloads(function, name):
    """The signatures of a bound function, one per overload, as pairs (signature line, lines
    of its description); None for what the binding library did not make."""
    doc = function.__doc__ or ""
    if getattr(function, "__name__", None) == "":
        doc = name + doc  # made without a name: help() shows '(self: object, ...)'
    lines = doc.split("\n")
    if not lines[0].startswith(name + "("):
        return None
    if len(lines) > 1 and lines[1] == "Overloaded function.":
        entries = re.split(r"\n\d+\. (?=" + re.escape(name) + r"\()", "\n".join(lines[2:]))[1:]
    else:
        entries = [doc]
    result = []
    for entry in entries:
        head, _, rest = entry.partition("\n")
        result.append((head, [line for line in rest.split("\n") if line.strip()]))
    return result


def runtime_parameters(function, name):
    overloads = runtime_overloads(function, name)
    if overloads is not None:
        return [parameters_of(head, name) for head, _ in overloads]
    try:  # a plain C type's slot (types.Method.__call__)
        signature = inspect.signature(function)
    except (TypeError, ValueError):
        return None
    return [parameters_of(name + str(signature).split(" -> ")[0], name)]


def stub_parameters(node, method):
    arguments = node.args
    positional = arguments.posonlyargs + arguments.args
    defaults = [False] * (len(positional) - len(arguments.defaults)) + [True] * len(arguments.defaults)
    result = [(a.arg, d) for a, d in zip(positional, defaults)]
    is_static = any(isinstance(d, ast.Name) and d.id == "staticmethod" for d in node.decorator_list)
    if method and not is_static:
        result.pop(0)  # self
    if arguments.vararg:
        result.append(("*" + arguments.vararg.arg, False))
    result += [(a.arg, d is not None) for a, d in zip(arguments.kwonlyargs, arguments.kw_defaults)]
    if arguments.kwarg:
        result.append(("**" + arguments.kwarg.arg, False))
    return result


def is_property(node):
    return any(
        (isinstance(d, ast.Name) and d.id == "property") or (isinstance(d, ast.Attribute) and d.attr == "setter")
        for d in node.decorator_list
    )


def stub_functions(body, runtime, path):
    """(path, runtime object, [parameters per overload]) for each function the stub declares,
    classes included; the class 'types' stands for the submodule."""
    found = {}
    for node in body:
        if isinstance(node, ast.FunctionDef) and not is_property(node):
            found.setdefault(node.name, []).append(stub_parameters(node, method=path != "oxa_"))
        elif isinstance(node, ast.ClassDef) and not node.name.startswith("_"):
            inner = getattr(runtime, node.name, None)
            if inner is None:
                continue  # Qt's enumerations, made on first use (checked below)
            if isinstance(inner, type) and issubclass(inner, BaseException | int):
                continue  # the exception and Python's own enumerations
            yield from stub_functions(node.body, inner, f"{path}.{node.name}")
    for name, overloads in found.items():
        if hasattr(runtime, name):  # not Qt's members, found on the object (checked below)
            yield f"{path}.{name}", getattr(runtime, name), name, overloads


@pytest.fixture(scope="module")
def stub_tree():
    return ast.parse(STUB.read_text(), str(STUB))


def test_stub_signatures_match_the_bindings(stub_tree):
    """Argument names, defaults and overloads, in order (overloads are tried in order)."""
    mismatches, compared = [], set()
    for path, function, name, stub in stub_functions(stub_tree.body, oxa_, "oxa_"):
        runtime = runtime_parameters(function, name)
        if runtime is None:
            continue  # Python's own (object.__init__ of a class without constructor)
        compared.add(path)
        if runtime != stub and dedupe(runtime) != dedupe(stub):  # overloads that narrow only types
            mismatches.append(f"{path}: module {runtime}, stub {stub}")
    assert mismatches == []
    # The comparison reached functions, methods, overloads and the submodule's classes.
    assert {"oxa_.js", "oxa_.QTimer.single_shot", "oxa_.QPainter.draw_text",
            "oxa_.types.Signal.disconnect", "oxa_.types.Method.__call__"} <= compared


def dedupe(overloads):
    return [o for i, o in enumerate(overloads) if o not in overloads[:i]]


def test_stub_names_qts_enumerations():
    """The generated enumerations of oxa_.Qt are those of the module."""
    result = subprocess.run([sys.executable, str(ROOT / "tools" / "generate_qt_stub.py"), "--check"],
                            capture_output=True, text=True, env=dict(os.environ, OXA_BUILD_DIR=str(BUILD)))
    assert result.returncode == 0, result.stdout + result.stderr


def stub_qt_members(stub_tree):
    """{class name: names} of the Qt members the stub declares on the module's classes: the
    attributes and functions after the comment "Qt's members" or "Qt's signals" in a class
    body, and all of those of the private _Window."""
    lines = STUB.read_text().split("\n")
    found = {}
    for node in stub_tree.body:
        if not isinstance(node, ast.ClassDef):
            continue
        inside = node.name == "_Window"
        for item in node.body:
            first = min([item.lineno] + [d.lineno for d in getattr(item, "decorator_list", [])])
            above = lines[first - 2]
            inside = inside or "Qt's members" in above or "Qt's signals" in above
            if inside and isinstance(item, ast.AnnAssign):
                found.setdefault(node.name, set()).add(item.target.id)
            elif inside and isinstance(item, ast.FunctionDef):
                found.setdefault(node.name, set()).add(item.name)
    return found


# Qt's members that the stub leaves out on purpose: Qt's internal slots, names Python cannot
# write as an attribute, and what takes or gives values the module does not convert (model
# indexes: a ListModel is used through len(), model[i] and its methods; get() gives QML a
# JavaScript object; a QIcon; QQmlComponent's status, an enumeration of its own).
UNDECLARED = {
    "QGuiApplication": {"windowIcon"},
    "QQuickView": {"cleanupSceneGraph", "continueExecute", "handleApplicationStateChanged", "handleScreenChanged",
                   "maybeUpdate", "physicalDpiChanged", "runJobsAfterSwap", "setTransientParent_helper",
                   "raise", "data", "setContent", "setSource", "setInitialProperties"},
    "QQmlApplicationEngine": {"loadData", "setInitialProperties"},
    "ListModel": {"get", "canFetchMore", "columnCount", "data", "fetchMore", "flags", "hasChildren", "hasIndex", "headerData",
                  "index", "match", "resetInternalData", "rowCount", "setData", "sibling"},
    "TableModel": {"canFetchMore", "columnCount", "data", "fetchMore", "flags", "hasChildren", "hasIndex", "headerData",
                   "index", "match", "parent", "resetInternalData", "rowCount", "setData", "sibling"},
    "QQmlComponent": {"createObject", "incubateObject", "loadUrl", "setData", "status"},
}
# The stub's classes (and private bases) that each object's members are declared on.
DECLARED_ON = {
    "QObject": ["QObject"], "QGuiApplication": ["QObject", "QCoreApplication", "QGuiApplication"],
    "QTimer": ["QObject", "QTimer"], "QQmlEngine": ["QObject", "QQmlEngine"],
    "QQmlApplicationEngine": ["QObject", "QQmlEngine", "QQmlApplicationEngine"],
    "QQuickView": ["QObject", "_Window", "QQuickView"], "QFileSystemWatcher": ["QObject", "QFileSystemWatcher"],
    "ListModel": ["QObject", "ListModel"], "TableModel": ["QObject", "TableModel"],
    "QQmlComponent": ["QObject", "QQmlComponent"],
}


def test_stub_declares_the_qt_members_of_the_modules_classes(stub_tree):
    """Each Qt member the stub declares is a property, method or signal of the object's
    meta-object (a misspelt one would hide the real one), and each public one is declared
    (else correct code using it would be refused)."""
    from support import application
    app = application()
    engine = oxa_.QQmlApplicationEngine()
    objects = {"QObject": oxa_.QObject(), "QGuiApplication": app, "QTimer": oxa_.QTimer(),
               "QQmlEngine": oxa_.QQmlEngine(), "QQmlApplicationEngine": engine, "QQuickView": oxa_.QQuickView(),
               "QFileSystemWatcher": oxa_.QFileSystemWatcher(), "ListModel": oxa_.ListModel(),
               "TableModel": oxa_.TableModel(),
               "QQmlComponent": oxa_.QQmlComponent(engine, "unused.qml")}
    members = stub_qt_members(stub_tree)
    assert set(members) <= {c for classes in DECLARED_ON.values() for c in classes} | {"QSocketNotifier"}
    unknown, undeclared = set(), set()
    for name, obj in objects.items():
        meta = obj.meta_object()
        qt = set(meta.properties()) | {m.split("(")[0] for m in meta.methods() + meta.signals()}
        qt = {m for m in qt if not m.startswith("_")}
        declared = {m for c in DECLARED_ON[name] for m in members.get(c, ())}
        unknown |= {f"{name}.{m}" for m in declared - qt}
        for member in declared & set(meta.properties()):
            getattr(obj, member)  # a declared property reads (its value converts)
        undeclared |= {f"{name}.{m}" for m in qt - declared - set(dir(type(obj))) - UNDECLARED.get(name, set())}
    assert unknown == set()
    assert undeclared == set()


def test_stub_names_the_members_of_the_types_submodule(stub_tree):
    """stubtest passes over the submodule (a class in the stub), so its members are compared
    here: every class, method and property of each side is on the other."""
    (namespace,) = [n for n in stub_tree.body if isinstance(n, ast.ClassDef) and n.name == "types"]
    stub = {
        c.name: {f.name for f in c.body if isinstance(f, ast.FunctionDef)}
        for c in namespace.body if isinstance(c, ast.ClassDef)
    }
    runtime = {
        name: {m for m, v in vars(cls).items() if not m.startswith("_") or m in ("__call__", "__await__")}
        for name, cls in vars(oxa_.types).items() if isinstance(cls, type)
    }
    assert stub == runtime


# -- help() ----------------------------------------------------------------------------------


def bound_functions():
    """(path, function, name) of every function the module binds: module functions, methods,
    static methods and constructors of its classes and of the types submodule."""
    scopes = [("oxa_", oxa_), ("oxa_.types", oxa_.types)]
    for prefix, module in scopes:
        for name, value in sorted(vars(module).items()):
            if isinstance(value, type):
                if hasattr(value, "__members__") and not issubclass(value, int):
                    continue  # the binding library's enumerations: members it defines itself
                for member in sorted(vars(value)):
                    if member == "__init__" and name in REFUSING_CONSTRUCTION:
                        continue
                    attribute = getattr(value, member)
                    if callable(attribute) and runtime_overloads(attribute, member) is not None:
                        yield f"{prefix}.{name}.{member}", attribute, member
            elif callable(value) and runtime_overloads(value, name) is not None:
                yield f"{prefix}.{name}", value, name


def test_every_binding_names_its_arguments_and_says_what_it_does():
    unnamed, undocumented = [], []
    for path, function, name in bound_functions():
        for head, description in runtime_overloads(function, name):
            if re.search(r"\barg\d+\b", head):
                unnamed.append(head)
            if not description:
                undocumented.append(f"{path}: {head}")
    assert unnamed == []
    assert undocumented == []


def test_every_property_says_what_it_is():
    missing = [
        f"{name}.{member}"
        for name, cls in vars(oxa_).items() if isinstance(cls, type) and not hasattr(cls, "__members__")
        for member, value in vars(cls).items() if isinstance(value, property) and not value.__doc__
    ]
    assert missing == []


HELP = [
    (oxa_.QTimer.single_shot, "single_shot(msec: int, callback: Any) -> None"),
    (oxa_.QObject.set_property, "set_property(self: oxa_.QObject, name: str, value: Any) -> bool"),
    (oxa_.QObject.find_children, "find_children(self: oxa_.QObject, name: str, recursive: bool) -> list"),
    (oxa_.types.Signal.connect, "connect(self: oxa_.types.Signal, callable: Any)"),
    (oxa_.QQmlEngine.add_image_provider, "add_image_provider(self: oxa_.QQmlEngine, id: str, provider: Any, /)"),
    (oxa_.QQuickView.__init__, "__init__(self: oxa_.QQuickView, source: str) -> None"),
    (oxa_.QPainter.draw_line, "draw_line(self: oxa_.QPainter, start: point, end: point, /) -> None"),
    (oxa_.QPen.__init__, "__init__(self: oxa_.QPen, color: color, /) -> None"),
    (oxa_.QCoreApplication.add_library_path, "add_library_path(path: str) -> None"),
    (oxa_.QSize, "QSize(value: Any) -> oxa_.Variant"),
]


@pytest.mark.parametrize(("function", "signature"), HELP, ids=[s.split("(")[0] for _, s in HELP])
def test_help_shows_named_arguments_and_a_description(function, signature):
    text = pydoc.render_doc(function, renderer=pydoc.plaintext)
    lines = text.split("\n")
    (index,) = [i for i, line in enumerate(lines) if signature in line]
    following = next(line for line in lines[index + 1:] if line.strip())
    assert not re.match(r"\s*(\d+\. )?\w+\(", following), f"no description after {signature!r}"


def test_keyword_calls_reach_the_named_arguments(app):
    model = oxa_.ListModel(rows=[{"a": 1}], roles=["a"])
    model.move(source=0, destination=0, count=1)
    assert oxa_.QSize(value=(3, 4)).get().tolist() == [3, 4]
    assert oxa_.QPainterPath(other=oxa_.QPainterPath()).is_empty
    assert oxa_.QObject().set_property(name="objectName", value="named")


@pytest.fixture
def paint_pass(app, tmp_path):
    """paint_pass(function) runs function(painter) in one paint pass of a CanvasView and gives
    back what it returned (or raises what it raised)."""
    (tmp_path / "canvas.qml").write_text(
        "import QtQuick 2.15\nimport oxa 1.0\n"
        "Item { width: 40; height: 40\n"
        "  CanvasView { objectName: 'canvas'; anchors.fill: parent } }\n"
    )
    view = oxa_.QQuickView(str(tmp_path / "canvas.qml"))
    canvas = view.root_object().find_children("canvas", True)[0]

    def run(function):
        outcome = {}

        def painter(p):
            try:
                outcome["value"] = function(p)
            except BaseException as error:  # noqa: BLE001 - handed back to the test
                outcome["error"] = error

        canvas.painter = painter
        view.grab_window()
        if "error" in outcome:
            raise outcome["error"]
        return outcome["value"]

    yield run
    del canvas, view
    gc.collect()


PATH = oxa_.QPainterPath()
PATH.add_rect((1, 1, 5, 5))
IMAGE = [[0, 255], [255, 0]]

# (what is called, member, its arguments by name); None as member: the constructor.
POSITIONAL_ONLY = [
    ("QQmlEngine", "add_import_path", {"path": "qml"}),
    ("QQmlEngine", "add_image_provider", {"id": "named", "provider": lambda name, size: None}),
    ("QPen", None, {"color": "red"}),
    ("QPen", None, {"style": oxa_.PenStyle.DashLine}),
    ("QBrush", None, {"style": oxa_.BrushStyle.SolidPattern}),
    ("QBrush", None, {"color": "red"}),
    ("QBrush", None, {"color": "red", "style": oxa_.BrushStyle.SolidPattern}),
    ("QPainter", "draw_ellipse", {"rect": (1, 1, 5, 5)}),
    ("QPainter", "draw_line", {"start": (0, 0), "end": (5, 5)}),
    ("QPainter", "draw_image", {"rect": (0, 0, 4, 4), "image": IMAGE}),
    ("QPainter", "draw_image", {"point": (0, 0), "image": IMAGE}),
    ("QPainter", "draw_polyline", {"points": [[0, 0], [5, 5]]}),
    ("QPainter", "draw_text", {"point": (0, 10), "text": "a"}),
    ("QPainter", "draw_text", {"rect": (0, 0, 20, 20), "text": "a"}),
    ("QPainter", "draw_rect", {"rect": (1, 1, 5, 5)}),
    ("QPainter", "fill_rect", {"rect": (1, 1, 5, 5), "brush": oxa_.QBrush("red")}),
    ("QPainter", "set_pen", {"color": "red"}),
    ("QPainter", "set_pen", {"color": "red", "width": 2}),
    ("QPainter", "translate", {"offset": (1, 2)}),
    ("QPainter", "scale", {"sx": 2, "sy": 3}),
    ("QPainter", "rotate", {"degrees": 30}),
    ("QPainter", "shear", {"sh": 0.5, "sv": 0}),
    ("QPainter", "set_render_hint", {"hint": 1}),
    ("QPainter", "text_bounds", {"rect": (0, 0, 20, 20), "text": "a"}),
    ("QPainter", "text_size", {"text": "a"}),
    ("QPainter", "draw_polygon", {"points": [[0, 0], [5, 0], [5, 5]]}),
    ("QPainter", "draw_points", {"points": [[0, 0], [5, 5]]}),
    ("QPainter", "draw_rounded_rect", {"rect": (1, 1, 9, 9), "x_radius": 2, "y_radius": 3}),
    ("QPainter", "draw_arc", {"rect": (1, 1, 9, 9), "start": 0, "span": 90}),
    ("QPainter", "draw_pie", {"rect": (1, 1, 9, 9), "start": 0, "span": 90}),
    ("QPainter", "draw_path", {"path": PATH}),
    ("QPainter", "fill_path", {"path": PATH, "brush": oxa_.QBrush("red")}),
    ("QPainter", "fill_path", {"path": PATH, "color": "red"}),
    ("QPainter", "stroke_path", {"path": PATH, "pen": oxa_.QPen("red")}),
    ("QPainter", "set_brush", {"color": "red"}),
    ("QPainter", "set_clip_rect", {"rect": (1, 1, 5, 5)}),
    ("QPainter", "set_clip_path", {"path": PATH}),
]


@pytest.mark.parametrize(
    ("owner", "member", "arguments"),
    POSITIONAL_ONLY,
    ids=[f"{owner}.{member or '__init__'}({', '.join(arguments)})" for owner, member, arguments in POSITIONAL_ONLY],
)
def test_positional_only_arguments_refuse_keywords(paint_pass, owner, member, arguments):
    """The same values are taken by position and refused by name; help() keeps the names."""

    def call(target):
        function = getattr(target, member) if member else target
        function(*arguments.values())
        with pytest.raises(TypeError) as raised:
            function(**arguments)
        return str(raised.value)

    if owner == "QPainter":
        message = paint_pass(call)
    elif owner == "QQmlEngine":
        message = call(oxa_.QQmlEngine())
    else:
        message = call(getattr(oxa_, owner))
    expected = f"{member}(): incompatible function arguments" if member else "__init__(): incompatible constructor arguments"
    assert message.startswith(expected + ". The following argument types are supported:")
    assert f"kwargs: {next(iter(arguments))}=" in message
    for name in arguments:
        assert f"{name}: " in message  # the names still show, before the '/'


def test_painter_options_keep_their_names(paint_pass):
    def paint(p):
        p.set_render_hint(oxa_.QPainter.Antialiasing, on=False)
        p.draw_polygon([[0, 0], [5, 0], [5, 5]], fill_rule=oxa_.Qt.WindingFill)
        p.set_clip_rect((0, 0, 10, 10), operation=oxa_.Qt.IntersectClip)
        p.draw_text((0, 0, 20, 20), "a", flags=oxa_.Qt.AlignCenter)
        return p.render_hints & oxa_.QPainter.Antialiasing, p.text_bounds((0, 0, 20, 20), "a", flags=0)[:2].tolist()

    assert paint_pass(paint) == (0, [0, 0])
