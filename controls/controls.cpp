// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/controls.h"
#include "controls/widgets.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ctl {

// Halves round away from zero: 9 points give 12 pixels, and 10 points give 13.33, so 13.
int pointsToPixels(int points) { return static_cast<int>(std::lround(points * 96.0 / 72.0)); }

// A whole number of points survives the trip to pixels and back: 10 points become 13 pixels, which
// is 9.75 points, so 10 again. The reverse does not hold: 2 pixels read as 2 points, which is 3
// pixels.
int pixelsToPoints(int pixels) { return static_cast<int>(std::lround(pixels * 72.0 / 96.0)); }

// ---- Control ---------------------------------------------------------------

Control::Control(QWidget *widget) : widget_(widget) {}
// The widget is not deleted here; a control only borrows it and must not be used once the widget
// is gone.
Control::~Control() = default;

QString Control::name() const { return widget_->objectName(); }
// Tells whether this widget itself is hidden. QWidget::isVisible would also be false while the
// window around it is not shown.
bool Control::visible() const { return !widget_->isHidden(); }
void Control::setVisible(bool visible) { widget_->setVisible(visible); }
// Unlike visible(), this depends on the parents too: inside a disabled container it is false even
// after setEnabled(true).
bool Control::enabled() const { return widget_->isEnabled(); }
void Control::setEnabled(bool enabled) { widget_->setEnabled(enabled); }
void Control::bringToFront() { widget_->raise(); }
int Control::left() const { return widget_->x(); }
int Control::top() const { return widget_->y(); }
int Control::width() const { return widget_->width(); }
int Control::height() const { return widget_->height(); }

int Control::textRole() const { return QPalette::WindowText; }
int Edit::textRole() const { return QPalette::Text; }
int Button::textRole() const { return QPalette::ButtonText; }

// Relies on a font sized in pixels, as setFontSize leaves it; Qt gives -1 as the pixel size of a
// font sized in points.
int Control::fontSize() const { return pixelsToPoints(widget_->font().pixelSize()); }

void Control::setFontSize(int points)
{
    QFont font = widget_->font();
    font.setPixelSize(pointsToPixels(points));
    widget_->setFont(font);
    // Comes after setFont, so that a kind that measures its text, such as Label, does so with the
    // new font.
    fontChanged();
}

QColor Control::fontColor() const
{
    return widget_->palette().color(static_cast<QPalette::ColorRole>(textRole()));
}

// Without a colour group, setColor changes the role for the active, inactive and disabled states
// alike, so disabling the control does not change its text colour.
void Control::setFontColor(const QColor &color)
{
    QPalette palette = widget_->palette();
    palette.setColor(static_cast<QPalette::ColorRole>(textRole()), color);
    widget_->setPalette(palette);
}

// ---- Label -----------------------------------------------------------------

Label::Label(QWidget *widget) : Control(widget) {}

QString Label::caption() const { return static_cast<QLabel *>(widget())->text(); }

void Label::setCaption(const QString &caption)
{
    auto *label = static_cast<LabelWidget *>(widget());
    label->setText(caption);
    label->setAccessibleName(caption);
    // The fit must follow setText, since it is the new caption that has to fit.
    label->fitToText();
}

void Label::fontChanged() { static_cast<LabelWidget *>(widget())->fitToText(); }

// ---- Image -----------------------------------------------------------------

DeferredPicture::DeferredPicture(const QString &description, std::function<QSize()> size,
                                 std::function<QImage()> decode)
    : description_(description), readSize_(std::move(size)), decode_(std::move(decode))
{
}

// An empty decode_ means the image is already there, and its logical size counts: 108 × 144 pixels
// at a device pixel ratio of 2 give 54 × 72. Before that the size comes from readSize_, which runs
// at most once and leaves its result in size_.
QSize DeferredPicture::size() const
{
    if (!decode_)
        return image_.deviceIndependentSize().toSize();
    if (readSize_) {
        size_ = readSize_();
        readSize_ = nullptr;
    }
    return size_;
}

const QImage &DeferredPicture::image() const
{
    // The decoder runs once, and clearing it marks the picture as decoded. A null image is kept
    // like any other, with no second try. Dropping both functions also frees whatever they
    // captured.
    if (decode_) {
        image_ = decode_();
        decode_ = nullptr;
        readSize_ = nullptr;
    }
    return image_;
}

Image::Image(QWidget *widget) : Control(widget)
{
    static_cast<PictureWidget *>(widget)->setOwner(this);
}

QImage Image::picture() const { return static_cast<PictureWidget *>(widget())->picture(); }

void Image::setPicture(const QImage &picture)
{
    static_cast<PictureWidget *>(widget())->setPicture(picture);
}

void Image::setPicture(std::shared_ptr<const DeferredPicture> picture)
{
    static_cast<PictureWidget *>(widget())->setPicture(std::move(picture));
}

void Image::setStretch(bool stretch)
{
    static_cast<PictureWidget *>(widget())->setStretch(stretch);
}

// ---- Edit ------------------------------------------------------------------

Edit::Edit(QWidget *widget) : Control(widget)
{
    // The widget's type decides: a MadeOnShow gets a recipe for its box, while a QLineEdit is used
    // directly. The recipe reads text_ when it runs, so it picks up texts set after construction.
    // It captures this, so the Edit must still exist then.
    if (auto *place = dynamic_cast<MadeOnShow *>(widget)) {
        place->make = [this](QWidget *parent) {
            auto *edit = new QLineEdit(text_, parent);
            edit->setCursorPosition(0);
            edit->setObjectName(name() + QStringLiteral("_box"));
            return edit;
        };
    }
}

QLineEdit *Edit::lineEdit() const
{
    if (auto *place = dynamic_cast<MadeOnShow *>(widget()))
        return place->isMade() ? static_cast<QLineEdit *>(place->made()) : nullptr;
    return static_cast<QLineEdit *>(widget());
}

QString Edit::text() const
{
    // Once the box exists it alone holds the text, including what the user typed; text_ is no
    // longer updated.
    const QLineEdit *edit = lineEdit();
    return edit ? edit->text() : text_;
}

void Edit::setText(const QString &text)
{
    // From the first character: a text wider than the box loses its end,
    // never its start ("100%" in a narrow box reads "100", not "00%").
    if (QLineEdit *edit = lineEdit()) {
        edit->setText(text);
        edit->setCursorPosition(0);
    } else {
        text_ = text;
    }
    widget()->setAccessibleName(text);
}

void Edit::setColor(const QColor &background)
{
    QPalette palette = widget()->palette();
    palette.setColor(QPalette::Base, background);
    widget()->setPalette(palette);
}

// ---- Button ----------------------------------------------------------------

Button::Button(QWidget *widget) : Control(widget)
{
    // onClick is looked up at each click, so it can be assigned or replaced after construction.
    // The test matters because calling an empty std::function throws.
    QObject::connect(static_cast<QPushButton *>(widget), &QPushButton::clicked, widget, [this] {
        if (onClick)
            onClick();
    });
}

void Button::setCaption(const QString &caption)
{
    static_cast<QPushButton *>(widget())->setText(caption);
}

// ---- CheckBox --------------------------------------------------------------

CheckBox::CheckBox(QWidget *widget) : Control(widget)
{
    // toggled is emitted for every change of state, by the user or by a
    // program, and not when the box is set to the state it already has.
    QObject::connect(static_cast<QCheckBox *>(widget), &QCheckBox::toggled, widget, [this] {
        if (onClick)
            onClick();
    });
}

bool CheckBox::checked() const { return static_cast<QCheckBox *>(widget())->isChecked(); }
// When the state changes, onClick runs before this returns.
void CheckBox::setChecked(bool checked) { static_cast<QCheckBox *>(widget())->setChecked(checked); }

// ---- RadioGroup ------------------------------------------------------------

RadioGroup::RadioGroup(QWidget *widget) : Control(widget)
{
    // Passing the widget to the constructor installs the layout there, which setItems later
    // fetches through layout().
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(8, 2, 4, 4);
    layout->setSpacing(0);
}

// Adds to the items already present. The layout's count before each addition numbers the object
// names, from _item0 on.
void RadioGroup::setItems(const QStringList &items)
{
    auto *layout = widget()->layout();
    for (const auto &text : items) {
        auto *button = new QRadioButton(text, widget());
        button->setObjectName(name() + QStringLiteral("_item%1").arg(layout->count()));
        layout->addWidget(button);
        QObject::connect(button, &QRadioButton::toggled, widget(), [this] { updateTabStop(); });
    }
    // Needed because no button has been toggled yet, so the connections above have not set a tab
    // stop.
    updateTabStop();
}

// Children come in the order they were created, which is the order of setItems. The item indexes
// rest on the same order.
QList<QWidget *> RadioGroup::itemWidgets() const
{
    QList<QWidget *> result;
    for (auto *button : widget()->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly))
        result << button;
    return result;
}

// Tab stops at one item only, the chosen one (the first while none is), so
// that Tab enters and leaves the group in one step; the arrow keys move
// between its items.
void RadioGroup::updateTabStop()
{
    const auto buttons = widget()->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly);
    const int stop = std::max(itemIndex(), 0);
    for (int i = 0; i < buttons.size(); ++i)
        buttons[i]->setFocusPolicy(i == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

QStringList RadioGroup::items() const
{
    QStringList result;
    for (auto *button : widget()->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly))
        result << button->text();
    return result;
}

int RadioGroup::itemIndex() const
{
    const auto buttons = widget()->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly);
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons[i]->isChecked())
            return i;
    return -1;
}

// An index out of range is ignored, so -1 does not clear the choice. Checking one button unchecks
// its siblings, as radio buttons with the same parent exclude each other.
void RadioGroup::setItemIndex(int index)
{
    const auto buttons = widget()->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly);
    if (index >= 0 && index < buttons.size())
        buttons[index]->setChecked(true);
}

// ---- SpinEdit --------------------------------------------------------------

SpinEdit::SpinEdit(QWidget *widget) : Control(widget)
{
    static_cast<MadeOnShow *>(widget)->make = [this](QWidget *place) { return makeSpinBox(place); };
}

QWidget *SpinEdit::makeSpinBox(QWidget *place)
{
    spinBox_ = new QSpinBox(place);
    spinBox_->setObjectName(name() + QStringLiteral("_box"));
    // No limits: the whole signed 32-bit range.
    spinBox_->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    // Set after the range, because a new QSpinBox stops at 99 and would cut 150 down to it, and
    // before the connection, so that showing the box does not run onChange.
    spinBox_->setValue(value_);
    QObject::connect(spinBox_, &QSpinBox::valueChanged, spinBox_, [this](int value) {
        // Stored first, so that a handler calling value() gets the new number.
        value_ = value;
        if (onChange)
            onChange();
    });
    return spinBox_;
}

void SpinEdit::setValue(int value)
{
    if (spinBox_) {
        spinBox_->setValue(value); // valueChanged keeps value_ and runs onChange
        return;
    }
    // Without a box there is no valueChanged signal, so the rule that an equal value runs no
    // handler is kept here by hand.
    if (value == value_)
        return;
    value_ = value;
    if (onChange)
        onChange();
}

// ---- Timer -----------------------------------------------------------------

Timer::Timer(QWidget *owner, const QString &name, int intervalMs)
    : timer_(new QTimer(owner)), interval_(intervalMs)
{
    timer_->setObjectName(name);
    timer_->setInterval(intervalMs);
    // Ticks keep to their interval, so that n ticks take n intervals.
    timer_->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer_, &QTimer::timeout, timer_, [this] {
        // A first tick that came after its own delay sets the pace of the
        // rest: one interval from now, and from each tick to the next.
        if (timer_->interval() != interval_)
            timer_->setInterval(interval_);
        // Runs last, so a handler that calls stop() or start() has the final word on the timer's
        // state.
        if (onTimer)
            onTimer();
    });
}

// The QTimer belongs to its owner and may live on, so it is stopped lest a tick reach a destroyed
// Timer. The owner must therefore not be destroyed first.
Timer::~Timer() { timer_->stop(); }
// Not read from the QTimer, which holds the first delay until the first tick.
int Timer::interval() const { return interval_; }
bool Timer::active() const { return timer_->isActive(); }
void Timer::start() { start(interval_); }
// QTimer::start also replaces the timer's interval, which the timeout handler then puts back. With
// an interval of 1000, start(200) ticks at about 200, 1200 and 2200 ms.
void Timer::start(int firstTickMs) { timer_->start(firstTickMs); }
void Timer::stop()
{
    timer_->stop();
    // Drops a first delay that is still set when the timer is stopped before its first tick.
    timer_->setInterval(interval_);
}

} // namespace ctl
