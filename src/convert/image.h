// Images cross as uint8 arrays, always by copy: (h, w) grey, (h, w, 3) RGB and (h, w, 4)
// 32-bit pixels as they lie in memory (blue, green, red, alpha on little-endian machines).
#pragma once

#include "convert/value_type.h"

#include <pybind11/pybind11.h>

#include <QImage>

namespace oxa {

namespace py = pybind11;

// A new uint8 array of the image's pixels, None for a null image. Other formats than
// (A)RGB32, RGBX/RGBA8888, RGB888 and Grayscale8 raise ValueError.
py::object imageToArray(const QImage &image);
// A new image from any array-like numpy can make into a 2- or 3-D uint8 array.
QImage arrayToImage(py::handle object);
// Whether numpy sees the object as a numeric (h, w), (h, w, 1), (h, w, 3) or (h, w, 4) array.
bool isImageLike(py::handle object);

// An image array; a carried object converts when numpy sees an image's shape in it.
struct ImageType : FunctionsType<ImageType, QImage, isImageLike, arrayToImage, imageToArray> {
    static constexpr const char *constructor = "QImage";
    static TypeWords words() {
        return {"", "image arrays: (h, w), (h, w, 3) RGB, (h, w, 4) BGRA", "uint8 array, same channels",
                "an array-like of an image's shape", "ValueError: Unsupported image format",
                "_ImageLike"};
    }
};

} // namespace oxa
