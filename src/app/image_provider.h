// Serves image://<id>/... requests from QML by calling a Python callable.
#pragma once

#include "convert/holder.h"

#include <QQuickImageProvider>

namespace oxa {

// The callable gets (image id: str, requested size: None or int32 [width, height]) and
// returns (image array, (width, height)). Requests may come from Qt's image loader thread
// (asynchronous images): the call takes the interpreter lock. A failing call yields a null
// image, which QML reports as a failed load; the error is reported as every callback's is.
class PyQuickImageProvider : public QQuickImageProvider {
public:
    explicit PyQuickImageProvider(pybind11::handle callable)
        : QQuickImageProvider(QQmlImageProviderBase::Image), callable_(callable) {}
    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
    PyObject *callable() const { return callable_.ptr(); }

private:
    ObjectHolder callable_; // released under the interpreter lock, on whatever thread
};

} // namespace oxa
