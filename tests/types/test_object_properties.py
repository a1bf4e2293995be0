"""Properties that hold objects: object, list, default and grouped properties, subclasses where
their base is asked for, attached properties, and an instance made in Python shown to QML as
a context property."""
import pytest

import oxa_
from support import run_script

URI = "TypesObjects"


@oxa_.qml_type(URI, 1, 0)
class Part(oxa_.Object):
    name = oxa_.Property(str)


@oxa_.qml_type(URI, 1, 0)
class Wheel(Part):
    radius = oxa_.Property(int, 10)


class Spec(oxa_.Object):
    """The group of Car.spec: made by the car, never by QML."""
    size = oxa_.Property(int)
    colour = oxa_.Property(oxa_.QColor)


class Tagging(oxa_.Object):
    label = oxa_.Property(str)
    level = oxa_.Property(int)


@oxa_.qml_type(URI, 1, 0, attached=Tagging)
class Tags(oxa_.Object):
    pass


@oxa_.qml_type(URI, 1, 0)
class Tile(oxa_.Item):
    pass


@oxa_.qml_type(URI, 1, 0)
class Panel(oxa_.Item):
    tiles = oxa_.Property(list[Tile])


@oxa_.qml_type(URI, 1, 0)
@oxa_.class_info(DefaultProperty="parts")
class Car(oxa_.Object):
    parts = oxa_.Property(list[Part])
    main = oxa_.Property(Part)
    spec = oxa_.Property(Spec, constant=True)
    honked = oxa_.Signal(times=int)

    def __init__(self, parent=None):
        super().__init__(parent)
        self.spec = Spec(parent=self)

    @oxa_.slot
    def describe(self, part: Part) -> str:
        return f"{type(part).__name__} {part.name}"


CAR = """Item {
    property int partChanges: 0
    property int mainChanges: 0
    property int specSize: c.spec.size
    property string mainName: c.main ? c.main.name : ""
    Car { id: c
        main: Wheel { name: "front"; radius: 12 }
        spec { colour: "green" }
        spec.size: 8
        onPartsChanged: partChanges++
        onMainChanged: mainChanges++
        Part { name: "door" }
        Wheel { name: "spare" }
        Part { name: "roof" }
    }
    Panel { id: panel; tiles: [Tile { objectName: "t1" }, Tile { objectName: "t2" }] }
    Component { id: maker; Part { } }
    Item { id: stranger }
}"""


@pytest.fixture
def root(document):
    return document(URI, CAR).root_object()


def test_objects_written_inside_fill_the_default_list_property_in_order(root):
    car = root.run("c")
    assert [(type(part), part.name) for part in car.parts] == [(Part, "door"), (Wheel, "spare"), (Part, "roof")]
    assert root.run("[c.parts.length, c.parts[1].radius, c.describe(c.parts[1])]") == [3, 10, "Wheel spare"]


def test_an_object_property_takes_a_subclass_and_refuses_other_classes(root):
    car = root.run("c")
    assert type(car.main) is Wheel and car.main.radius == 12 and root.mainName == "front"
    assert root.run("c.main = stranger") == "thrown Cannot assign QObject* to Part*"
    with pytest.raises(TypeError, match=r"^expected Part or None, got oxa_\.QObject$"):
        car.main = root.run("stranger")
    assert car.main.name == "front" and root.mainChanges == 0
    replacement = Part()
    replacement.name = "rear"
    car.main = replacement
    assert (root.mainName, root.mainChanges) == ("rear", 1)
    car.main = None
    assert (car.main, root.mainName, root.mainChanges) == (None, "", 2)


def test_a_grouped_property_sets_the_object_the_class_made(root):
    car = root.run("c")
    assert car.spec.parent is car
    assert (car.spec.size, list(car.spec.colour)) == (8, [0, 128 / 255, 0, 1])
    car.spec.size = 9
    assert root.specSize == 9


def test_qml_changes_a_list_property_and_python_sees_it(root):
    car = root.run("c")
    assert root.run("c.parts.push(maker.createObject(c, {name: 'boot'})); c.parts.length") == 4
    assert [part.name for part in car.parts] == ["door", "spare", "roof", "boot"] and root.partChanges == 1
    assert root.run("c.parts = [c.parts[3], c.parts[0]]; c.parts.length") == 2
    assert [part.name for part in car.parts] == ["boot", "door"]
    assert root.run("c.parts = []; c.parts.length") == 0
    assert car.parts == [] and root.partChanges > 1


def test_python_replaces_a_list_property_and_checks_every_object(root):
    car = root.run("c")
    changes = root.partChanges
    extra = Wheel()
    extra.name = "extra"
    car.parts = car.parts[:1] + [extra]
    assert root.run("[c.parts.length, c.parts[1].name, c.parts[1].radius]") == [2, "extra", 10]
    assert root.partChanges == changes + 1
    with pytest.raises(TypeError, match=r"^expected Part or None, got Tile$"):
        car.parts = [extra, Tile()]
    assert [part.name for part in car.parts] == ["door", "extra"]


def test_items_in_a_list_of_an_item_are_shown_in_it(root):
    panel = root.run("panel")
    assert [(tile.objectName, tile.parent_item() is panel) for tile in panel.tiles] == [("t1", True), ("t2", True)]
    made = [Tile(), Tile()]
    panel.tiles = made
    assert [tile.parent_item() is panel for tile in panel.tiles] == [True, True]
    assert panel.tiles == made


def test_an_item_class_makes_its_group_object_with_itself_as_parent():
    printed = run_script("""
        class Spec(oxa_.Object):
            size = oxa_.Property(int)

        class Gauge(oxa_.Item):
            spec = oxa_.Property(Spec, constant=True)

            def __init__(self, parent=None):
                super().__init__(parent)
                self.spec = Spec(parent=self)

        app = oxa_.QGuiApplication([])
        gauge = Gauge()
        print(gauge.spec.parent is gauge)
    """)
    assert printed == "True\n"


def test_attached_properties_are_set_in_qml_and_read_in_python(document):
    root = document(URI, """Item {
        property int seen: Tags.level
        Tags.level: 2
        Tags.label: "root"
        Part { id: tagged; Tags.label: "part" }
        Part { id: untagged }
    }""").root_object()
    assert root.seen == 2
    attached = oxa_.qml_attached_properties_object(Tags, root)
    assert type(attached) is Tagging and (attached.label, attached.level) == ("root", 2)
    assert oxa_.qml_attached_properties_object(Tags, root.run("tagged"), create=False).label == "part"
    assert oxa_.qml_attached_properties_object(Tags, root.run("untagged"), create=False) is None
    made = oxa_.qml_attached_properties_object(Tags, root.run("untagged"))
    assert type(made) is Tagging and made.label == ""
    assert oxa_.qml_attached_properties_object(Tags, root.run("untagged"), create=False) is made
    attached.level = 5
    assert root.seen == 5
    with pytest.raises(ValueError, match="^Car has no attached properties$"):
        oxa_.qml_attached_properties_object(Car, root)


def test_an_instance_made_in_python_binds_and_signals_as_a_context_property(document):
    backend = Car()  # owned by Python
    wheel = Wheel()
    wheel.name = "python"
    backend.main = wheel
    root = document(URI, """Item {
        property string mainName: backend.main ? backend.main.name : ""
        property int specSize: backend.spec.size
        property var honks: []
        Connections { target: backend; function onHonked(times) { honks.push(times) } }
    }""", context={"backend": backend}).root_object()
    assert (root.mainName, root.specSize, root.run("backend.describe(backend.main)")) == ("python", 0, "Wheel python")
    wheel.name = "renamed"
    backend.spec.size = 3
    assert (root.mainName, root.specSize) == ("renamed", 3)
    backend.honked(2)
    backend.honked.emit(3)
    assert root.honks == [2, 3]
    root.run("backend.spec.size = 11")
    assert backend.spec.size == 11


def test_a_property_of_a_qt_class_takes_only_that_class_from_qml(tmp_path):
    printed = run_script(f"""
        class Holder(oxa_.Object):  # declared before any engine, as a module does at import
            item = oxa_.Property(oxa_.QQuickItem)

        oxa_.qml_type("{URI}Early", 1, 0)(Holder)
        app = oxa_.QGuiApplication([])
        path = {str(tmp_path / "holder.qml")!r}
        open(path, "w").write("import QtQuick 2.15\\nimport {URI}Early 1.0\\n"
                              "Item {{ property var holder: Holder {{ }}\\n Timer {{ id: timer }}\\n"
                              "function put() {{ try {{ holder.item = timer }} catch (e) {{ return e.message }} }} }}")
        view = oxa_.QQuickView(path)
        print(view.root_object().put(), view.root_object().holder.item)
    """)
    assert printed == "Cannot assign QObject* to QQuickItem* None\n"
