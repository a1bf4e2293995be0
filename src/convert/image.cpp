#include "convert/image.h"

#include "convert/geometry.h"
#include "convert/numpy.h"

#include <cstring>
#include <new>
#include <stdexcept>
#include <string>

namespace oxa {

py::object imageToArray(const QImage &image) {
    int channels;
    switch (image.format()) {
    case QImage::Format_Invalid: return py::none();
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_RGBX8888:
    case QImage::Format_RGBA8888: channels = 4; break;
    case QImage::Format_RGB888: channels = 3; break;
    case QImage::Format_Grayscale8: channels = 1; break;
    default: throw std::invalid_argument("Unsupported image format: " + std::to_string(int(image.format())));
    }
    const int width = image.width();
    const int height = image.height();
    py::object array = channels == 1 ? newArray(NPY_UBYTE, {height, width})
                                     : newArray(NPY_UBYTE, {height, width, channels});
    auto *a = reinterpret_cast<PyArrayObject *>(array.ptr());
    char *data = PyArray_BYTES(a);
    const npy_intp stride = PyArray_STRIDE(a, 0);
    const size_t rowBytes = size_t(width) * size_t(channels);
    for (int y = 0; y < height; ++y) std::memcpy(data + y * stride, image.constScanLine(y), rowBytes);
    return array;
}

QImage arrayToImage(py::handle object) {
    py::object array = requireArray(object, NPY_UBYTE, 2, 3);
    auto *a = reinterpret_cast<PyArrayObject *>(array.ptr());
    const int depth = PyArray_NDIM(a);
    const npy_intp channels = depth == 2 ? 1 : PyArray_DIM(a, 2);
    QImage::Format format;
    switch (channels) {
    case 1: format = QImage::Format_Grayscale8; break;
    case 3: format = QImage::Format_RGB888; break;
    case 4: format = QImage::Format_ARGB32; break;
    default: throw std::invalid_argument("Unsupported image format");
    }
    const npy_intp height = PyArray_DIM(a, 0);
    const npy_intp width = PyArray_DIM(a, 1);
    if (width > std::numeric_limits<int>::max() || height > std::numeric_limits<int>::max()) {
        throw std::invalid_argument("Image too large");
    }
    QImage image(int(width), int(height), format);
    if (width == 0 || height == 0) return image;
    if (image.isNull()) throw std::bad_alloc();
    const char *data = PyArray_BYTES(a);
    const npy_intp stride = PyArray_STRIDE(a, 0);
    const size_t rowBytes = size_t(width) * size_t(channels);
    uchar *bits = image.bits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    for (npy_intp y = 0; y < height; ++y) std::memcpy(bits + y * bytesPerLine, data + y * stride, rowBytes);
    return image;
}

bool isImageLike(py::handle object) {
    return matchesArrayShape(object, {-1, -1}) || matchesArrayShape(object, {-1, -1, 1}) ||
           matchesArrayShape(object, {-1, -1, 3}) || matchesArrayShape(object, {-1, -1, 4});
}

} // namespace oxa
