// Widgets private to the control layer: the picture control and the window.
#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

namespace ctl {

class Image;
class Canvas;

class PictureWidget : public QWidget {
public:
    explicit PictureWidget(QWidget *parent);
    void setOwner(Image *owner) { owner_ = owner; }
    QImage picture() const { return picture_; }
    void setPicture(const QImage &picture);
    void setStretch(bool stretch);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // Ends a press whose release will not reach this picture: its mouse-up
    // runs, no click.
    void finishPress();

    Image *owner_ = nullptr;
    QImage picture_;
    bool stretch_ = false;
    Qt::MouseButton pressed_ = Qt::NoButton;
};

class FormWidget : public QWidget {
public:
    FormWidget(const QColor &color, const QSize &clientSize);
    void setCanvas(const Canvas *canvas) { canvas_ = canvas; }
    std::function<void(QChar)> keyPress;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QColor color_;
    const Canvas *canvas_ = nullptr;
};

} // namespace ctl
