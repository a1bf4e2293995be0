// "CanvasView": painted by a Python callable, called with a QPainter on every repaint.
#pragma once

#include "convert/holder.h"
#include "runtime/gil.h"

#include <QQuickPaintedItem>

class CanvasItem : public QQuickPaintedItem {
    Q_OBJECT
    // The property's type is the meta-type "py::object"; the code moc makes of it is compiled
    // in canvas_item.cpp, where that name is defined.
    Q_PROPERTY(py::object painter READ painter WRITE setPainter NOTIFY callbackChanged)

public:
    // The item's QML "antialiasing" property (off unless set) also antialiases the painter's
    // drawing, as it does the edges of other items: QQuickPaintedItem keeps a setting of its
    // own, which follows it here.
    explicit CanvasItem(QQuickItem *parent = nullptr) : QQuickPaintedItem(parent) {
        connect(this, &QQuickItem::antialiasingChanged, this,
                [this](bool on) { QQuickPaintedItem::setAntialiasing(on); });
    }

    // The stored callable, read with the interpreter lock held to the end of the statement
    // that reads it (Qt's property code copies it into place there, on whatever thread).
    struct LockedObject {
        explicit LockedObject(const oxa::ObjectHolder &holder)
            : object(lock ? holder.object() : pybind11::object()) {}
        operator pybind11::object() && { return std::move(object); }
        oxa::GilGuard lock;
        pybind11::object object;
    };
    LockedObject painter() const { return LockedObject(painter_); }
    // Refuses (ValueError "Object not callable") anything but a callable, keeping the old one.
    void setPainter(const pybind11::object &painter);
    void paint(QPainter *painter) override;

Q_SIGNALS:
    void callbackChanged();

private:
    oxa::ObjectHolder painter_;
};

namespace oxa {
void registerCanvasView();
}
