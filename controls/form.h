// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A window of the control layer: a top-level widget with a colour, a font, a
// kept drawing surface and the controls created on it.
//
// The drawing surface (Canvas) keeps what handlers draw on the window in an
// image that every paint of the window shows under its controls, so that it
// survives the window being covered, minimised or resized. The image covers
// only the part of the client area drawn on so far: nothing before the first
// drawing.
//
// Controls are created by kind and by name on the form or inside a container;
// the form owns them for its whole life. Labels and pictures are created before
// windowed controls by the shell, so that windowed controls lie above them.
#pragma once

#include "controls/controls.h"

#include <QFont>
#include <QHash>
#include <QRect>

#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QWidget;

namespace ctl {

class FormWidget;

class Canvas {
public:
    Canvas(QWidget *owner, const QSize &size);
    void setPenColor(const QColor &color) { penColor_ = color; }
    void setBrushColor(const QColor &color) { brushColor_ = color; }
    void setFont(const QFont &font) { font_ = font; }
    void setTextColors(const QColor &text, const QColor &background);

    // Outline with the pen and fill with the brush; right and bottom are
    // exclusive.
    void rectangle(int left, int top, int right, int bottom);
    // Text with its top-left corner at (x, y), on an opaque background.
    void textOut(int x, int y, const QString &text);
    // A picture at its own size with its top-left corner at (x, y).
    void draw(int x, int y, const QImage &picture);

    // What has been drawn, and where its top-left corner lies in the window.
    const QImage &image() const { return image_; }
    QPoint origin() const { return bounds_.topLeft(); }

private:
    // Grows the image to cover area too (clipped to the client area) and
    // returns a painter on it in window coordinates; none when area lies
    // outside the client area.
    std::unique_ptr<QPainter> paintOn(const QRect &area);

    QWidget *owner_;
    QRect clientArea_;
    QRect bounds_;
    QImage image_;
    QColor penColor_{clBlack};
    QColor brushColor_{clWhite};
    QColor textColor_{clBlack};
    QColor textBackground_{clWhite};
    QFont font_;
};

class Form {
public:
    Form(const QString &name, const QString &caption, const QSize &clientSize, const QColor &color,
         const QFont &font);
    ~Form();
    Form(const Form &) = delete;
    Form &operator=(const Form &) = delete;

    QWidget *widget() const;
    QColor color() const { return color_; }
    QFont font() const { return font_; }
    Canvas &canvas() { return *canvas_; }

    // Every character typed while the window is active reaches this handler
    // before the control that has the focus; the character is not consumed.
    // A key pressed with Ctrl, Alt or Meta held types no character here.
    std::function<void(QChar)> onKeyPress;

    enum class Kind {
        Label,
        Image,
        Edit,
        Button,
        BitBtn,
        CheckBox,
        GroupBox,
        RadioGroup,
        Panel,
        SpinEdit
    };

    // Creates a control of the given kind at its place; parent is the name
    // of a container created earlier, or empty for the form itself. An edit
    // box created hidden makes its Qt widget when it is first shown.
    Control *create(Kind kind, const QString &name, const QString &parent, const QRect &place,
                    bool hidden = false);
    Timer *createTimer(const QString &name, int intervalMs);

    Control *find(const QString &name) const;
    template <typename T> T *find(const QString &name) const
    {
        return dynamic_cast<T *>(find(name));
    }

    // Shows the window centred in the screen's available area (the screen
    // without panels and docks). Its frame's top-left corner, with the title
    // bar, stays inside that area: on a screen smaller than the window, the
    // right and bottom of the window are what lie beyond the screen.
    void showCentred();

private:
    QColor color_;
    QFont font_;
    FormWidget *widget_;
    std::unique_ptr<Canvas> canvas_;
    std::vector<std::unique_ptr<Control>> controls_;
    std::vector<std::unique_ptr<Timer>> timers_;
    QHash<QString, Control *> byName_;
};

} // namespace ctl
