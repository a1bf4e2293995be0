// Image files in and out as arrays, through Qt's image readers and writers (PNG, JPEG, BMP,
// ...). Arrays have the layout of every image array of the module: (h, w) grey, (h, w, 3) RGB,
// (h, w, 4) 32-bit pixels as they lie in memory: blue, green, red, alpha on little-endian
// machines (all that Qt runs on here).
#include "convert/image.h"
#include "convert/paths.h"
#include "convert/register.h"
#include "convert/strings.h"
#include "runtime/gil.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>

#include <pybind11/stl.h>

namespace oxa {

QString pathOf(py::handle path, const char *what) {
    const auto text = py::reinterpret_steal<py::object>(PyOS_FSPath(path.ptr()));
    if (!text) throw py::error_already_set();
    if (!PyUnicode_Check(text.ptr()))
        throw py::type_error(std::string(what) + " must be str or os.PathLike of str");
    const QString name = toQString(text.ptr());
    if (name.contains(QChar(0))) throw std::invalid_argument("embedded null byte");
    return name;
}

namespace {

[[noreturn]] void raise(PyObject *type, const std::string &message) {
    PyErr_SetString(type, message.c_str());
    throw py::error_already_set();
}

// The channels of the file's own form, from its format alone, never from its pixels: an RGB
// file whose pixels happen to be grey still gives 3. A palette (or a 1, 2 or 4-bit grey file,
// which Qt reads as one) is grey when every colour it holds is.
int channelsOf(const QImage &image) {
    if (image.hasAlphaChannel()) return 4;
    switch (image.format()) {
    case QImage::Format_Grayscale8:
    case QImage::Format_Grayscale16:
        return 1;
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
    case QImage::Format_Indexed8: {
        const QVector<QRgb> table = image.colorTable();
        return std::all_of(table.begin(), table.end(), [](QRgb c) { return qIsGray(c); }) ? 1 : 3;
    }
    default:
        return 3;
    }
}

py::object loadImage(py::handle path, std::optional<int> channels) {
    const QString name = pathOf(path, "image paths");
    if (channels && *channels != 1 && *channels != 3 && *channels != 4)
        throw std::invalid_argument("channels must be 1, 3 or 4 (or None for the file's own)");
    QImage image;
    QImageReader::ImageReaderError error;
    QString reason;
    {
        GilRelease unlocked; // reading and decoding take a while; other threads go on
        QImageReader reader(name);
        reader.setAutoTransform(true); // as the file says it is to be shown (JPEG orientation)
        image = reader.read();
        error = reader.error();
        reason = reader.errorString();
        if (!image.isNull()) {
            const int wanted = channels ? *channels : channelsOf(image);
            image = image.convertToFormat(wanted == 4   ? QImage::Format_ARGB32
                                          : wanted == 3 ? QImage::Format_RGB888
                                                        : QImage::Format_Grayscale8);
        }
    }
    if (image.isNull()) {
        const std::string text =
            "cannot read image " + name.toStdString() + ": " + reason.toStdString();
        raise(error == QImageReader::FileNotFoundError ? PyExc_FileNotFoundError
              : error == QImageReader::DeviceError     ? PyExc_OSError
                                                       : PyExc_ValueError,
              text);
    }
    return imageToArray(image);
}

void saveImage(py::handle path, py::handle array, std::optional<std::string> format, int quality) {
    const QString name = pathOf(path, "image paths");
    if (!isImageLike(array)) {
        throw py::type_error(
            "save_image() takes a uint8-compatible array of shape (h, w), (h, w, 1), (h, w, 3) "
            "or (h, w, 4)");
    }
    if (quality < -1 || quality > 100) throw std::invalid_argument("quality must be -1 or 0..100");
    const QImage image = arrayToImage(array);
    // Known before the file is opened (which would empty a file of that name): the format,
    // given or else the name's suffix, must be one Qt can write.
    const QByteArray wanted =
        (format ? QByteArray::fromStdString(*format) : QFileInfo(name).suffix().toLatin1()).toLower();
    if (!QImageWriter::supportedImageFormats().contains(wanted)) {
        raise(PyExc_ValueError,
              "cannot write image " + name.toStdString() + ": Unsupported image format");
    }
    bool written;
    QImageWriter::ImageWriterError error;
    QString reason;
    {
        GilRelease unlocked;
        // The writer opens the file itself and takes the format from its name when none is
        // given. What it wrote may still wait in the file's buffer: a full disk shows only when
        // that goes out, so the flush and the close are checked as well.
        QFile file(name);
        QImageWriter writer(&file, format ? QByteArray::fromStdString(*format) : QByteArray());
        writer.setQuality(quality);
        written = writer.write(image);
        error = writer.error();
        reason = writer.errorString();
        if (!written && error == QImageWriter::UnknownError &&
            file.error() != QFileDevice::NoError) {
            reason = file.errorString(); // the writer only knows that it failed
        } else if (written) {
            const bool flushed = file.flush();
            file.close();
            if (!flushed || file.error() != QFileDevice::NoError) {
                written = false;
                error = QImageWriter::DeviceError;
                reason = file.errorString();
            }
        }
    }
    if (!written) {
        raise(error == QImageWriter::UnsupportedFormatError ? PyExc_ValueError : PyExc_OSError,
              "cannot write image " + name.toStdString() + ": " + reason.toStdString());
    }
}

} // namespace

void registerImageFiles(py::module_ &module) {
    module.def("load_image", &loadImage, py::arg("path"), py::arg("channels") = py::none(),
               "load_image(path, channels=None): an image file as a uint8 array: (h, w, 4) BGRA "
               "in memory when it has alpha, (h, w) when grey, else (h, w, 3) RGB; channels 1, 3 "
               "or 4 asks for that form.");
    module.def("save_image", &saveImage, py::arg("path"), py::arg("array"),
               py::arg("format") = py::none(), py::arg("quality") = -1,
               "save_image(path, array, format=None, quality=-1): writes an image array (as "
               "grab_window() gives it: 4 channels BGRA in memory, 3 channels RGB) to a file; "
               "the format comes from the file name unless given (\"png\", \"jpg\", ...).");
}

} // namespace oxa
