// Pens, brushes and the painter handed to Python painting callables.
//
// A painter exists only during its paint pass. The Python painter, and every pen or brush
// read from it, share one PaintPass; when the pass ends it is closed, and any later use of
// those objects raises RuntimeError instead of touching a painter that is gone.
#pragma once

#include "convert/color.h"
#include "paint/arguments.h"

#include <pybind11/pybind11.h>

#include <QBrush>
#include <QPainter>
#include <QPen>
#include <QSizeF>

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace oxa {

namespace py = pybind11;

// Marks, on this thread, the extent of a paint pass that calls Python. What would render
// again from inside it (grabbing the window, running the event loop) raises instead of
// waiting for the frame under way.
class PaintingScope {
public:
    PaintingScope() noexcept { ++depth(); }
    ~PaintingScope() { --depth(); }
    PaintingScope(const PaintingScope &) = delete;
    PaintingScope &operator=(const PaintingScope &) = delete;
    static bool active() noexcept { return depth() > 0; }

private:
    static int &depth() noexcept {
        thread_local int depth = 0;
        return depth;
    }
};

class PaintPass {
public:
    // size: the item's, taken while the GUI thread waits for the pass, so that a painter on
    // the render thread never reads the item itself.
    PaintPass(QPainter *painter, QSizeF size) : painter_(painter), size_(size) {}
    QPainter *painter() const;
    QSizeF size() const;
    void close() { painter_ = nullptr; }

private:
    QPainter *painter_;
    QSizeF size_;
};

// "QPainter": the painter of one paint pass.
struct PainterObject {
    std::shared_ptr<PaintPass> pass;
    QPainter *get() const { return pass->painter(); }
};

// "QPen" and "QBrush": an own value, or the current pen or brush of a painter. A change of
// a painter's pen or brush goes through the painter's setter, which is how its paint engine
// learns of it.
template <typename T, const T &(QPainter::*Current)() const, void (QPainter::*Set)(const T &)>
class StyleObject {
public:
    explicit StyleObject(T value) : own_(std::move(value)) {}
    explicit StyleObject(std::shared_ptr<PaintPass> pass) : pass_(std::move(pass)) {}
    T value() const { return pass_ ? (pass_->painter()->*Current)() : *own_; }
    template <typename Change> void change(Change &&change) {
        if (!pass_) {
            change(*own_);
            return;
        }
        QPainter *painter = pass_->painter();
        T changed = (painter->*Current)();
        change(changed);
        (painter->*Set)(changed);
    }

private:
    std::optional<T> own_;
    std::shared_ptr<PaintPass> pass_;
};

using PenObject = StyleObject<QPen, &QPainter::pen, &QPainter::setPen>;
using BrushObject = StyleObject<QBrush, &QPainter::brush, &QPainter::setBrush>;

// A new Python "QPainter" for a paint pass.
py::object wrapPainter(const std::shared_ptr<PaintPass> &pass);

// The colour and style members of a pen or a brush (style: the name of its enumeration). A
// change goes through the painter's setter when the object is a painter's current one.
template <typename Class> void defineColorAndStyle(Class &cls, const char *style) {
    using Object = typename Class::type;
    using Value = decltype(std::declval<Object>().value());
    using Style = decltype(std::declval<Value>().style());
    cls.def_property(
           "color", [](const Object &self) { return ColorType::write(self.value().color()); },
           [](Object &self, const ColorArg &color) {
               self.change([&](Value &value) { value.setColor(color.value); });
           },
           "The color as 4 fractions [r, g, b, a].")
        .def_property(
            "style", [](const Object &self) { return self.value().style(); },
            [style](Object &self, const Style *given) {
                const Style value = required(given, style);
                self.change([&](Value &changed) { changed.setStyle(value); });
            },
            (std::string("The ") + style + ".").c_str());
}

} // namespace oxa
