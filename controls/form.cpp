// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/form.h"
#include "controls/widgets.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace ctl {

// ---- Canvas ----------------------------------------------------------------

Canvas::Canvas(QWidget *owner, const QSize &size) : owner_(owner), clientArea_(QPoint(), size) {}

// Shared by the three drawing methods. With drawings of 20 by 20 at (10, 10) and then at (50, 10),
// bounds_ becomes 60 by 20 at (10, 10). The returned painter works on image_, so it has to be gone
// before the next call replaces that image.
std::unique_ptr<QPainter> Canvas::paintOn(const QRect &area)
{
    if (!area.intersects(clientArea_))
        return nullptr;
    // Uniting with the null bounds_ of an unused canvas yields just area. As bounds_ already lies
    // inside the client area, the clipping never shrinks it.
    const QRect wanted = (bounds_ | area) & clientArea_;
    if (wanted != bounds_) {
        QImage grown(wanted.size(), QImage::Format_ARGB32_Premultiplied);
        // New QImage pixels are uninitialised; transparent ones let the form's colour show
        // wherever nothing was drawn.
        grown.fill(Qt::transparent);
        if (!image_.isNull()) {
            QPainter copy(&grown);
            // The old image keeps its place in the window: if the left edge moves from 10 to 4, it
            // is copied 6 pixels in.
            copy.drawImage(bounds_.topLeft() - wanted.topLeft(), image_);
        }
        image_ = grown;
        bounds_ = wanted;
    }
    auto painter = std::make_unique<QPainter>(&image_);
    painter->translate(-bounds_.topLeft());
    return painter;
}

void Canvas::setTextColors(const QColor &text, const QColor &background)
{
    textColor_ = text;
    textBackground_ = background;
}

void Canvas::rectangle(int left, int top, int right, int bottom)
{
    if (right <= left || bottom <= top)
        return;
    // QRect's corner constructor includes both corners, hence the minus one: 0 to 10 covers pixels
    // 0 to 9.
    const QRect area(QPoint(left, top), QPoint(right - 1, bottom - 1));
    const auto painter = paintOn(area);
    if (!painter)
        return;
    painter->fillRect(area, brushColor_);
    painter->setPen(QPen(penColor_, 1));
    painter->setBrush(Qt::NoBrush);
    // A one-pixel outline reaches one pixel past the rectangle's width and height, so it is shrunk
    // to stay inside area.
    painter->drawRect(area.adjusted(0, 0, -1, -1));
    owner_->update(area);
}

void Canvas::textOut(int x, int y, const QString &text)
{
    const QFontMetrics metrics(font_);
    // This box, as wide as the advance, is all the background fills; ink beyond it is drawn
    // without one.
    const QRect area(x, y, metrics.horizontalAdvance(text), metrics.height());
    // Glyphs may reach out of their advance: the ink counts too.
    const QRect ink = metrics.boundingRect(text).translated(x, y + metrics.ascent());
    const auto painter = paintOn(area | ink);
    if (!painter)
        return;
    painter->setFont(font_);
    painter->fillRect(area, textBackground_);
    painter->setPen(textColor_);
    // drawText takes the baseline, while y is the top of the text.
    painter->drawText(x, y + metrics.ascent(), text);
    owner_->update(area | ink);
}

void Canvas::draw(int x, int y, const QImage &picture)
{
    // An image of 200 by 100 pixels with a device pixel ratio of 2 takes up 100 by 50 here.
    const QRect area(QPoint(x, y), picture.deviceIndependentSize().toSize());
    if (const auto painter = paintOn(area)) {
        painter->drawImage(x, y, picture);
        owner_->update(area);
    }
}

// ---- Form ------------------------------------------------------------------

Form::Form(const QString &name, const QString &caption, const QSize &clientSize,
           const QColor &color, const QFont &font)
    : color_(color), font_(font), widget_(new FormWidget(color, clientSize))
{
    widget_->setObjectName(name);
    widget_->setWindowTitle(caption);
    widget_->setFont(font);
    QPalette palette = widget_->palette();
    palette.setColor(QPalette::Window, color);
    // Labels in the window's white; the marks of check boxes and radio
    // buttons and the captions of plain buttons stay dark on their light faces.
    palette.setColor(QPalette::WindowText, clWhite);
    palette.setColor(QPalette::Text, clBlack);
    palette.setColor(QPalette::ButtonText, clBlack);
    widget_->setPalette(palette);
    canvas_ = std::make_unique<Canvas>(widget_, clientSize);
    canvas_->setFont(font);
    widget_->setCanvas(canvas_.get());
    // onKeyPress is looked up at each key, so a handler may be set or replaced after construction.
    widget_->keyPress = [this](QChar c) {
        if (onKeyPress)
            onKeyPress(c);
    };
}

Form::~Form()
{
    // Timers and controls go while the window they were built on still exists, and keyPress is
    // cleared so that no key reaches a form being torn down.
    timers_.clear();
    widget_->keyPress = nullptr;
    controls_.clear();
    // canvas_ is a member and so outlives the window, which holds a plain pointer to it.
    delete widget_;
}

QWidget *Form::widget() const { return widget_; }

Control *Form::create(Kind kind, const QString &name, const QString &parent, const QRect &place,
                      bool hidden)
{
    QWidget *parentWidget = widget_;
    if (!parent.isEmpty()) {
        // Containers are found through byName_, so they must be created before their contents.
        Control *container = find(parent);
        Q_ASSERT(container);
        parentWidget = container->widget();
    }

    std::unique_ptr<Control> control;
    switch (kind) {
    case Kind::Label: {
        auto *label = new LabelWidget(parentWidget);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        control = std::make_unique<Label>(label);
        break;
    }
    case Kind::Image:
        control = std::make_unique<Image>(new PictureWidget(parentWidget));
        break;
    case Kind::Edit:
        if (hidden)
            control = std::make_unique<Edit>(new MadeOnShow(parentWidget));
        else
            control = std::make_unique<Edit>(new QLineEdit(parentWidget));
        break;
    case Kind::Button:
    case Kind::BitBtn:
        control = std::make_unique<Button>(new QPushButton(parentWidget));
        break;
    case Kind::CheckBox:
        control = std::make_unique<CheckBox>(new QCheckBox(parentWidget));
        break;
    case Kind::GroupBox:
    case Kind::RadioGroup: {
        auto *box = new QGroupBox(parentWidget);
        if (kind == Kind::RadioGroup)
            control = std::make_unique<RadioGroup>(box);
        else
            control = std::make_unique<Container>(box);
        break;
    }
    case Kind::Panel: {
        auto *panel = new QFrame(parentWidget);
        panel->setFrameStyle(QFrame::Box | QFrame::Plain);
        // A child widget leaves its background unpainted by default, and the form would show
        // through the panel.
        panel->setAutoFillBackground(true);
        control = std::make_unique<Container>(panel);
        break;
    }
    // Unlike an edit box, a spin edit gets the deferred widget whatever hidden says.
    case Kind::SpinEdit:
        control = std::make_unique<SpinEdit>(new MadeOnShow(parentWidget));
        break;
    }
    QWidget *w = control->widget();
    w->setObjectName(name);
    // place is relative to the parent widget, so inside a container it counts from the container's
    // corner.
    w->setGeometry(place);
    // Without an explicit hide, Qt would show the child along with its window.
    if (hidden)
        w->hide();
    Control *raw = control.get();
    // With a repeated name, find returns the latest control; the earlier one stays owned by
    // controls_.
    byName_.insert(name, raw);
    controls_.push_back(std::move(control));
    return raw;
}

Timer *Form::createTimer(const QString &name, int intervalMs)
{
    // The timer is held by pointer, so the returned address survives growth of the vector. Timers
    // are not entered in byName_, so find does not see them.
    timers_.push_back(std::make_unique<Timer>(widget_, name, intervalMs));
    return timers_.back().get();
}

Control *Form::find(const QString &name) const { return byName_.value(name, nullptr); }

void Form::showCentred()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        QRect frame = widget_->frameGeometry();
        frame.moveCenter(available.center());
        // For a window 1200 wide on an area 1000 wide starting at 0, centring gives left = -100,
        // which is raised to 0.
        widget_->move(std::max(frame.left(), available.left()),
                      std::max(frame.top(), available.top()));
    }
    widget_->show();
}

} // namespace ctl
