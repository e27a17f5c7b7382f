// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as it opens: every control of the description at its
// place with its caption, font and state, and every picture in its holder.
#include "assets/catalogue.h"
#include "controls/form.h"
#include "shell/form1.h"
#include "shell/inventory.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSpinBox>
#include <QTest>

// Builds a fresh TForm1 in each test and compares its widgets with two tables, the control
// inventory and the picture catalogue, and with constants written here. No state passes from one
// test to another, so each can run alone. Tests of structure read the widgets straight after
// construction. Those that need focus, a window frame or painted pixels first call show() and wait
// for the window, since none of these can be relied on earlier.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    // Walks the inventory and finds each widget by object name, so an entry's name must equal the
    // objectName of its widget. The qobject_cast branches then choose the checks that suit the
    // widget's class; a failed check ends the test at that entry.
    void everyControlAsDescribed()
    {
        TForm1 form1;
        QWidget *window = form1.form().widget();
        for (const shell::ControlEntry &item : shell::mainWindowInventory()) {
            const QString name = QString::fromLatin1(item.name);
            auto *w = window->findChild<QWidget *>(name);
            QVERIFY2(w, item.name);
            // isHidden() reads the widget's own hidden state. isVisible() would also depend on
            // whether the window and the parents are shown, and this test does not show the
            // window.
            QCOMPARE(w->isHidden(), !item.visible);
            QCOMPARE(w->pos(), QPoint(item.left, item.top));
            const QString caption = QString::fromUtf8(item.caption);
            if (auto *label = qobject_cast<QLabel *>(w)) {
                // These two labels get their text from the program: windowAsItOpens compares
                // Label21 with titleLine() and checks only the first character of Label20. Labels
                // are also left out of the size check in the else branch.
                if (name != QLatin1String("Label20") && name != QLatin1String("Label21"))
                    QCOMPARE(label->text(), caption);
            } else {
                QCOMPARE(w->size(), QSize(item.width, item.height));
            }
            if (auto *button = qobject_cast<QAbstractButton *>(w)) {
                QCOMPARE(button->text(), caption);
                if (item.kind == ctl::Form::Kind::CheckBox)
                    QCOMPARE(button->isChecked(), item.checked);
            }
            if (auto *edit = qobject_cast<QLineEdit *>(w))
                QCOMPARE(edit->text(), caption);
            // The caption column holds a spin box's starting value as text. toInt() gives 0 for an
            // empty caption, so such an entry expects 0.
            if (auto *spin = qobject_cast<QSpinBox *>(w))
                QCOMPARE(spin->value(), caption.toInt());
            // A fontPixels of 0 in the inventory stands for the default of 12 pixels, and a null
            // fontFamily leaves the family unchecked.
            QCOMPARE(w->font().pixelSize(), item.fontPixels ? item.fontPixels : 12);
            QCOMPARE(w->font().bold(), item.bold);
            if (item.fontFamily)
                QCOMPARE(w->font().family(), QString::fromUtf8(item.fontFamily));
        }
    }

    void windowAsItOpens()
    {
        TForm1 form1;
        QWidget *window = form1.form().widget();
        QCOMPARE(window->size(), QSize(890, 695));
        // The window title carries one space more at its end than the same line shown in Label21.
        QCOMPARE(window->windowTitle(), shell::titleLine() + QLatin1Char(' '));
        QVERIFY(shell::titleLine().startsWith(QStringLiteral("Pelorin Verβ1.03\u30002004.6.13 ")));
        QCOMPARE(form1.Label21->caption(), shell::titleLine());
        QVERIFY(form1.Label20->caption().startsWith(QLatin1Char('(')));
        QCOMPARE(form1.rowWeight, 100);
        QCOMPARE(form1.RadioGroup1->itemIndex(), 3);
        QCOMPARE(form1.RadioGroup1->items(),
                 QStringList({"１０だい", "２０だい", "５０だい", "１００だい"}));
        QCOMPARE(form1.Edit1->text(), QString());
        QVERIFY(form1.keypadCover()->visible());
        QVERIFY(!form1.Panel1->visible());
        for (auto *command : {form1.Button4, form1.Button7, form1.Button9})
            QVERIFY(command->enabled());
        QCOMPARE(form1.Timer1->interval(), 100);
        QCOMPARE(form1.Timer2->interval(), 100);
        // The text at the bottom stays inside the window.
        for (auto *label : {form1.Label18, form1.Label20, form1.Label21})
            QVERIFY2(label->left() + label->widget()->sizeHint().width() <= 890,
                     qPrintable(label->name()));
        // The secondary window exists, hidden.
        auto *form2 = [] {
            // topLevelWidgets() lists hidden windows as well, so Form2 can be found by name
            // without having been shown.
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("Form2"))
                    return w;
            // The cast gives both returns the type QWidget *, which the lambda's deduced return
            // type requires.
            return static_cast<QWidget *>(nullptr);
        }();
        QVERIFY(form2);
        QVERIFY(form2->isHidden());
        QCOMPARE(form2->size(), QSize(401, 480));
    }

    void japaneseTextHasAJapaneseFont()
    {
        TForm1 form1;
        // QFontInfo reports the font really matched on this system, whereas QFont would only
        // repeat the family asked for. The test therefore fails where no IPA font can be used,
        // even if the right name was requested.
        const QFontInfo info(form1.form().widget()->font());
        QVERIFY2(info.family().startsWith(QLatin1String("IPA")), qPrintable(info.family()));
        const QFontInfo digits(form1.Button17->widget()->font());
        QVERIFY2(digits.family().startsWith(QLatin1String("IPA")), qPrintable(digits.family()));
    }

    void picturesInTheirHolders()
    {
        TForm1 form1;
        for (const assets::CatalogueEntry &entry : assets::catalogue()) {
            auto *holder = form1.form().find<ctl::Image>(QString::fromLatin1(entry.holder));
            QVERIFY2(holder, entry.holder);
            // Checked before the comparison because two null pictures compare equal: a file that
            // failed to load on both sides would otherwise pass.
            QVERIFY2(!holder->picture().isNull(), entry.holder);
            QCOMPARE(holder->picture(), assets::loadPicture(QString::fromLatin1(entry.file)));
        }
        // Empty at start: the feedback frames, the scratch holder, the inert
        // pictures and 75 tiles.
        for (auto *empty : {form1.Image1, form1.Image2, form1.Image43, form1.Image65, form1.Image66,
                            form1.Image67})
            QVERIFY2(empty->picture().isNull(), qPrintable(empty->name()));
        int tilesWithPicture = 0;
        // Rows and columns count from 1. Tiles are 33 pixels square but step by 40 across and 32
        // down, so neighbours in a column share one pixel line. From row 5 the top offset grows
        // from 8 to 16: row 4 starts at 8 + 96 = 104 and row 5 at 16 + 128 = 144.
        for (int r = 1; r <= 9; ++r)
            for (int c = 1; c <= 9; ++c) {
                ctl::Image *tile = form1.tile(r, c);
                QVERIFY(tile->visible());
                QCOMPARE(tile->widget()->parentWidget(), form1.Panel1->widget());
                QCOMPARE(tile->widget()->geometry(),
                         QRect(8 + 40 * (c - 1), (r <= 4 ? 8 : 16) + 32 * (r - 1), 33, 33));
                if (!tile->picture().isNull()) {
                    ++tilesWithPicture;
                    // Column 1 has pictures in row 1 and rows 5 to 9, which makes the 6 counted
                    // below and leaves 81 - 6 = 75 tiles empty.
                    QVERIFY(c == 1 && (r == 1 || r >= 5));
                }
            }
        QCOMPARE(tilesWithPicture, 6);
        // The image numbers do not run on along a row: one step to the right goes from 69 to 80.
        // Code should reach tiles through tile(r, c) and not work out names.
        QCOMPARE(form1.tile(1, 1)->name(), QStringLiteral("Image69"));
        QCOMPARE(form1.tile(1, 2)->name(), QStringLiteral("Image80"));
        QCOMPARE(form1.tile(9, 9)->name(), QStringLiteral("Image167"));
        QCOMPARE(form1.operandSlots()[0]->widget()->accessibleName(), QStringLiteral("blank"));
        QCOMPARE(form1.Image50->widget()->accessibleName(), QStringLiteral("7"));
    }

    void coverLiesOverTheKeypad()
    {
        TForm1 form1;
        // Qt keeps sibling widgets in stacking order in children(), the later ones on top, so a
        // higher index means nearer the viewer. indexOf() gives -1 for a widget that is not a
        // direct child of the form's widget, so the comparison only has meaning for direct
        // children.
        const QObjectList stack = form1.form().widget()->children();
        const auto position = [&](ctl::Control *c) { return stack.indexOf(c->widget()); };
        for (auto *key :
             {form1.Image41, form1.Image44, form1.Image52, form1.Image62, form1.Image63})
            QVERIFY(position(form1.keypadCover()) > position(key));
        QCOMPARE(form1.keypadCover()->widget()->geometry(), QRect(560, 152, 233, 281));
        // Windowed controls lie above every label and picture.
        QVERIFY(position(form1.Panel1) > position(form1.keypadCover()));
        QVERIFY(position(form1.Edit2) > position(form1.Label18));
    }

    // The window opens with the focus on CheckBox1; Tab walks the visible
    // windowed controls in their order, entering the radio group once, on its
    // chosen item, and Shift+Tab walks back.
    void focusOrder()
    {
        TForm1 form1;
        QWidget *window = form1.form().widget();
        form1.show();
        // Keyboard focus belongs to the active window, so focusWidget() is not dependable until
        // the window has become active.
        QVERIFY(QTest::qWaitForWindowActive(window));
        QCOMPARE(QApplication::focusWidget(), form1.CheckBox1->widget());

        // Moves the choice away from the item 3 set at opening, so the walk shows that the stop
        // follows the current choice.
        form1.RadioGroup1->setItemIndex(1);
        const QWidget *chosen = form1.RadioGroup1->itemWidgets().at(1);
        const QList<const QWidget *> order = {form1.CheckBox1->widget(),
                                              form1.CheckBox2->widget(),
                                              form1.CheckBox3->widget(),
                                              form1.CheckBox4->widget(),
                                              form1.CheckBox5->widget(),
                                              form1.CheckBox6->widget(),
                                              form1.CheckBox7->widget(),
                                              form1.CheckBox8->widget(),
                                              form1.CheckBox9->widget(),
                                              form1.CheckBox10->widget(),
                                              form1.CheckBox11->widget(),
                                              form1.Button8->widget(),
                                              chosen,
                                              form1.Edit1->widget(),
                                              form1.BitBtn1->widget(),
                                              form1.BitBtn2->widget(),
                                              form1.BitBtn3->widget()};
        // Each key goes to whichever widget has the focus now, so every step depends on the one
        // before. The focus starts on order[0]; the loop ends on the last entry, and the walk back
        // therefore begins at size() - 2.
        for (qsizetype i = 1; i < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), order[i]->objectName());
        }
        for (qsizetype i = order.size() - 2; i >= 0; --i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget()->objectName(), order[i]->objectName());
        }

        // Inside the group the arrow keys choose the next item, which then
        // becomes the group's stop.
        form1.RadioGroup1->itemWidgets().at(1)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(form1.RadioGroup1->itemIndex(), 2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form1.Edit1->widget());
        // Going back into the group must land on item 2, just chosen with the arrow key, and no
        // longer on item 1.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), form1.RadioGroup1->itemWidgets().at(2));
    }

    // On a screen smaller than the window (the offscreen screen is 800
    // pixels wide), the frame's top-left corner, title bar and all, stays in
    // the screen's available area, where it can be grabbed.
    void windowStaysOnASmallScreen()
    {
        TForm1 form1;
        QWidget *window = form1.form().widget();
        form1.show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QRect available = window->screen()->availableGeometry();
        const QRect frame = window->frameGeometry();
        // Makes sure the case is really tested: if the whole frame fitted the available area, the
        // corner check below would prove nothing about small screens.
        QVERIFY(frame.width() > available.width() || frame.height() > available.height());
        QVERIFY2(available.contains(frame.topLeft()),
                 qPrintable(QStringLiteral("frame at %1,%2").arg(frame.x()).arg(frame.y())));
    }

    // What a picture does not cover of its control shows the window under it;
    // the cover, which fills its control, shows only itself.
    void picturesDrawnOverTheWindow()
    {
        TForm1 form1;
        QWidget *widget = form1.form().widget();
        form1.show();
        QVERIFY(QTest::qWaitForWindowExposed(widget));
        // The screen's copy of the window, as the window painted it.
        const QImage window = widget->screen()->grabWindow(widget->winId()).toImage();
        // The coordinates below are the form's own, so they match the grabbed image only if it has
        // one pixel for each of the form's units.
        QCOMPARE(window.size(), QSize(890, 695));
        const QImage blank = form1.blankGlyph()->picture(); // 54 × 72 in 55 × 73 slots
        for (auto *slot : form1.operandSlots())
            for (int y = 0; y < 73; ++y) {
                // The picture fills columns 0 to 53 of its slot, so column 54 must show the form's
                // green in all 73 rows. The pixel to its left must equal the picture's last
                // column, 53, for rows 0 to 71, which also shows that the picture is neither
                // stretched nor shifted sideways.
                const QPoint edge(slot->left() + 54, slot->top() + y);
                QCOMPARE(QColor(window.pixel(edge)), ctl::clGreen);
                if (y < 72)
                    QCOMPARE(window.pixel(edge - QPoint(1, 0)), blank.pixel(53, y));
            }
        const QImage cover = form1.keypadCover()->picture();
        // The same rectangle as the cover's geometry in coverLiesOverTheKeypad; if the cover
        // moves, both must change. An exact match means that nothing below or above it shows
        // within that area.
        QCOMPARE(window.copy(560, 152, 233, 281), cover);
    }
};

// Supplies main() with a QApplication, which the widgets need, and runs the private slots as
// tests. The moc file is included after it because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
