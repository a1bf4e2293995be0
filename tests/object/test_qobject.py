"""The QObject wrapper: lookup order, writes, children, identity and lifetime."""
import gc
import weakref

import numpy as np
import pytest

import oxa_

set_parent = oxa_.QObject.parent.fset


@pytest.fixture
def root(load):
    view = load(
        """
        Item {
            property int shared: 1
            property int plain: 5
            readonly property int fixed: 3
            property Item other: null
            signal fired()
            signal ping(int value)
            function reply() { return "method" }
            function pong() { return "pong method" }
            signal pong2()
            Item { objectName: "shared" }
            Item { objectName: "reply"
                Item { objectName: "deep" }
            }
            QtObject { objectName: "fired" }
        }
        """
    )
    return view.root_object()


class TestLookupOrder:
    def test_property_wins_over_child(self, root):
        assert root.shared == 1

    def test_child_wins_over_method_and_signal(self, root):
        assert isinstance(root.reply, oxa_.QObject)
        assert root.reply.objectName == "reply"
        assert isinstance(root.fired, oxa_.QObject)

    def test_method_and_signal(self, root):
        assert isinstance(root.pong, oxa_.types.Method)
        assert isinstance(root.ping, oxa_.types.Signal)
        assert root.pong() == "pong method"

    def test_children_are_found_at_any_depth(self, root):
        assert root.deep.objectName == "deep"

    def test_unknown_names_raise_attribute_error_with_the_name_alone(self, root):
        with pytest.raises(AttributeError) as error:
            root.no_such_thing
        assert str(error.value) == "no_such_thing"
        assert getattr(root, "missing", 42) == 42
        assert not hasattr(root, "missing")

    def test_each_read_makes_a_new_method(self, root):
        assert root.pong is not root.pong

    def test_class_members_win(self, load):
        root = load("Item { property int meta_object: 5; property int find_children: 6 }").root_object()
        assert isinstance(root.meta_object(), oxa_.QMetaObject)
        assert root.property("meta_object") == 5
        assert callable(root.find_children) and root.property("find_children") == 6


class TestWrites:
    def test_write_converts_to_the_declared_type(self, root):
        root.plain = "42"
        assert root.plain == 42
        root.plain = 7.9
        assert root.plain == 7

    def test_failed_conversion_writes_nothing(self, root):
        root.plain = 5
        with pytest.raises(ValueError, match=r"^Not a numeric type\.$"):
            root.plain = "abc"
        assert root.plain == 5

    @pytest.mark.parametrize("name", ["nothing_here", "onPlainChanged", "onFired"])
    def test_a_name_that_is_no_property_raises_with_the_name(self, root, name):
        with pytest.raises(AttributeError) as error:
            setattr(root, name, 1)  # a handler's name is no property either
        assert str(error.value) == name

    def test_object_and_list_properties_are_refused(self, root):
        with pytest.raises(AttributeError, match="^Cannot assign property of type QObject$"):
            root.other = None
        with pytest.raises(AttributeError, match="^Cannot assign property of type QQmlListProperty$"):
            root.children = []

    def test_read_only_property_is_left_alone(self, root):
        root.fixed = 10
        assert root.fixed == 3

    def test_assigning_parent_goes_through_the_property_protocol(self, app, root):
        plain = oxa_.QObject()
        with pytest.raises(AttributeError) as error:
            plain.parent = oxa_.QObject()
        assert str(error.value) == "parent"
        with pytest.raises(AttributeError, match="^Cannot assign property of type QObject$"):
            root.parent = None


class Counter(oxa_.QObject):
    def __init__(self):
        super().__init__()
        self.count = 0  # a name of its own


class Labelled(oxa_.QObject):
    plain = "class attribute"

    def __init__(self):
        super().__init__()
        self.written = []

    @property
    def label(self):
        return "label"

    @label.setter
    def label(self, value):
        self.written.append(value)


class TestPythonSubclasses:
    """Instances of Python subclasses keep Python's rules for their own names; the object's
    properties, and the members of the module's classes, stay Qt's."""

    def test_own_names_follow_python(self, app):
        counter = Counter()
        counter.count += 1
        labelled = Labelled()
        labelled.label = "new"
        labelled.plain = "instance"
        assert (counter.count, labelled.written, labelled.plain, Labelled.plain) == (
            1, ["new"], "instance", "class attribute")

    def test_properties_of_the_object_stay_qt(self, app):
        counter = Counter()
        counter.objectName = "named"
        assert counter.property("objectName") == "named" and "objectName" not in vars(counter)

    def test_members_of_the_module_classes_stay_qt(self, app):
        counter = Counter()
        with pytest.raises(AttributeError) as error:
            counter.parent = oxa_.QObject()
        assert str(error.value) == "parent" and counter.parent is None


class TestFixedMembers:
    def test_set_property_lets_qt_convert_what_it_carries(self, load):
        """An attribute write converts by the property's type; set_property hands the value
        over as it is and Qt converts it: any object to its repr() for a string, nothing but a
        bool to a bool. Two rules, on purpose."""
        root = load("Item { property string s: ''; property bool b: false }").root_object()
        with pytest.raises(TypeError):
            root.s = [1, 2]
        assert root.set_property("s", [1, 2]) is True and root.s == "[1, 2]"
        root.b = [1, 2]
        assert root.b is True
        root.b = False
        assert root.set_property("b", [1, 2]) is False and root.b is False

    def test_property_and_set_property(self, app):
        obj = oxa_.QObject()
        assert obj.set_property("objectName", "named") is True
        assert obj.property("objectName") == obj.property(b"objectName") == "named"
        assert obj.set_property("dynamic", [1, 2]) is False  # becomes a dynamic property
        assert obj.property("dynamic") == [1, 2]
        assert obj.set_property("colour", oxa_.QColor("red")) is False
        np.testing.assert_array_equal(obj.property("colour"), [1, 0, 0, 1])
        assert obj.property(None) is None
        assert obj.property("unknown") is None

    def test_find_children(self, root):
        assert [child.objectName for child in root.find_children("reply", False)] == ["reply"]
        assert root.find_children("", False) == []  # an empty name matches unnamed children only
        assert [c.objectName for c in root.find_children("deep", True)] == ["deep"]
        assert root.find_children("deep", False) == []

    def test_parent_property(self, app):
        parent, child = oxa_.QObject(), oxa_.QObject()
        set_parent(child, parent)
        assert child.parent is parent
        set_parent(child, None)
        assert child.parent is None
        with pytest.raises(TypeError):
            set_parent(child, 5)

    @pytest.mark.parametrize(
        ("call", "args"),
        [("find_children", (1, True)), ("property", (1,)), ("set_property", (1, 2)), ("__getattr__", (b"x",))],
    )
    def test_wrong_argument_types(self, app, call, args):
        with pytest.raises(TypeError):
            getattr(oxa_.QObject(), call)(*args)


class TestIdentity:
    def test_same_object_same_wrapper(self, root):
        first = root.reply
        assert root.reply is first
        assert root.find_children("reply", True)[0] is first
        assert first.parent is root

    def test_exact_registered_class_is_used(self, hooks, app):
        timer = hooks.new_timer()
        assert type(timer) is oxa_.QTimer
        holder = oxa_.QObject()
        set_parent(timer, holder)  # the holder deletes it
        assert type(holder.find_children("", False)[0]) is oxa_.QTimer
        assert holder.find_children("", False)[0] is timer

    def test_unregistered_classes_become_qobject(self, root):
        assert type(root.reply) is oxa_.QObject  # a QQuickItem subclass made by QML


class TestLifetime:
    def test_use_after_destruction_raises(self, hooks, app):
        obj = hooks.new_object()
        method = obj.deleteLater
        signal = obj.destroyed
        hooks.delete_object(obj)
        for use in [lambda: obj.objectName, lambda: obj.property("x"), lambda: obj.find_children("", True),
                    lambda: obj.meta_object(), lambda: method(), lambda: signal.connect(print),
                    lambda: setattr(obj, "objectName", "x")]:
            with pytest.raises(RuntimeError, match="^wrapped C/C\\+\\+ object of type QObject has been deleted$"):
                use()

    def test_dead_timer_names_its_class(self, hooks, app):
        timer = hooks.new_timer()
        hooks.delete_object(timer)
        with pytest.raises(RuntimeError, match="type QTimer has been deleted"):
            timer.interval

    def test_new_object_at_an_old_address_gets_a_new_wrapper(self, hooks, app):
        for _ in range(50):
            old = hooks.new_object()
            address = hooks.address(old)
            hooks.delete_object(old)
            new = hooks.new_object()
            try:
                if hooks.address(new) == address:
                    break
            finally:
                pass
            hooks.delete_object(new)
        else:
            pytest.skip("the allocator never reused an address")
        assert new is not old
        assert new.objectName == ""
        with pytest.raises(RuntimeError):
            old.objectName
        hooks.delete_object(new)

    def test_owned_object_is_deleted_with_its_wrapper(self, app):
        obj = oxa_.QObject()
        destroyed = []
        obj.destroyed.connect(lambda *args: destroyed.append(True))
        del obj
        gc.collect()
        assert destroyed == [True]

    def test_object_given_a_parent_belongs_to_it(self, app):
        parent, child = oxa_.QObject(), oxa_.QObject()
        child.objectName = "kept"
        set_parent(child, parent)
        destroyed = []
        child.destroyed.connect(lambda *args: destroyed.append(True))
        del child
        gc.collect()
        assert destroyed == [] and parent.kept.objectName == "kept"
        kept = parent.kept
        del parent  # deletes the child; its wrapper must not delete it again
        gc.collect()
        assert destroyed == [True]
        with pytest.raises(RuntimeError):
            kept.objectName
        del kept
        gc.collect()

    def test_borrowed_wrappers_never_delete(self, root):
        child = root.reply
        del child
        gc.collect()
        assert root.reply.objectName == "reply"

    def test_method_and_signal_keep_the_wrapper_alive(self, app):
        obj = oxa_.QObject()
        obj.objectName = "alive"
        ref = weakref.ref(obj)
        method = obj.deleteLater
        del obj
        gc.collect()
        assert ref() is not None
        del method
        gc.collect()
        assert ref() is None
