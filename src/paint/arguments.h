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

} // namespace oxa

namespace pybind11::detail {

// An argument form taken by its value type's own test and reader (the trait's load).
template <typename Arg, typename Trait> struct argument_caster {
    PYBIND11_TYPE_CASTER(Arg, const_name("value"));
    bool load(handle source, bool) { return Trait::load(source.ptr(), value.value); }
};

template <> struct type_caster<oxa::RectArg> : argument_caster<oxa::RectArg, oxa::RectFType> {
    static constexpr auto name = const_name("rect");
};
template <> struct type_caster<oxa::PointArg> : argument_caster<oxa::PointArg, oxa::PointFType> {
    static constexpr auto name = const_name("point");
};
template <>
struct type_caster<oxa::PointsArg> : argument_caster<oxa::PointsArg, oxa::PolygonFType> {
    static constexpr auto name = const_name("points");
};
template <> struct type_caster<oxa::ImageArg> : argument_caster<oxa::ImageArg, oxa::ImageType> {
    static constexpr auto name = const_name("image");
};
template <> struct type_caster<oxa::MatrixArg> : argument_caster<oxa::MatrixArg, oxa::TransformType> {
    static constexpr auto name = const_name("matrix");
};
// Bytes are a sequence of small numbers, but never a color.
template <> struct type_caster<oxa::ColorArg> : argument_caster<oxa::ColorArg, oxa::ColorType> {
    static constexpr auto name = const_name("color");
    bool load(handle source, bool convert) {
        return !PyBytes_Check(source.ptr()) && argument_caster::load(source, convert);
    }
};

} // namespace pybind11::detail
