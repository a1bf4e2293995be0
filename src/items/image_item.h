// "ImageView": shows one image, stretched over the item, uploaded as a texture on the next
// frame after it changes.
#pragma once

#include <QImage>
#include <QQuickItem>
#include <QSize>

class ImageItem : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(QImage image READ image WRITE setImage NOTIFY imageChanged)
    Q_PROPERTY(QSize imageSize READ imageSize NOTIFY imageSizeChanged)
    Q_PROPERTY(bool smooth READ smooth WRITE setSmooth NOTIFY smoothChanged)

public:
    explicit ImageItem(QQuickItem *parent = nullptr);

    QImage image() const { return image_; }
    QSize imageSize() const { return image_.size(); }
    bool smooth() const { return smooth_; }
    void setImage(const QImage &image);
    void setSmooth(bool smooth);

Q_SIGNALS:
    void imageChanged();
    void imageSizeChanged();
    void smoothChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;

private:
    QImage image_;
    bool smooth_ = false;
    bool textureDirty_ = true;
};

namespace oxa {
void registerImageView();
}
