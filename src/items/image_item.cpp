#include "items/image_item.h"

#include <QQuickWindow>
#include <QSGImageNode>
#include <QtQml>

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
        node->setSourceRect(QRectF(image_.rect()));
        textureDirty_ = false;
    }
    node->setRect(boundingRect());
    return node;
}

namespace oxa {
void registerImageView() {
    qmlRegisterType<ImageItem>("oxa", 1, 0, "ImageView");
}
} // namespace oxa
