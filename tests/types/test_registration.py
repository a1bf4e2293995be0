"""Registering classes written in Python with QML: what is refused (with the class and member
named), uncreatable types, singletons, registrations that engines made before see, and the
descriptions of what was registered (qml_types, qmltypes, describe_qml_class)."""
import re

import pytest

import oxa_
from support import run_script

URI = "TypesRegistration"


def declared(name, base=oxa_.Object, **members):
    return type(name, (base,), members)


def register(cls, uri=URI, **options):
    return lambda: oxa_.qml_type(uri, 1, 0, **options)(cls)


def slot_taking(kind):
    def method(self, x):
        pass
    method.__annotations__ = {"x": kind}
    return oxa_.slot(method)


@oxa_.qml_type(URI, 1, 0)
class Taken(oxa_.Object):
    pass


@oxa_.qml_type(URI, 1, 0)
class Used(oxa_.Object):
    pass


Used()  # in use: its members are fixed


@pytest.mark.parametrize("attempt, error, message", [
    (register(declared("Basket"), name="basket"), ValueError,
     "Basket: QML cannot use 'basket' as a type name (an identifier that starts with an upper-case letter)"),
    (register(declared("basket")), ValueError, "basket: QML cannot use 'basket' as a type name"),
    (register(declared("Shop"), uri="1Shop"), ValueError, "Shop: QML cannot import the module name '1Shop'"),
    (register(declared("Shop"), uri="Shop Front"), ValueError, "Shop: QML cannot import the module name 'Shop Front'"),
    (register(Taken), ValueError, f"Taken: {URI} 1.0 already has a type Taken"),
    (register(declared("Another"), name="Taken"), ValueError, f"Another: {URI} 1.0 already has a type Taken"),
    (register(declared("Odd", z=oxa_.Property(complex))), TypeError,
     "Odd.z: cannot declare a value of <class 'complex'>; use str, int, float"),
    (register(declared("Odd", z=oxa_.Property(set))), TypeError, "Odd.z: cannot declare a value of <class 'set'>"),
    (register(declared("Odd", sent=oxa_.Signal(x=complex))), TypeError, "Odd.sent(x): cannot declare a value of"),
    (register(declared("Odd", take=slot_taking(complex))), TypeError, "Odd.take(x): cannot declare a value of"),
    (register(declared("Odd", take=oxa_.slot(int, int)(lambda self, x: None))), TypeError,
     "Odd.take: oxa_.slot names 2 parameter types for 1 parameters"),
    (register(declared("Odd", items=oxa_.Property(list[int]))), TypeError,
     "Odd.items: a list property holds objects of one Qt class (list[SomeClass]); use list for a list of values"),
    (register(declared("Odd", items=oxa_.Property(list[Taken], [1]))), TypeError,
     "Odd.items: a list of objects takes no default, getter or setter"),
    (register(declared("Odd", Size=oxa_.Property(int))), TypeError,
     "Odd.Size: QML cannot use this name for a property (it must start with a lower-case letter)"),
    (register(declared("Odd", Sent=oxa_.Signal())), TypeError, "Odd.Sent: QML cannot use this name for a signal"),
    (register(declared("Odd", size=oxa_.Property(int, "big"))), TypeError,
     "Odd.size: the default 'big' is no int: Not a numeric type."),
    (register(declared("Odd", size=oxa_.Property(int, notify="resized"))), TypeError,
     "Odd.size: the class declares no signal resized"),
    (register(declared("Odd", size=oxa_.Property(int), sizeChanged=oxa_.Property(int))), TypeError,
     "Odd.size: its change signal sizeChanged would hide another member"),
    (register(type("Plain", (), {})), TypeError,
     "Plain: a class for QML derives from oxa_.Object, oxa_.Item or oxa_.PaintedItem"),
    (lambda: oxa_.qml_type(URI, -1, 0)(declared("Shop")), ValueError, "Shop: a version is two numbers of 0 or more"),
    (lambda: declared("Odd", z=oxa_.Property(complex))(), TypeError, "Odd.z: cannot declare a value of"),
    (lambda: oxa_.class_info(DefaultProperty="x")(Used), TypeError,
     "Used: class_info must come before the class is first used (put it below qml_type)"),
    (lambda: oxa_.qml_singleton(URI, 1, 0, "Both", instance=object(), factory=lambda engine: None), TypeError,
     "qml_singleton takes an instance or a factory, not both"),
    (lambda: oxa_.qml_singleton(URI, 1, 0, instance=object()), TypeError,
     "qml_singleton needs the name of the singleton"),
])
def test_what_qml_cannot_use_is_refused_naming_the_class_and_member(attempt, error, message):
    with pytest.raises(error, match="^" + re.escape(message)):
        attempt()


def test_a_refused_registration_leaves_nothing_behind():
    names = [entry["name"] for entry in oxa_.qml_types()]
    assert not {"Odd", "basket", "Shop", "Plain", "Another", "Both"} & set(names)
    assert names.count("Taken") == 1


def test_another_version_of_a_registered_type_is_no_duplicate(document):
    versioned = oxa_.qml_type(URI, 1, 1)(declared("Versioned", label=oxa_.Property(str, "v")))
    oxa_.qml_type(URI, 2, 0)(versioned)
    for version in ("1.1", "2.0"):
        assert document(f"{URI} {version}", "Item { Versioned { id: v } }").root_object().run("v.label") == "v"
    assert [entry["version"] for entry in oxa_.qml_types() if entry["name"] == "Versioned"] == [(1, 1), (2, 0)]


@oxa_.qml_type(URI, 1, 0, uncreatable="baskets come from the shop")
class Basket(oxa_.Object):
    total = oxa_.Property(float)


def test_an_uncreatable_type_gives_its_reason_and_still_crosses(document, failing):
    (error,) = failing(URI, "Item { Basket { } }")
    assert error.endswith(":4:8: baskets come from the shop")
    basket = Basket()
    basket.total = 2.5
    root = document(URI, "Item { property Basket held: basket\n property real total: held.total }",
                    context={"basket": basket}).root_object()
    assert root.total == 2.5 and root.held is basket
    (entry,) = [entry for entry in oxa_.qml_types() if entry["cls"] is Basket]
    assert (entry["kind"], entry["reason"]) == ("uncreatable", "baskets come from the shop")


@oxa_.qml_singleton(URI, 1, 0)
class Settings(oxa_.Object):
    level = oxa_.Property(int, 3)
    made = 0

    def __init__(self, parent=None):
        super().__init__(parent)
        Settings.made += 1


SINGLETONS = """import QtQml 2.15
import {uri} 1.0
QtObject {{
    property var settings: Settings
    property int level: Settings.level
    function bump() {{ Settings.level += 1 }}
}}
"""


@pytest.fixture
def made_by(app, tmp_path):
    """made_by(engine, source) -> the object of a new document in engine (kept until the end
    of the test)."""
    kept = []

    def make(engine, source):
        path = tmp_path / f"document{len(kept)}.qml"
        path.write_text(source)
        component = oxa_.QQmlComponent(engine, str(path))
        made = component.create()
        assert made is not None, [str(error) for error in component.errors()]
        kept.append((component, made))
        return made

    yield make
    kept.clear()


def test_a_singleton_class_has_one_instance_per_engine(made_by):
    engine, other_engine = oxa_.QQmlEngine(), oxa_.QQmlEngine()
    made = Settings.made
    first, second = made_by(engine, SINGLETONS.format(uri=URI)), made_by(engine, SINGLETONS.format(uri=URI))
    assert first.settings is second.settings and isinstance(first.settings, Settings)
    first.bump()
    assert (first.level, second.level) == (4, 4)
    first.settings.level = 10
    assert (first.level, second.level) == (10, 10)
    elsewhere = made_by(other_engine, SINGLETONS.format(uri=URI))
    assert elsewhere.settings is not first.settings and elsewhere.level == 3
    assert Settings.made == made + 2


def test_a_singleton_instance_is_that_very_object_in_every_engine(tmp_path):
    printed = run_script(f"""
        import os

        class Till(oxa_.Object):
            total = oxa_.Property(float, 1.5)

        class Register:
            currency = "EUR"

            def shout(self, text):
                return text.upper()

        till = Till()
        oxa_.qml_singleton("{URI}Instance", 1, 0, "SharedTill", instance=till)
        oxa_.qml_singleton("{URI}Instance", 1, 0, "SharedRegister", instance=Register())
        app = oxa_.QGuiApplication([])
        os.chdir({str(tmp_path)!r})
        open("singleton.qml", "w").write(
            "import QtQml 2.15\\nimport {URI}Instance 1.0\\n"
            "QtObject {{ property var till: SharedTill; property real total: SharedTill.total\\n"
            "property string shouted: SharedRegister.shout('paid') + ' ' + SharedRegister.currency }}\\n")
        made = []
        for engine in [oxa_.QQmlEngine(), oxa_.QQmlEngine()]:
            component = oxa_.QQmlComponent(engine, "singleton.qml")
            made.append((engine, component, component.create()))
        till.total = 4.25
        objects = [made_object for _, _, made_object in made]
        print([made_object.till is till for made_object in objects], [made_object.total for made_object in objects],
              objects[0].shouted)
    """)
    assert printed == "[True, True] [4.25, 4.25] PAID EUR\n"


def test_a_singleton_factory_makes_one_object_per_engine(tmp_path):
    printed = run_script(f"""
        import os

        class Till(oxa_.Object):
            total = oxa_.Property(float)

        engines = []

        def make(engine):
            engines.append(engine)
            till = Till()
            till.total = len(engines)
            return till

        oxa_.qml_singleton("{URI}Factory", 1, 0, "MadeTill", factory=make)
        app = oxa_.QGuiApplication([])
        os.chdir({str(tmp_path)!r})
        source = "import QtQml 2.15\\nimport {URI}Factory 1.0\\nQtObject {{ property var till: MadeTill }}\\n"
        open("singleton.qml", "w").write(source)
        made = []
        for engine in [oxa_.QQmlEngine(), oxa_.QQmlEngine()]:
            for _ in range(2):
                component = oxa_.QQmlComponent(engine, "singleton.qml")
                made.append((component, component.create()))
        tills = [made_object.till for _, made_object in made]
        print(len(engines), tills[0] is tills[1], tills[1] is tills[2], [till.total for till in tills])
    """)
    assert printed.split() == ["2", "True", "False", "[1.0,", "1.0,", "2.0,", "2.0]"]


def test_an_engine_made_before_a_registration_loads_later_documents_with_it(made_by):
    engine = oxa_.QQmlEngine()
    made_by(engine, "import QtQml 2.15\nQtObject { }\n")
    late = oxa_.qml_type(f"{URI}Late", 1, 0)(declared("Late", word=oxa_.Property(str, "late")))
    made = made_by(engine, f"import QtQml 2.15\nimport {URI}Late 1.0\nLate {{ }}\n")
    assert isinstance(made, late) and made.word == "late"


class Note(oxa_.Object):
    text = oxa_.Property(str)


@oxa_.qml_type(URI, 1, 0)
class Page(oxa_.Object):
    number = oxa_.Property(int)


@oxa_.qml_type(f"{URI}.Described", 1, 2, "Shelf", attached=Note)
@oxa_.class_info(DefaultProperty="pages")
class Bookshelf(oxa_.Object):
    pages = oxa_.Property(list[Page])
    label = oxa_.Property(str, read_only=True)
    note = oxa_.Property(Note, constant=True)
    ready = oxa_.Signal(count=int, names=list)

    @oxa_.slot
    def find(self, name: str, limit: int) -> Page:
        return None

    @oxa_.slot(result=None)
    def clear(self):
        pass


def test_qml_types_lists_each_registration_with_its_members():
    (entry,) = [entry for entry in oxa_.qml_types() if entry["cls"] is Bookshelf]
    assert entry == {
        "uri": f"{URI}.Described", "version": (1, 2), "name": "Shelf", "kind": "type", "cls": Bookshelf,
        "attached": Note, "members": [
            {"kind": "property", "name": "pages", "type": "list[Page]", "read_only": False, "constant": False},
            {"kind": "property", "name": "label", "type": "str", "read_only": True, "constant": False},
            {"kind": "property", "name": "note", "type": "Note", "read_only": False, "constant": True},
            {"kind": "signal", "name": "ready", "parameters": [("count", "int"), ("names", "list")]},
            {"kind": "method", "name": "find", "parameters": [("name", "str"), ("limit", "int")], "result": "Page"},
            {"kind": "method", "name": "clear", "parameters": [], "result": None},
        ]}
    assert {(entry["name"], entry["kind"]) for entry in oxa_.qml_types() if entry["uri"] == URI} >= {
        ("Taken", "type"), ("Basket", "uncreatable"), ("Settings", "singleton")}


def test_qmltypes_describes_a_module_for_the_tools():
    text = oxa_.qmltypes(f"{URI}.Described")
    assert text.startswith("import QtQuick.tooling 1.2\n")
    assert """    Component {
        name: "Bookshelf"
        defaultProperty: "pages"
        prototype: "QObject"
        exports: ["TypesRegistration.Described/Shelf 1.2"]
        exportMetaObjectRevisions: [0]
        attachedType: "Note"
        Property { name: "pages"; type: "Page"; isPointer: true; isList: true; isReadonly: true }
        Property { name: "label"; type: "QString"; isReadonly: true }
        Property { name: "note"; type: "Note"; isPointer: true; isReadonly: true }
        Signal {
            name: "ready"
            Parameter { name: "count"; type: "int" }
            Parameter { name: "names"; type: "QVariantList" }
        }
""" in text
    assert """        Method {
            name: "find"
            type: "Page"
            Parameter { name: "name"; type: "QString" }
            Parameter { name: "limit"; type: "int" }
        }
        Method {
            name: "clear"
        }
""" in text
    assert '"Taken"' not in text and '"Taken"' in oxa_.qmltypes(URI) and '"Taken"' in oxa_.qmltypes()
    assert text.count("{") == text.count("}")


def test_qmltypes_marks_uncreatable_types_and_singletons():
    text = oxa_.qmltypes(URI)
    basket = text[text.index('name: "Basket"'):]
    assert basket[:basket.index("    }\n")].count("isCreatable: false") == 1
    settings = text[text.index('name: "Settings"'):]
    assert "isSingleton: true" in settings[:settings.index("    }\n")]


def test_qmltypes_of_a_module_describes_the_unregistered_classes_it_names():
    assert 'Component {\n        name: "Note"' in oxa_.qmltypes()
    text = oxa_.qmltypes(f"{URI}.Described")
    assert 'attachedType: "Note"' in text and 'Component {\n        name: "Note"' in text


def test_describe_qml_class_and_the_declarations_repr():
    assert oxa_.describe_qml_class(Bookshelf) == """<class for QML Bookshelf (Bookshelf, a QObject)
  property list[Page] pages
  property str label (read-only)
  property Note note (constant)
  signal ready(count: int, names: list)
  method find(name: str, limit: int) -> Page
  method clear()>"""
    subclass = declared("Thin", Page, depth=oxa_.Property(float))
    assert oxa_.describe_qml_class(subclass) == """<class for QML Thin (Thin, a QObject through Page)
  property int number
  property float depth>"""
    # A registered class's repr is its description; the module's own bases and classes not
    # made known to Qt yet look as any class does.
    assert repr(Bookshelf) == oxa_.describe_qml_class(Bookshelf)
    assert repr(oxa_.Item) == "<class 'oxa_.Item'>"
    assert repr(declared("Unused")) == f"<class '{__name__}.Unused'>"
    assert repr(Bookshelf.label) == "oxa_.Property(<class 'str'>, read_only=True) label"
    assert repr(Bookshelf.ready) == "oxa_.Signal(count=<class 'int'>, names=<class 'list'>) ready"
    assert repr(Bookshelf.pages) == f"oxa_.Property(list[{__name__}.Page]) pages"
    assert (Bookshelf.label.name, Bookshelf.label.type) == ("label", str)
