// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The control layer.
//
// Pelorin's window is described as a set of named controls (labels, pictures,
// edit boxes, buttons, check boxes, a radio group, a panel, spin edits, timers)
// whose handlers change a handful of properties: visibility, enabled state,
// caption or text, font size and colour, picture, checked state, item index
// and value. This layer offers exactly those kinds and properties on top of
// Qt Widgets, so that the rest of the program (problems/, drill/, selection/,
// worksheet/) reads like the behaviour it implements and never includes a
// QtWidgets header. Only this folder and shell/ create or touch widgets.
//
// Conventions kept by every kind:
//  * a font size is given in points at the window's logical 96 dpi;
//  * a picture is held by value: setting it gives the control its own copy;
//  * a check box's click handler runs whenever its state changes, whether the
//    user or the program changed it, and never when it is set to the state it
//    already has;
//  * each control carries its designer name as its Qt object name, so tests
//    and accessibility tools find it.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;
class QLineEdit;
class QSpinBox;
class QTimer;

namespace ctl {

// The colours the window description uses.
inline const QColor clGreen{0, 128, 0};
inline const QColor clWhite{255, 255, 255};
inline const QColor clYellow{255, 255, 0};
inline const QColor clBlack{0, 0, 0};

// Points at the design scale of 96 pixels per inch, and back.
int pointsToPixels(int points);
int pixelsToPoints(int pixels);

enum class MouseButton { Left, Right, Middle };

class Control {
public:
    virtual ~Control();
    Control(const Control &) = delete;
    Control &operator=(const Control &) = delete;

    QString name() const;

    bool visible() const;
    void setVisible(bool visible);
    bool enabled() const;
    void setEnabled(bool enabled);
    void bringToFront();

    int left() const;
    int top() const;
    int width() const;
    int height() const;

    int fontSize() const; // points
    void setFontSize(int points);
    QColor fontColor() const;
    void setFontColor(const QColor &color);

    // The widget behind the control: for the shell and for tests.
    QWidget *widget() const { return widget_; }

protected:
    explicit Control(QWidget *widget);
    virtual void fontChanged() {}
    // The palette role a kind draws its text with (an edit box's text, a
    // button's caption, everything else's label).
    virtual int textRole() const;

private:
    QWidget *widget_;
};

class Label : public Control {
public:
    explicit Label(QWidget *widget);
    QString caption() const;
    void setCaption(const QString &caption);

protected:
    void fontChanged() override;
};

// An opaque picture (a photograph: no transparent pixels) decoded the first
// time it is needed, when a control that holds it is painted or its picture is
// asked for. Every control that holds it shares the one decoded image. Its
// size is known without decoding it.
class DeferredPicture {
public:
    DeferredPicture(const QString &description, std::function<QSize()> size,
                    std::function<QImage()> decode);
    const QString &description() const { return description_; }
    QSize size() const;
    const QImage &image() const;

private:
    QString description_;
    mutable std::function<QSize()> readSize_;
    mutable std::function<QImage()> decode_;
    mutable QSize size_;
    mutable QImage image_;
};

// A picture control. Not stretched, it draws its picture at the picture's own
// size from its top-left corner (clipped to the control); stretched, it scales
// the picture to its size. Whatever lies under a picture that covers the whole
// control is not painted.
class Image : public Control {
public:
    explicit Image(QWidget *widget);
    QImage picture() const;
    void setPicture(const QImage &picture);
    void setPicture(std::shared_ptr<const DeferredPicture> picture);
    void setStretch(bool stretch);

    // Mouse events in the order the window delivers them: mouse-down, click
    // (only for a primary-button press released over the picture), mouse-up
    // (always to the picture that got the mouse-down). A press that began
    // while another button was held, or that is still held when the picture
    // is disabled or hidden, gets its mouse-up at once and no click, so every
    // press ends with exactly one mouse-up.
    std::function<void(MouseButton)> onMouseDown;
    std::function<void()> onClick;
    std::function<void(MouseButton)> onMouseUp;
};

// An edit box. A text set here is shown from its first character; a text
// wider than the box loses its end, never its start. Its widget is a
// QLineEdit, or, for an edit box created hidden, its place in the window (a
// MadeOnShow), which makes the QLineEdit at the first show; until then the
// control keeps the text.
class Edit : public Control {
public:
    explicit Edit(QWidget *widget);
    QString text() const;
    void setText(const QString &text);
    void setColor(const QColor &background);

protected:
    int textRole() const override;

private:
    QLineEdit *lineEdit() const; // none before it is made
    QString text_;
};

class Button : public Control {
public:
    explicit Button(QWidget *widget);
    void setCaption(const QString &caption);
    std::function<void()> onClick;

protected:
    int textRole() const override;
};

class CheckBox : public Control {
public:
    explicit CheckBox(QWidget *widget);
    bool checked() const;
    void setChecked(bool checked);
    std::function<void()> onClick;
};

class RadioGroup : public Control {
public:
    explicit RadioGroup(QWidget *widget);
    void setItems(const QStringList &items);
    QStringList items() const;
    int itemIndex() const;
    void setItemIndex(int index);
    // The items' widgets, in order, for the window's focus chain.
    QList<QWidget *> itemWidgets() const;

private:
    void updateTabStop();
};

// A container: the group box and the panel.
class Container : public Control {
public:
    explicit Container(QWidget *widget) : Control(widget) {}
};

// A spin edit keeps its value itself; its spin box, over the whole signed
// 32-bit range, is made when the spin edit is first shown (the window's are
// never shown). widget() is its place in the window, which holds the spin box
// once made. onChange runs whenever the value changes, by the program or by the
// user, and not when it is set to the value it already has.
class SpinEdit : public Control {
public:
    // widget is a MadeOnShow place.
    explicit SpinEdit(QWidget *widget);
    int value() const { return value_; }
    void setValue(int value);
    std::function<void()> onChange;

private:
    QWidget *makeSpinBox(QWidget *place);
    int value_ = 0;
    QSpinBox *spinBox_ = nullptr;
};

// A repeating timer, created stopped. The program runs a timer only while it
// has something to do, so that an idle window wakes nothing up.
class Timer {
public:
    Timer(QWidget *owner, const QString &name, int intervalMs);
    ~Timer();
    Timer(const Timer &) = delete;
    Timer &operator=(const Timer &) = delete;
    int interval() const;
    bool active() const;
    // Starts the timer, or restarts it: the next tick comes one interval
    // from now.
    void start();
    // Starts or restarts the timer with its first tick firstTickMs from now
    // and every further tick one interval after the one before.
    void start(int firstTickMs);
    void stop();
    std::function<void()> onTimer;

private:
    QTimer *timer_;
    int interval_;
};

} // namespace ctl
