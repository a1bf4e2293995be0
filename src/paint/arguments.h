// The argument forms of the painting bindings. Each is accepted by a test that never
// raises (so that overload matching can move on), then read with its value's reader,
// whose errors propagate.
#pragma once

#include "convert/color.h"
#include "convert/geometry.h"
#include "convert/image.h"

#include <pybind11/pybind11.h>

#include <QColor>
#include <QImage>
#include <QPolygonF>
#include <QRectF>
#include <QTransform>

#include <stdexcept>
#include <string>

namespace oxa {

struct RectArg {
    QRectF value;
};
struct PointArg {
    QPointF value;
};
struct PointsArg {
    QPolygonF value;
};
struct ImageArg {
    QImage value;
};
struct ColorArg {
    QColor value;
};
struct MatrixArg {
    QTransform value;
};

// None where a pen, a brush or a style is required: a null reference, refused before
// anything changes.
template <typename T> T &required(T *value, const char *what) {
    if (!value) throw std::runtime_error(std::string("None is not a ") + what);
    return *value;
}

inline bool isSequenceOf(PyObject *object, Py_ssize_t length) {
    if (!PySequence_Check(object)) return false;
    const Py_ssize_t size = PySequence_Size(object);
    if (size < 0) PyErr_Clear();
    return size == length;
}

} // namespace oxa

namespace pybind11::detail {

#define OXA_ARGUMENT_CASTER(Type, Name, Test, Read)                                                \
    template <> struct type_caster<oxa::Type> {                                                    \
        PYBIND11_TYPE_CASTER(oxa::Type, const_name(Name));                                         \
        bool load(handle source, bool) {                                                           \
            if (!(Test)) return false;                                                             \
            value.value = Read;                                                                    \
            return true;                                                                           \
        }                                                                                          \
    };

OXA_ARGUMENT_CASTER(RectArg, "rect", oxa::isSequenceOf(source.ptr(), 4), oxa::readRectF(source))
OXA_ARGUMENT_CASTER(PointArg, "point", oxa::isSequenceOf(source.ptr(), 2), oxa::readPointF(source))
OXA_ARGUMENT_CASTER(PointsArg, "points", oxa::matchesArrayShape(source, {-1, 2}),
                    QPolygonF(oxa::readPointFList(source)))
OXA_ARGUMENT_CASTER(ImageArg, "image", oxa::isImageLike(source), oxa::arrayToImage(source))
// Bytes are a sequence of small numbers, but never a color.
OXA_ARGUMENT_CASTER(ColorArg, "color", !PyBytes_Check(source.ptr()) && oxa::isColorLike(source),
                    oxa::readColor(source))
OXA_ARGUMENT_CASTER(MatrixArg, "matrix", oxa::matchesArrayShape(source, {3, 3}),
                    oxa::readTransform(source))

#undef OXA_ARGUMENT_CASTER

} // namespace pybind11::detail
