"""Qt resources registered from Python: documents, their sibling types, images and fonts read
through qrc: URLs and :/ paths, from an .rcc file or its bytes, under a root; unregistering;
the errors of both calls."""
import gc
import itertools
import pathlib
import struct
import sys

import pytest

import oxa_
from support import ROOT

sys.path.insert(0, str(ROOT / "src" / "tools"))
from oxa_tools import rcc  # noqa: E402

FONT = pathlib.Path("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")  # fonts-dejavu-core
PNG = (ROOT / "examples" / "resources" / "logo.png").read_bytes()  # 24 x 16
MAIN = """import QtQuick 2.15
Rectangle { width: 60; height: 40
    property alias badge: badge
    property alias logo: logo
    Badge { id: badge }
    Image { id: logo; source: "images/logo.png" }
}
"""
BADGE = 'import QtQuick 2.15\nItem { property string word: "from the sibling" }\n'
ROOTS = (f"/t{n}" for n in itertools.count())  # every test reads its own URLs: no cache helps


@pytest.fixture
def resource_file(tmp_path):
    """An .rcc of a document, the type it uses from beside it, and an image in a subfolder."""
    folder = tmp_path / "app"
    (folder / "images").mkdir(parents=True)
    (folder / "main.qml").write_text(MAIN)
    (folder / "Badge.qml").write_text(BADGE)
    (folder / "images" / "logo.png").write_bytes(PNG)
    return rcc.build(folder, tmp_path / "app.rcc")


@pytest.fixture
def registered():
    """register(source, root): register_resource, undone after the test if still registered."""
    done = []

    def register(source, root):
        oxa_.register_resource(source, root)
        done.append((bytes(source) if isinstance(source, (bytearray, memoryview)) else source, root))

    yield register
    for source, root in reversed(done):
        try:
            oxa_.unregister_resource(source, root)
        except ValueError:
            pass  # the test unregistered it


def shown(root, spelling, app):
    """The document main.qml under root, shown by a view from the URL of that spelling."""
    view = oxa_.QQuickView(spelling.format(root=root))
    assert view.errors() == [] and view.root_object() is not None, view.errors()
    return view


SOURCES = {
    "str path": str,
    "path-like": pathlib.Path,
    "bytes": lambda path: path.read_bytes(),
    "bytearray": lambda path: bytearray(path.read_bytes()),
    "memoryview": lambda path: memoryview(path.read_bytes()),
}


@pytest.mark.parametrize("source", SOURCES)
@pytest.mark.parametrize("spelling", ["qrc:{root}/main.qml", ":{root}/main.qml"])
def test_a_document_its_sibling_type_and_image_load_from_the_resource(app, resource_file, registered, source,
                                                                        spelling):
    root = next(ROOTS)
    registered(SOURCES[source](resource_file), root)
    view = shown(root, spelling, app)
    item = view.root_object()
    assert item.badge.word == "from the sibling"
    assert (item.logo.status, list(item.logo.sourceSize)) == (1, [24, 16])  # Image.Ready
    assert view.source == f"qrc:{root}/main.qml"


@pytest.mark.parametrize("load", ["engine", "component"])
def test_engines_and_components_take_resource_paths(app, resource_file, registered, load):
    root = next(ROOTS)
    registered(resource_file, root)
    if load == "engine":
        engine = oxa_.QQmlApplicationEngine()
        engine.load(f":{root}/Badge.qml")
        assert engine.errors() == [] and engine.root_objects()[0].word == "from the sibling"
    else:
        engine = oxa_.QQmlEngine()
        component = oxa_.QQmlComponent(engine, f":{root}/Badge.qml")
        assert component.errors() == [] and component.create().word == "from the sibling"


def test_registered_bytes_are_a_copy(app, resource_file, registered):
    root = next(ROOTS)
    data = bytearray(resource_file.read_bytes())
    registered(data, root)
    data[:] = bytes(len(data))  # what the caller does with its buffer afterwards changes nothing
    del data
    gc.collect()
    assert shown(root, "qrc:{root}/main.qml", app).root_object().badge.word == "from the sibling"


@pytest.mark.parametrize("source", ["str path", "bytes"])
def test_unregistered_files_are_gone_and_a_second_unregister_raises(app, resource_file, source):
    # A view made from the resource is still shown while it goes (Qt may still hold what it
    # read from): unregistering works all the same, and the view stays whole.
    root = next(ROOTS)
    given = SOURCES[source](resource_file)
    oxa_.register_resource(given, root)
    before = shown(root, "qrc:{root}/main.qml", app)
    before.show()
    oxa_.unregister_resource(given, root)
    gc.collect()
    assert before.root_object().badge.word == "from the sibling"
    view = oxa_.QQuickView(f"qrc:{root}/Badge.qml")
    assert view.root_object() is None and "No such file" in view.errors()[0].description
    what = str(resource_file) if source == "str path" else "the data"
    with pytest.raises(ValueError) as raised:
        oxa_.unregister_resource(given, root)
    assert str(raised.value) == f"{what} is not registered at root {root}"


def test_a_file_registered_twice_needs_two_unregisters_and_a_relative_name_is_the_same_file(
        app, resource_file, monkeypatch):
    root = next(ROOTS)
    oxa_.register_resource(resource_file, root)
    oxa_.register_resource(resource_file, root)
    monkeypatch.chdir(resource_file.parent)
    oxa_.unregister_resource(resource_file.name, root)
    assert oxa_.QQuickView(f"qrc:{root}/Badge.qml").root_object() is not None
    oxa_.unregister_resource(resource_file, root)
    assert oxa_.QQuickView(f"qrc:{root}/Badge.qml").root_object() is None


def test_a_font_loads_from_the_resource_through_font_loader(app, tmp_path, registered, load):
    folder = tmp_path / "fonts"
    folder.mkdir()
    folder.joinpath("face.ttf").write_bytes(FONT.read_bytes())
    root = next(ROOTS)
    registered(rcc.build(folder, tmp_path / "fonts.rcc"), root)
    item = load(f'Text {{ property string family: font.family; font.family: loader.name; text: "Aa"\n'
                f'    FontLoader {{ id: loader; objectName: "loader"; source: "qrc:{root}/face.ttf" }} }}').root_object()
    assert (item.loader.status, item.loader.name, item.family) == (1, "DejaVu Sans", "DejaVu Sans")


@pytest.fixture
def not_rcc(tmp_path):
    path = tmp_path / "notes.txt"
    path.write_text("plain text, long enough to be looked at as a header")
    return path


def truncated(resource_file):
    """The first bytes of a real resource file: its header names offsets past their end."""
    return resource_file.read_bytes()[:40]


def damaged():
    """A header a resource file could have, over a tree whose root lists a child far outside."""
    header = b"qres" + struct.pack(">IIII", 1, 20, 0, 0)  # version 1; tree, data, names
    return header + struct.pack(">IHII", 0, 0x02, 1, 0x0FFFFFFF) + b"\0" * 8


ERRORS = [
    # (what is given, root, error, message; {path} is the file given)
    ("missing", "/", FileNotFoundError, "[Errno 2] No such file or directory: '{path}'"),
    ("folder", "/", IsADirectoryError, "[Errno 21] Is a directory: '{path}'"),
    ("not rcc", "/", ValueError, "{path} is not a Qt resource file (.rcc)"),
    ("text bytes", "/", ValueError, "the data is not a Qt resource file (.rcc)"),
    ("truncated bytes", "/", ValueError, "the data is not a Qt resource file (.rcc)"),
    ("damaged bytes", "/", ValueError, "the data is not a Qt resource file (.rcc)"),
    ("damaged file", "/", ValueError, "{path} is not a Qt resource file (.rcc)"),
    ("rcc", "relative", ValueError, "root must start with '/'"),
    ("rcc", "", ValueError, "root must start with '/'"),
    ("number", "/", TypeError, "source must be a path (str or os.PathLike) or bytes, not int"),
]


@pytest.mark.parametrize(("given", "root", "error", "message"), ERRORS)
@pytest.mark.parametrize("call", [oxa_.register_resource, oxa_.unregister_resource])
def test_errors(app, tmp_path, resource_file, not_rcc, call, given, root, error, message):
    sources = {"missing": tmp_path / "nowhere.rcc", "folder": tmp_path, "not rcc": not_rcc,
               "text bytes": b"qres? no", "truncated bytes": truncated(resource_file), "rcc": resource_file,
               "number": 42, "damaged bytes": damaged(), "damaged file": tmp_path / "damaged.rcc"}
    sources["damaged file"].write_bytes(damaged())
    source = sources[given]
    if call is oxa_.unregister_resource and error is not TypeError and root == "/":
        # Nothing of these was registered: unregistering says so.
        what = "the data" if isinstance(source, bytes) else str(source)
        error, message = ValueError, f"{what} is not registered at root /"
    with pytest.raises(error) as raised:
        call(source, root)
    assert str(raised.value) == message.format(path=source)
