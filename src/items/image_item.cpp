#include "items/image_item.h"

#include "runtime/errors.h"
#include "runtime/gil.h"

#include <QQuickWindow>
#include <QSGImageNode>
#include <QtQml>

#include <algorithm>

ImageItem::ImageItem(QQuickItem *parent) : QQuickItem(parent) {
    setFlag(QQuickItem::ItemHasContents, true);
    QQuickItem::setSmooth(false);
}

void ImageItem::setImage(const QImage &image) {
    const QSize oldSize = image_.size();
    image_ = image;
    textureDirty_ = true;
    Q_EMIT imageChanged();
    if (image_.size() != oldSize) Q_EMIT imageSizeChanged();
    update();
}

void ImageItem::setSmooth(bool smooth) {
    if (smooth == smooth_) return;
    smooth_ = smooth;
    Q_EMIT smoothChanged();
    // The base class's property of the same name is kept equal, so that its smoothChanged(bool),
    // which is what Python finds first by that name, is emitted too.
    QQuickItem::setSmooth(smooth);
    update();
}

void ImageItem::setFillMode(FillMode mode) {
    if (mode == fillMode_) return;
    if (mode != Stretch && mode != PreserveAspectFit && mode != PreserveAspectCrop) {
        oxa::GilGuard lock;
        if (!lock) return;
        PyErr_SetString(PyExc_ValueError, "fillMode must be ImageView.Stretch, "
                                          "ImageView.PreserveAspectFit or "
                                          "ImageView.PreserveAspectCrop");
        oxa::callbackFailed(); // raised by the Python write that brought it, else reported
        return;
    }
    fillMode_ = mode;
    Q_EMIT fillModeChanged();
    update();
}

// Runs on the scene graph's render thread while the GUI thread waits.
QSGNode *ImageItem::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *) {
    if (image_.isNull()) { // nothing to show
        delete oldNode;
        textureDirty_ = true;
        return nullptr;
    }
    auto *node = static_cast<QSGImageNode *>(oldNode);
    if (!node) {
        node = window()->createImageNode();
        node->setOwnsTexture(true);
        textureDirty_ = true;
    }
    node->setFiltering(smooth_ ? QSGTexture::Linear : QSGTexture::Nearest);
    if (textureDirty_) {
        node->setTexture(window()->createTextureFromImage(image_));
        textureDirty_ = false;
    }
    // As QML's Image does it, centred: the whole image over the whole item, the whole image
    // inside it at its own aspect ratio, or its middle part over the whole item.
    const QRectF bounds = boundingRect();
    QRectF target = bounds;
    QRectF source = QRectF(image_.rect());
    if (fillMode_ != Stretch && !bounds.isEmpty()) {
        const double sx = bounds.width() / image_.width(), sy = bounds.height() / image_.height();
        if (fillMode_ == PreserveAspectFit) {
            const double scale = std::min(sx, sy);
            target.setSize(QSizeF(image_.width() * scale, image_.height() * scale));
            target.moveCenter(bounds.center());
        } else {
            const double scale = std::max(sx, sy);
            source.setSize(QSizeF(bounds.width() / scale, bounds.height() / scale));
            source.moveCenter(QRectF(image_.rect()).center());
        }
    }
    node->setSourceRect(source);
    node->setRect(target);
    return node;
}

namespace oxa {
void registerImageView() {
    qmlRegisterType<ImageItem>("oxa", 1, 0, "ImageView");
}
} // namespace oxa
