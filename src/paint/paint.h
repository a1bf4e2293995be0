// Pens, brushes and the painter handed to Python painting callables.
//
// A painter exists only during its paint pass. The Python painter, and every pen or brush
// read from it, share one PaintPass; when the pass ends it is closed, and any later use of
// those objects raises RuntimeError instead of touching a painter that is gone.
#pragma once

#include <pybind11/pybind11.h>

#include <QBrush>
#include <QPainter>
#include <QPen>

#include <memory>
#include <optional>

namespace oxa {

namespace py = pybind11;

class PaintPass {
public:
    explicit PaintPass(QPainter *painter) : painter_(painter) {}
    QPainter *painter() const;
    void close() { painter_ = nullptr; }

private:
    QPainter *painter_;
};

// "QPainter": the painter of one paint pass.
struct PainterObject {
    std::shared_ptr<PaintPass> pass;
    QPainter *get() const { return pass->painter(); }
};

// "QPen" and "QBrush": an own value, or a reference to the current pen or brush of a painter.
template <typename T, const T &(QPainter::*Current)() const> class StyleObject {
public:
    explicit StyleObject(T value) : own_(std::move(value)) {}
    explicit StyleObject(std::shared_ptr<PaintPass> pass) : pass_(std::move(pass)) {}
    T &get() {
        if (pass_) return const_cast<T &>((pass_->painter()->*Current)());
        return *own_;
    }

private:
    std::optional<T> own_;
    std::shared_ptr<PaintPass> pass_;
};

using PenObject = StyleObject<QPen, &QPainter::pen>;
using BrushObject = StyleObject<QBrush, &QPainter::brush>;

// A new Python "QPainter" for a paint pass.
py::object wrapPainter(const std::shared_ptr<PaintPass> &pass);

// "PenStyle", "BrushStyle", "QBrush", "QPen", "QPainter".
void registerPaint(py::module_ &module);

} // namespace oxa
