// "QQuickItem": a Qt Quick item; its item tree (visual children in stacking order, the parent
// item and the window) and the mapping of points and rectangles between items and the scene.
#include "app/refs.h"
#include "app/window.h"
#include "bind/register.h"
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

// None stands for the scene and gives nullptr. A non-item raises TypeError, so callers get nullptr
// only for None.
QQuickItem *itemOf(py::handle object) {
    if (object.is_none()) return nullptr; // the scene
    if (!py::isinstance<ItemRef>(object)) throw py::type_error("expected a QQuickItem or None");
    return object.cast<ItemRef &>().object();
}

// The visual children as they are painted, bottom first: by z, and in the order they were
// added for equal z.
QList<QQuickItem *> stackingOrder(QQuickItem *item) {
    // childItems() lists the children in the order they were added.
    QList<QQuickItem *> children = item->childItems();
    // A stable sort keeps that order for equal z. For children A (z 0), B (z 1) and C (z 0), the
    // result is A, C, B.
    std::stable_sort(children.begin(), children.end(),
                     [](QQuickItem *a, QQuickItem *b) { return a->z() < b->z(); });
    return children;
}

py::list childItems(ItemRef &self) {
    py::list result;
    for (QQuickItem *child : stackingOrder(self.object()))
        result.append(wrapObject(child, typeid(QQuickItem)));
    return result;
}

// Walks depth first in stacking order, appending each child before its own descendants. A child
// that does not match the class name is still descended into, so its matching descendants are
// kept. Passing "QQuickItem" matches every item.
void collectItems(QQuickItem *item, const std::optional<std::string> &className, py::list &into) {
    for (QQuickItem *child : stackingOrder(item)) {
        if (!className || child->inherits(className->c_str()))
            into.append(wrapObject(child, typeid(QQuickItem)));
        collectItems(child, className, into);
    }
}

// A point or rectangle mapped by one of the item's mapping functions.
template <typename Arg, typename Trait,
          typename Trait::Type (QQuickItem::*Map)(const typename Trait::Type &) const>
py::object mapped(ItemRef &self, const Arg &value) {
    // Calls the chosen member function on the item through the member pointer, then converts the
    // Qt result with Trait::write. For example, map_rect_to_scene uses RectArg, RectFType and
    // mapRectToScene.
    return Trait::write((self.object()->*Map)(value.value));
}

// A point mapped to or from another item, or the scene for None.
template <QPointF (QQuickItem::*Between)(const QQuickItem *, const QPointF &) const,
          QPointF (QQuickItem::*Scene)(const QPointF &) const>
py::object mappedBetween(ItemRef &self, py::handle other, const PointArg &point) {
    // A null target means the scene, so the scene function runs instead. map_to_item(None, p)
    // therefore gives the same result as map_to_scene(p).
    QQuickItem *target = itemOf(other);
    QQuickItem *item = self.object();
    return PointFType::write(target ? (item->*Between)(target, point.value)
                                    : (item->*Scene)(point.value));
}

} // namespace

void registerQQuickItem(py::module_ &module) {
    py::class_<ItemRef, ObjectRef> item(module, "QQuickItem");
    registerWrapperClass<QQuickItem, ItemRef>(item);
    // newGuiObject makes the item; the Python wrapper owns it.
    defineOwningInit<ItemRef>(item, &newGuiObject<ItemRef, QQuickItem>,
                              py::doc("A new item without parent or window, owned by Python."));
    item.def_static(
            "cast",
            [](py::handle object) -> py::object {
                if (object.is_none()) return py::none();
                // Anything that is not a Qt object wrapper gives nullptr. qobject_cast returns
                // nullptr for that, so it ends in the same TypeError as a non-item.
                QObject *qobject =
                    py::isinstance<ObjectRef>(object) ? object.cast<ObjectRef &>().get() : nullptr;
                auto *quick = qobject_cast<QQuickItem *>(qobject);
                if (!quick) {
                    throw py::type_error(std::string("not a Qt Quick item: ") +
                                         py::repr(object).cast<std::string>());
                }
                // The same Qt object is wrapped again under the QQuickItem class, so item methods
                // become available on it.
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
                // Starts below self, so the item itself is never in the result.
                collectItems(self.object(), className, result);
                return result;
            },
            py::arg("class_name") = py::none(),
            "descendant_items(class_name=None): every visual descendant, depth first in stacking "
            "order, delegates included; only those inheriting the named Qt class if given.")
        .def(
            "parent_item",
            [](ItemRef &self) {
                // The parent is wrapped as QQuickItem, whatever its QML type.
                return wrapObject(self.object()->parentItem(), typeid(QQuickItem));
            },
            "The visual parent (a view's root sits in the window's content item; None above it).")
        .def(
            "set_parent_item",
            [](ItemRef &self, py::handle parent) {
                QQuickItem *item = self.object();
                QQuickItem *visualParent = itemOf(parent);
                if (!parent.is_none() && !visualParent)
                    throw py::type_error("the visual parent of an item is an item");
                // Qt appends the item to the end of the new parent's children. Among siblings of
                // equal z it therefore comes last in child_items, which means it is painted on
                // top.
                item->setParentItem(visualParent);
            },
            py::arg("parent"),
            "Shows the item in parent (None: in no item); its owner stays what it was.")
        .def(
            "window",
            [](ItemRef &self) { return wrapObject(self.object()->window(), typeid(QQuickWindow)); },
            "The window that shows the item (None when it is in none).")
        .def("map_to_scene", &mapped<PointArg, PointFType, &QQuickItem::mapToScene>,
             py::arg("point"), "The item's point [x, y] in scene coordinates.")
        .def("map_from_scene", &mapped<PointArg, PointFType, &QQuickItem::mapFromScene>,
             py::arg("point"), "A scene point [x, y] in the item's coordinates.")
        .def("map_to_item", &mappedBetween<&QQuickItem::mapToItem, &QQuickItem::mapToScene>,
             py::arg("item"), py::arg("point"),
             "The item's point [x, y] in the other item's coordinates (None: the scene's).")
        .def("map_from_item", &mappedBetween<&QQuickItem::mapFromItem, &QQuickItem::mapFromScene>,
             py::arg("item"), py::arg("point"),
             "The other item's point [x, y] (None: a scene point) in this item's coordinates.")
        .def("map_rect_to_scene", &mapped<RectArg, RectFType, &QQuickItem::mapRectToScene>,
             py::arg("rect"), "The item's rectangle [x, y, width, height] in scene coordinates.")
        .def("map_rect_from_scene", &mapped<RectArg, RectFType, &QQuickItem::mapRectFromScene>,
             py::arg("rect"), "A scene rectangle [x, y, width, height] in the item's coordinates.");
}

} // namespace oxa
