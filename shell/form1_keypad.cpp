// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Answer entry: the digit and clear operations behind the keypad, the pad
// pictures with their pressed look, and the keyboard.
#include "drill/drill_rules.h"
#include "shell/form1.h"

// ---- the keypad ------------------------------------------------------------

// One row per key: its keyboard character, its hidden button (whose click
// handler is the key's operation), its pad picture and the picture the pad
// shows while pressed.
#define PELORIN_KEY(character, Button, Picture, Pressed)                                           \
    TForm1::KeypadKey                                                                              \
    {                                                                                              \
        &TForm1::Button, &TForm1::Button##Click, &TForm1::Picture, &TForm1::Pressed, character,    \
            &TForm1::Picture##MouseDown, &TForm1::Picture##Click, &TForm1::Picture##MouseUp        \
    }

const std::array<TForm1::KeypadKey, 11> &TForm1::keypad()
{
    static const std::array<KeypadKey, 11> keys = {
        PELORIN_KEY('0', Button26, Image41, Image42), PELORIN_KEY('1', Button23, Image44, Image53),
        PELORIN_KEY('2', Button24, Image45, Image54), PELORIN_KEY('3', Button25, Image46, Image55),
        PELORIN_KEY('4', Button20, Image47, Image56), PELORIN_KEY('5', Button21, Image48, Image57),
        PELORIN_KEY('6', Button22, Image49, Image58), PELORIN_KEY('7', Button17, Image50, Image59),
        PELORIN_KEY('8', Button18, Image51, Image60), PELORIN_KEY('9', Button19, Image52, Image61),
        PELORIN_KEY('c', Button28, Image62, Image63)};
    return keys;
}
#undef PELORIN_KEY

std::array<ctl::Image *, 11> TForm1::padPictures() const
{
    std::array<ctl::Image *, 11> pictures{};
    for (std::size_t i = 0; i < pictures.size(); ++i)
        pictures[i] = this->*keypad()[i].picture;
    return pictures;
}

std::array<ctl::Button *, 11> TForm1::keypadButtons() const
{
    std::array<ctl::Button *, 11> buttons{};
    for (std::size_t i = 0; i < buttons.size(); ++i)
        buttons[i] = this->*keypad()[i].button;
    return buttons;
}

const TForm1::KeypadKey &TForm1::keyOfPicture(ctl::Image *TForm1::*picture)
{
    for (const KeypadKey &key : keypad())
        if (key.picture == picture)
            return key;
    Q_UNREACHABLE();
}

// ---- digits and clear ------------------------------------------------------

void TForm1::enterDigit(int digit)
{
    if (!drill::appendDigit(entryValue, digit))
        return; // the answer would not fit: the digit is ignored
    if (entryValue < 10)
        showDigit(Image27, digit);
    if (entryValue > 9)
        showDigit(Image68, digit);
    Button33Click();
}

void TForm1::Button17Click() { enterDigit(7); }
void TForm1::Button18Click() { enterDigit(8); }
void TForm1::Button19Click() { enterDigit(9); }
void TForm1::Button20Click() { enterDigit(4); }
void TForm1::Button21Click() { enterDigit(5); }
void TForm1::Button22Click() { enterDigit(6); }
void TForm1::Button23Click() { enterDigit(1); }
void TForm1::Button24Click() { enterDigit(2); }
void TForm1::Button25Click() { enterDigit(3); }
void TForm1::Button26Click() { enterDigit(0); }

// Takes back one step of the entry: the latest digit of a value of two digits
// or more, else the whole value. The wrong-answer feedback goes either way.
void TForm1::Button28Click()
{
    Label12->setVisible(false);
    Image1->setVisible(false);
    const bool severalDigits = entryValue >= 10;
    entryValue = severalDigits ? entryValue / 10 : 0;
    (severalDigits ? Image68 : Image27)->setPicture(blankGlyph()->picture());
}

// ---- keyboard --------------------------------------------------------------

void TForm1::FormKeyPress(QChar key)
{
    // With the keypad locked no problem is being asked (before the first drill,
    // after the results): keys answer nothing then.
    if (keypadLocked())
        return;
    for (const KeypadKey &padKey : keypad())
        if (key == QLatin1Char(padKey.character)) {
            (this->*padKey.operation)();
            return;
        }
}

// ---- pad pictures ----------------------------------------------------------

void TForm1::padMouseDown(ctl::Image *TForm1::*picture, ctl::MouseButton)
{
    ctl::Image *pad = this->*picture;
    Image43->setPicture(pad->picture());
    pad->setPicture((this->*keyOfPicture(picture).pressedPicture)->picture());
}

void TForm1::padClick(ctl::Image *TForm1::*picture) { (this->*keyOfPicture(picture).operation)(); }

void TForm1::padMouseUp(ctl::Image *TForm1::*picture)
{
    (this->*picture)->setPicture(Image43->picture());
}

void TForm1::Image63MouseUp(ctl::MouseButton) { Image63->setPicture(Image43->picture()); }

void TForm1::wireKeypad()
{
    for (const KeypadKey &key : keypad()) {
        (this->*key.button)->onClick = [this, &key] { (this->*key.operation)(); };
        ctl::Image *pad = this->*key.picture;
        pad->onMouseDown = [this, &key](ctl::MouseButton b) { (this->*key.mouseDown)(b); };
        pad->onClick = [this, &key] { (this->*key.click)(); };
        pad->onMouseUp = [this, &key](ctl::MouseButton b) { (this->*key.mouseUp)(b); };
    }
    Image63->onMouseUp = [this](ctl::MouseButton b) { Image63MouseUp(b); };
}
