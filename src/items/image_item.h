// "ImageView": shows one image, stretched over the item (or fitted into it, or cropped to it:
// fillMode), uploaded as a texture on the next frame after it changes.
#pragma once

#include <QImage>
#include <QQuickItem>
#include <QSize>

class ImageItem : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(QImage image READ image WRITE setImage NOTIFY imageChanged)
    Q_PROPERTY(QSize imageSize READ imageSize NOTIFY imageSizeChanged)
    Q_PROPERTY(bool smooth READ smooth WRITE setSmooth NOTIFY smoothChanged)
    Q_PROPERTY(FillMode fillMode READ fillMode WRITE setFillMode NOTIFY fillModeChanged)

public:
    // The numbers of QML's Image.FillMode, so that either name gives the same value. The int
    // underneath makes any number a FillMode, so the setter can see and refuse a wrong one.
    enum FillMode : int { Stretch = 0, PreserveAspectFit = 1, PreserveAspectCrop = 2 };
    Q_ENUM(FillMode)

    explicit ImageItem(QQuickItem *parent = nullptr);

    QImage image() const { return image_; }
    QSize imageSize() const { return image_.size(); }
    bool smooth() const { return smooth_; }
    FillMode fillMode() const { return fillMode_; }
    void setImage(const QImage &image);
    void setSmooth(bool smooth);
    // Refuses (ValueError) a number that is no FillMode, keeping the mode it had.
    void setFillMode(FillMode mode);

Q_SIGNALS:
    void imageChanged();
    void imageSizeChanged();
    void smoothChanged();
    void fillModeChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;

private:
    QImage image_;
    bool smooth_ = false;
    FillMode fillMode_ = Stretch;
    bool textureDirty_ = true;
};

namespace oxa {
void registerImageView();
}
