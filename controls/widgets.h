// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Widgets private to the control layer: the picture control and the window.
#pragma once

#include <QImage>
#include <QLabel>
#include <QWidget>

#include <functional>
#include <memory>

namespace ctl {

class Image;
class Canvas;
class DeferredPicture;

// A label that sizes itself to its text. A hidden label only notes that its
// size is out of date and fits it when it is next shown, so that labels
// nobody sees cost no text layout.
class LabelWidget : public QLabel {
public:
    explicit LabelWidget(QWidget *parent) : QLabel(parent) {}
    void fitToText();
    void setVisible(bool visible) override;

private:
    bool unfitted_ = false;
};

// A control's place in the window whose Qt widget is made the first time it
// is shown: a bare widget with the control's name, place, font and palette
// until then, and the made widget's parent afterwards. The made widget fills
// it and takes its font, palette and enabled state from it. For controls the
// window creates hidden and may never show, whose widgets cost text layout to
// set up.
class MadeOnShow : public QWidget {
public:
    explicit MadeOnShow(QWidget *parent) : QWidget(parent) {}
    // Makes the widget as a child of place; set by the control.
    std::function<QWidget *(QWidget *place)> make;
    // The made widget, made now if it is not yet.
    QWidget *made();
    bool isMade() const { return made_ != nullptr; }
    void setVisible(bool visible) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *made_ = nullptr;
};

class PictureWidget : public QWidget {
public:
    explicit PictureWidget(QWidget *parent);
    void setOwner(Image *owner) { owner_ = owner; }
    QImage picture() const;
    void setPicture(const QImage &picture);
    void setPicture(std::shared_ptr<const DeferredPicture> picture);
    void setStretch(bool stretch);
    void setVisible(bool visible) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // Ends a press whose release will not reach this picture: its mouse-up
    // runs, no click.
    void finishPress();
    // A picture that covers every pixel of the control makes it opaque: Qt
    // then paints nothing under it (the keypad's cover hides the keys so).
    bool covered() const;
    void updateOpacity();

    Image *owner_ = nullptr;
    QImage picture_;
    std::shared_ptr<const DeferredPicture> deferred_; // in place of picture_ until replaced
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
    // Whether AltGr is held down in this window: not every platform reports
    // it among a key's modifiers.
    bool altGrHeld_ = false;
};

} // namespace ctl
