// Walking Qt Quick's item tree from Python: visual children in stacking order, the parent
// item and the window, mapping points and rectangles between items and the scene; and every
// descendant of any object, whatever its name.
#include "app/refs.h"
#include "app/register.h"
#include "convert/casters.h"
#include "convert/geometry.h"
#include "paint/arguments.h"

#include <pybind11/stl.h>

#include <QQuickWindow>

#include <algorithm>
#include <optional>
#include <string>

namespace oxa {

namespace {

// Reads the item argument of map_to_item and map_from_item: None stands for the scene, and
// anything that does not wrap a QQuickItem is a TypeError.
QQuickItem *itemOf(py::handle object) {
    if (object.is_none()) return nullptr; // the scene
    if (!py::isinstance<ItemRef>(object)) throw py::type_error("expected a QQuickItem or None");
    return object.cast<ItemRef &>().object();
}

// The visual children as they are painted, bottom first: by z, and in the order they were
// added for equal z.
QList<QQuickItem *> stackingOrder(QQuickItem *item) {
    QList<QQuickItem *> children = item->childItems();
    // stable_sort keeps childItems' order among equal z, so children A (z 1), B (z 0), C (z 1)
    // come out as B, A, C.
    std::stable_sort(children.begin(), children.end(),
                     [](QQuickItem *a, QQuickItem *b) { return a->z() < b->z(); });
    return children;
}

// The list is built fresh on each call, so it does not follow later changes to the tree.
py::list childItems(ItemRef &self) {
    py::list result;
    for (QQuickItem *child : stackingOrder(self.object()))
        result.append(wrapObject(child, typeid(QQuickItem)));
    return result;
}

// Appends descendants depth first, each child before its own children and siblings in stacking
// order. The filter decides only what is appended, so the walk still goes below a child that fails
// it.
void collectItems(QQuickItem *item, const std::optional<std::string> &className, py::list &into) {
    for (QQuickItem *child : stackingOrder(item)) {
        // inherits() compares Qt meta-object class names, so className must be a Qt class name
        // such as QQuickText, not a Python class name.
        if (!className || child->inherits(className->c_str()))
            into.append(wrapObject(child, typeid(QQuickItem)));
        collectItems(child, className, into);
    }
}

py::list findAllChildren(ObjectRef &self, const std::optional<std::string> &className) {
    // An empty name matches every object whatever its objectName, and FindChildrenRecursively
    // walks the whole QObject tree, not just the visual items.
    const auto children =
        self.get()->findChildren<QObject *>(QString(), Qt::FindChildrenRecursively);
    py::list result;
    for (QObject *child : children) {
        if (className && !child->inherits(className->c_str())) continue;
        result.append(wrapObject(child));
    }
    return result;
}

} // namespace

void registerItemTree(py::module_ &module) {
    // Both class objects are looked up on the module, so QObject and QQuickItem must already be
    // registered there before this runs, or the lookup raises.
    auto object = py::reinterpret_borrow<py::class_<ObjectRef>>(module.attr("QObject"));
    object.def("find_all_children", &findAllChildren, py::arg("class_name") = py::none(),
               "find_all_children(class_name=None): every descendant, depth first, whatever its "
               "name; only those inheriting the named Qt class (\"QQuickText\") if given.");

    auto item = py::reinterpret_borrow<py::class_<ItemRef, ObjectRef>>(module.attr("QQuickItem"));
    item.def_static(
            "cast",
            [](py::handle object) -> py::object {
                if (object.is_none()) return py::none();
                // Any QObject wrapper is accepted here. qobject_cast then succeeds only for a real
                // QQuickItem or a subclass of it, so a plain QObject, a foreign object or a null
                // object ends in the TypeError.
                QObject *qobject =
                    py::isinstance<ObjectRef>(object) ? object.cast<ObjectRef &>().get() : nullptr;
                auto *quick = qobject_cast<QQuickItem *>(qobject);
                if (!quick) {
                    throw py::type_error(std::string("not a Qt Quick item: ") +
                                         py::repr(object).cast<std::string>());
                }
                return wrapObject(quick, typeid(QQuickItem));
            },
            py::arg("object"),
            "QQuickItem.cast(object): the same Qt object as a QQuickItem, for items that "
            "attribute lookup gives as QObject (every QML item but a view's root).")
        .def("child_items", &childItems,
             "The visual children, in stacking order (bottom first), delegates included.")
        .def(
            "descendant_items",
            [](ItemRef &self, const std::optional<std::string> &className) {
                py::list result;
                collectItems(self.object(), className, result);
                return result;
            },
            py::arg("class_name") = py::none(),
            "descendant_items(class_name=None): every visual descendant, depth first in stacking "
            "order, delegates included; only those inheriting the named Qt class if given.")
        .def(
            "parent_item",
            [](ItemRef &self) {
                return wrapObject(self.object()->parentItem(), typeid(QQuickItem));
            },
            "The visual parent (a view's root sits in the window's content item; None above it).")
        .def(
            "window",
            [](ItemRef &self) { return wrapObject(self.object()->window(), typeid(QQuickWindow)); },
            "The window that shows the item (None when it is in none).")
        .def(
            "map_to_scene",
            [](ItemRef &self, const PointArg &point) {
                return PointFType::write(self.object()->mapToScene(point.value));
            },
            py::arg("point"), "The item's point [x, y] in scene coordinates.")
        .def(
            "map_from_scene",
            [](ItemRef &self, const PointArg &point) {
                return PointFType::write(self.object()->mapFromScene(point.value));
            },
            py::arg("point"), "A scene point [x, y] in the item's coordinates.")
        .def(
            "map_to_item",
            [](ItemRef &self, py::handle other, const PointArg &point) {
                // itemOf gives null for None, which selects the scene branch: map_to_item(None,
                // [1, 2]) gives the same result as map_to_scene([1, 2]).
                QQuickItem *target = itemOf(other);
                QQuickItem *item = self.object();
                return PointFType::write(target ? item->mapToItem(target, point.value)
                                            : item->mapToScene(point.value));
            },
            py::arg("item"), py::arg("point"),
            "The item's point [x, y] in the other item's coordinates (None: the scene's).")
        .def(
            "map_from_item",
            [](ItemRef &self, py::handle other, const PointArg &point) {
                // The same null-for-scene rule applies here: map_from_item(None, p) equals
                // map_from_scene(p).
                QQuickItem *source = itemOf(other);
                QQuickItem *item = self.object();
                return PointFType::write(source ? item->mapFromItem(source, point.value)
                                            : item->mapFromScene(point.value));
            },
            py::arg("item"), py::arg("point"),
            "The other item's point [x, y] (None: a scene point) in this item's coordinates.")
        .def(
            "map_rect_to_scene",
            [](ItemRef &self, const RectArg &rect) {
                // For a rotated or otherwise transformed item, the result is the bounding box of
                // the mapped corners, so it can be larger than the input rectangle.
                return RectFType::write(self.object()->mapRectToScene(rect.value));
            },
            py::arg("rect"), "The item's rectangle [x, y, width, height] in scene coordinates.")
        .def(
            "map_rect_from_scene",
            [](ItemRef &self, const RectArg &rect) {
                // The same bounding-box rule applies when mapping from the scene into the item.
                return RectFType::write(self.object()->mapRectFromScene(rect.value));
            },
            py::arg("rect"), "A scene rectangle [x, y, width, height] in the item's coordinates.");
}

} // namespace oxa
