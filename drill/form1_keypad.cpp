// Answer entry: the digit and clear operations behind the keypad, the pad
// pictures with their pressed look, and the keyboard.
#include "drill/drill_rules.h"
#include "shell/form1.h"

// One key of the drawn pad. It holds pointers to members, not objects, so one constant serves
// whichever form a handler runs on, and this->*key.picture finds that form's image.
struct TForm1::PadKey {
    ctl::Image *TForm1::*picture;
    ctl::Image *TForm1::*pressedPicture;
    void (TForm1::*operation)();
};

namespace {
using PadKey = TForm1::PadKey;
// Pictures follow the digits 1 to 9, but buttons do not: 7 to 9 are Button17 to Button19, 4 to 6
// are Button20 to Button22, 1 to 3 are Button23 to Button25.
const PadKey key0{&TForm1::Image41, &TForm1::Image42, &TForm1::Button26Click};
const PadKey key1{&TForm1::Image44, &TForm1::Image53, &TForm1::Button23Click};
const PadKey key2{&TForm1::Image45, &TForm1::Image54, &TForm1::Button24Click};
const PadKey key3{&TForm1::Image46, &TForm1::Image55, &TForm1::Button25Click};
const PadKey key4{&TForm1::Image47, &TForm1::Image56, &TForm1::Button20Click};
const PadKey key5{&TForm1::Image48, &TForm1::Image57, &TForm1::Button21Click};
const PadKey key6{&TForm1::Image49, &TForm1::Image58, &TForm1::Button22Click};
const PadKey key7{&TForm1::Image50, &TForm1::Image59, &TForm1::Button17Click};
const PadKey key8{&TForm1::Image51, &TForm1::Image60, &TForm1::Button18Click};
const PadKey key9{&TForm1::Image52, &TForm1::Image61, &TForm1::Button19Click};
const PadKey keyClear{&TForm1::Image62, &TForm1::Image63, &TForm1::Button28Click};
} // namespace

// ---- digits and clear ------------------------------------------------------

void TForm1::enterDigit(int digit)
{
    if (!drill::appendDigit(entryValue, digit))
        return; // the answer would not fit: the digit is ignored
    // The place is chosen from the value after the digit has gone in: at 4 the digit is drawn in
    // Image27, at 42 the 2 goes to Image68 and Image27 keeps its picture. While the value stays
    // below 10, as after a leading zero, the next digit is drawn over the last.
    if (entryValue < 10)
        showDigit(Image27, digit);
    if (entryValue > 9)
        showDigit(Image68, digit);
    // Reached only by an accepted digit; a refused one has left before any picture changes.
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

// Takes back the last digit: 42 becomes 4 and Image68 gets Image23's picture; a second press turns
// 4 into 0 and resets Image27. The two tests must stay in this order: with the division first, 42
// would become 4, then enter the other branch and lose both digits in one press.
void TForm1::Button28Click()
{
    if (entryValue < 10) {
        Label12->setVisible(false);
        Image1->setVisible(false);
        entryValue = 0;
        Image27->setPicture(Image23->picture());
    }
    if (entryValue >= 10) {
        Label12->setVisible(false);
        Image1->setVisible(false);
        entryValue /= 10;
        Image68->setPicture(Image23->picture());
    }
}

// ---- keyboard --------------------------------------------------------------

void TForm1::FormKeyPress(QChar key)
{
    // With the keypad locked no problem is being asked (before the first drill,
    // after the results): keys answer nothing then.
    if (keypadLocked())
        return;
    // The table is indexed by the digit, so its entries stand in the order 0 to 9 whatever the
    // button numbers: '7' gives index 7, Button17Click. The range test keeps the index inside the
    // ten entries.
    if (key >= QLatin1Char('0') && key <= QLatin1Char('9')) {
        void (TForm1::*const digits[])() = {&TForm1::Button26Click, &TForm1::Button23Click,
                                            &TForm1::Button24Click, &TForm1::Button25Click,
                                            &TForm1::Button20Click, &TForm1::Button21Click,
                                            &TForm1::Button22Click, &TForm1::Button17Click,
                                            &TForm1::Button18Click, &TForm1::Button19Click};
        (this->*digits[key.unicode() - '0'])();
    } else if (key == QLatin1Char('c')) {
        Button28Click();
    }
}

// ---- pad pictures ----------------------------------------------------------

void TForm1::padMouseDown(const PadKey &key, ctl::MouseButton)
{
    ctl::Image *picture = this->*key.picture;
    // The normal picture must be saved before it is overwritten. Image43 is the one store for all
    // keys, so padMouseUp for the same key has to end a press before another begins.
    Image43->setPicture(picture->picture());
    picture->setPicture((this->*key.pressedPicture)->picture());
}

void TForm1::padMouseUp(const PadKey &key) { (this->*key.picture)->setPicture(Image43->picture()); }

// Name must be the image that key.picture points to, or pressing one image would change the look
// of another. The click does not depend on the pressed look.
#define PAD_PICTURE_HANDLERS(Name, key)                                                            \
    void TForm1::Name##MouseDown(ctl::MouseButton button) { padMouseDown(key, button); }           \
    void TForm1::Name##Click() { (this->*key.operation)(); }                                       \
    void TForm1::Name##MouseUp(ctl::MouseButton) { padMouseUp(key); }
PAD_PICTURE_HANDLERS(Image41, key0)
PAD_PICTURE_HANDLERS(Image44, key1)
PAD_PICTURE_HANDLERS(Image45, key2)
PAD_PICTURE_HANDLERS(Image46, key3)
PAD_PICTURE_HANDLERS(Image47, key4)
PAD_PICTURE_HANDLERS(Image48, key5)
PAD_PICTURE_HANDLERS(Image49, key6)
PAD_PICTURE_HANDLERS(Image50, key7)
PAD_PICTURE_HANDLERS(Image51, key8)
PAD_PICTURE_HANDLERS(Image52, key9)
PAD_PICTURE_HANDLERS(Image62, keyClear)
#undef PAD_PICTURE_HANDLERS

void TForm1::Image63MouseUp(ctl::MouseButton) { Image63->setPicture(Image43->picture()); }

// The lambdas hold a bare this, so they must not be called once the form is gone.
void TForm1::wireKeypad()
{
// Name is pasted into the handler names, so a picture wired here also needs its
// PAD_PICTURE_HANDLERS line.
#define WIRE_PAD_PICTURE(Name)                                                                     \
    Name->onMouseDown = [this](ctl::MouseButton b) { Name##MouseDown(b); };                        \
    Name->onClick = [this] { Name##Click(); };                                                     \
    Name->onMouseUp = [this](ctl::MouseButton b) { Name##MouseUp(b); };
    WIRE_PAD_PICTURE(Image41)
    WIRE_PAD_PICTURE(Image44)
    WIRE_PAD_PICTURE(Image45)
    WIRE_PAD_PICTURE(Image46)
    WIRE_PAD_PICTURE(Image47)
    WIRE_PAD_PICTURE(Image48)
    WIRE_PAD_PICTURE(Image49)
    WIRE_PAD_PICTURE(Image50)
    WIRE_PAD_PICTURE(Image51)
    WIRE_PAD_PICTURE(Image52)
    WIRE_PAD_PICTURE(Image62)
#undef WIRE_PAD_PICTURE
    Image63->onMouseUp = [this](ctl::MouseButton b) { Image63MouseUp(b); };

    Button17->onClick = [this] { Button17Click(); };
    Button18->onClick = [this] { Button18Click(); };
    Button19->onClick = [this] { Button19Click(); };
    Button20->onClick = [this] { Button20Click(); };
    Button21->onClick = [this] { Button21Click(); };
    Button22->onClick = [this] { Button22Click(); };
    Button23->onClick = [this] { Button23Click(); };
    Button24->onClick = [this] { Button24Click(); };
    Button25->onClick = [this] { Button25Click(); };
    Button26->onClick = [this] { Button26Click(); };
    Button28->onClick = [this] { Button28Click(); };
}
