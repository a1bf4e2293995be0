#include "convert/image.h"

#include "convert/arrays.h"
#include "convert/numpy.h"

#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>

namespace oxa {

namespace {

// Copies `rows` rows of `rowBytes` bytes, one block copy per row; rows that lie back to back
// on both sides go in one block copy. (Per-row copies of a few kilobytes take glibc's
// "rep movsb" path, which some processors run at a fraction of memory speed when the two
// buffers happen to alias in the page offset; one large copy streams at full speed.)
void copyRows(void *to, qsizetype toStride, const void *from, qsizetype fromStride, size_t rowBytes,
              size_t rows) {
    if (qsizetype(rowBytes) == toStride && qsizetype(rowBytes) == fromStride) {
        std::memcpy(to, from, rowBytes * rows);
        return;
    }
    auto *target = static_cast<char *>(to);
    const auto *source = static_cast<const char *>(from);
    for (size_t y = 0; y < rows; ++y)
        std::memcpy(target + qsizetype(y) * toStride, source + qsizetype(y) * fromStride, rowBytes);
}

} // namespace

py::object imageToArray(const QImage &image) {
    int channels;
    switch (image.format()) {
    case QImage::Format_Invalid:
        return py::none();
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_RGBX8888:
    case QImage::Format_RGBA8888:
        channels = 4;
        break;
    case QImage::Format_RGB888:
        channels = 3;
        break;
    case QImage::Format_Grayscale8:
        channels = 1;
        break;
    default:
        throw std::invalid_argument("Unsupported image format: " +
                                    std::to_string(int(image.format())));
    }
    const int width = image.width();
    const int height = image.height();
    py::object array = channels == 1 ? newArray(NPY_UBYTE, {height, width})
                                     : newArray(NPY_UBYTE, {height, width, channels});
    auto *a = reinterpret_cast<PyArrayObject *>(array.ptr());
    char *data = PyArray_BYTES(a);
    const npy_intp stride = PyArray_STRIDE(a, 0);
    const size_t rowBytes = size_t(width) * size_t(channels);
    if (height > 0)
        copyRows(data, stride, image.constBits(), image.bytesPerLine(), rowBytes, size_t(height));
    return array;
}

QImage arrayToImage(py::handle object) {
    py::object array = requireArray(object, NPY_UBYTE, 2, 3);
    auto *a = reinterpret_cast<PyArrayObject *>(array.ptr());
    const int depth = PyArray_NDIM(a);
    const npy_intp channels = depth == 2 ? 1 : PyArray_DIM(a, 2);
    QImage::Format format;
    switch (channels) {
    case 1:
        format = QImage::Format_Grayscale8;
        break;
    case 3:
        format = QImage::Format_RGB888;
        break;
    case 4:
        format = QImage::Format_ARGB32;
        break;
    default:
        throw std::invalid_argument("Unsupported image format");
    }
    const npy_intp height = PyArray_DIM(a, 0);
    const npy_intp width = PyArray_DIM(a, 1);
    if (width > std::numeric_limits<int>::max() || height > std::numeric_limits<int>::max()) {
        throw std::invalid_argument("Image too large");
    }
    QImage image(int(width), int(height), format);
    if (width == 0 || height == 0) return image; // a null image
    if (image.isNull()) throw std::bad_alloc();
    const char *data = PyArray_BYTES(a);
    const npy_intp stride = PyArray_STRIDE(a, 0);
    const size_t rowBytes = size_t(width) * size_t(channels);
    copyRows(image.bits(), image.bytesPerLine(), data, stride, rowBytes, size_t(height));
    return image;
}

bool isImageLike(py::handle object) {
    static const int grey[] = {-1, -1}, single[] = {-1, -1, 1}, rgb[] = {-1, -1, 3},
                     rgba[] = {-1, -1, 4};
    return matchesAnyArrayShape(object, {{grey, 2}, {single, 3}, {rgb, 3}, {rgba, 3}});
}

} // namespace oxa
