// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/widgets.h"
#include "controls/controls.h"
#include "controls/form.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace ctl {

namespace {
MouseButton toMouseButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::RightButton:
        return MouseButton::Right;
    case Qt::MiddleButton:
        return MouseButton::Middle;
    default:
        return MouseButton::Left;
    }
}
} // namespace

// ---- LabelWidget -----------------------------------------------------------

void LabelWidget::fitToText()
{
    unfitted_ = isHidden();
    if (!unfitted_)
        adjustSize();
}

void LabelWidget::setVisible(bool visible)
{
    if (visible && unfitted_) {
        unfitted_ = false;
        adjustSize();
    }
    QLabel::setVisible(visible);
}

// ---- MadeOnShow ------------------------------------------------------------

QWidget *MadeOnShow::made()
{
    if (!made_) {
        made_ = make(this);
        made_->setGeometry(rect());
    }
    return made_;
}

void MadeOnShow::setVisible(bool visible)
{
    if (visible)
        made();
    QWidget::setVisible(visible);
}

void MadeOnShow::resizeEvent(QResizeEvent *event)
{
    if (made_)
        made_->setGeometry(rect());
    QWidget::resizeEvent(event);
}

// ---- PictureWidget ---------------------------------------------------------

PictureWidget::PictureWidget(QWidget *parent) : QWidget(parent) {}

QImage PictureWidget::picture() const { return deferred_ ? deferred_->image() : picture_; }

void PictureWidget::setPicture(const QImage &picture)
{
    picture_ = picture; // implicitly shared: the holder keeps its own
    deferred_.reset();
    const QString description = picture.text(QStringLiteral("Description"));
    setAccessibleName(picture.isNull() ? QString() : description);
    updateOpacity();
    update();
}

void PictureWidget::setPicture(std::shared_ptr<const DeferredPicture> picture)
{
    picture_ = QImage();
    deferred_ = std::move(picture);
    setAccessibleName(deferred_ ? deferred_->description() : QString());
    updateOpacity();
    update();
}

void PictureWidget::setStretch(bool stretch)
{
    stretch_ = stretch;
    updateOpacity();
    update();
}

void PictureWidget::setVisible(bool visible)
{
    QWidget::setVisible(visible);
    if (visible)
        updateOpacity();
}

void PictureWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateOpacity();
}

bool PictureWidget::covered() const
{
    QSize size;
    if (deferred_) {
        size = deferred_->size();
    } else {
        if (picture_.hasAlphaChannel())
            return false;
        size = picture_.deviceIndependentSize().toSize();
    }
    if (size.isEmpty())
        return false;
    return stretch_ || (size.width() >= width() && size.height() >= height());
}

// A hidden control is looked at again when it is shown.
void PictureWidget::updateOpacity()
{
    setAttribute(Qt::WA_OpaquePaintEvent, !isHidden() && covered());
}

void PictureWidget::paintEvent(QPaintEvent *)
{
    const QImage shown = picture();
    if (shown.isNull())
        return;
    QPainter painter(this);
    if (stretch_) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), shown);
    } else {
        painter.drawImage(0, 0, shown);
    }
}

void PictureWidget::mousePressEvent(QMouseEvent *event)
{
    if (!owner_ || !owner_->onMouseDown) {
        event->ignore();
        return;
    }
    if (pressed_ != Qt::NoButton)
        return; // a second button while one is held changes nothing
    pressed_ = event->button();
    owner_->onMouseDown(toMouseButton(pressed_));
    // Only a press made while no other button is held owns the mouse until its
    // release; the release of any other may go elsewhere and never come back.
    if (event->buttons() & ~event->button())
        finishPress();
}

void PictureWidget::finishPress()
{
    if (pressed_ == Qt::NoButton)
        return;
    const Qt::MouseButton button = pressed_;
    pressed_ = Qt::NoButton;
    if (owner_ && owner_->onMouseUp)
        owner_->onMouseUp(toMouseButton(button));
}

// A disabled or hidden picture gets no release: a press in progress ends now.
void PictureWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        finishPress();
    QWidget::changeEvent(event);
}

void PictureWidget::hideEvent(QHideEvent *event)
{
    finishPress();
    QWidget::hideEvent(event);
}

void PictureWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (!owner_ || event->button() != pressed_) {
        event->ignore();
        return;
    }
    const Qt::MouseButton button = pressed_;
    pressed_ = Qt::NoButton;
    if (button == Qt::LeftButton && rect().contains(event->position().toPoint()) && owner_->onClick)
        owner_->onClick();
    if (owner_->onMouseUp)
        owner_->onMouseUp(toMouseButton(button));
}

// ---- FormWidget ------------------------------------------------------------

FormWidget::FormWidget(const QColor &color, const QSize &clientSize) : color_(color)
{
    resize(clientSize);
    setAutoFillBackground(false);
    qApp->installEventFilter(this);
}

void FormWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), color_);
    if (canvas_)
        painter.drawImage(canvas_->origin(), canvas_->image());
}

bool FormWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Key preview: a key press is first delivered to the focused widget of the
    // active window (or the window itself); the form sees it there, once,
    // before that widget does, and leaves it unconsumed. A key pressed with
    // Ctrl, Alt or Meta held is a command (Ctrl+C, Alt+F4 …), not a typed
    // character, and one with AltGr (the group switch) is the key's other
    // character, even where the layout gives it none and the digit comes
    // through; Shift is part of typing (some layouts need it for digits).
    constexpr Qt::KeyboardModifiers commandModifiers =
        Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier | Qt::GroupSwitchModifier;
    // Some platforms (Qt 6.8 on X) leave AltGr out of a key's modifiers: the
    // form notes the AltGr key itself going down and up.
    const bool isKey = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    const auto *key = isKey ? static_cast<const QKeyEvent *>(event) : nullptr;
    auto *target = qobject_cast<QWidget *>(watched);
    const bool here = target && target->window() == this;
    if (here && key && key->key() == Qt::Key_AltGr)
        altGrHeld_ = event->type() == QEvent::KeyPress;
    if (watched == this && event->type() == QEvent::WindowDeactivate)
        altGrHeld_ = false;
    if (event->type() == QEvent::KeyPress && keyPress) {
        if (here && !(key->modifiers() & commandModifiers) && !altGrHeld_) {
            QWidget *focus = QApplication::focusWidget();
            if (target == focus || (focus == nullptr && target == this)) {
                for (QChar c : key->text())
                    keyPress(c);
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace ctl
