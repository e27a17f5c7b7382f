// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The three division drills (exact, with remainders, hard problems). They
// run like the multiplication drill, asking dividend ÷ divisor for the
// quotient; the start button starts one in a window opened for it
// (pelorin --drill), which differs from the plain window by that button's
// caption alone.
#include "common/scripted_random.h"
#include "controls/form.h"
#include "shell/form1.h"

#include <QPushButton>
#include <QTest>

#include <set>

namespace {
using Start = void (TForm1::*)();
struct Fixture {
    TForm1 form1{std::make_unique<ScriptedRandom>()};
    const problems::Problem &current() const { return form1.WorkSet[form1.drillPos]; }
    void type(const QString &keys)
    {
        for (QChar key : keys)
            form1.FormKeyPress(key);
    }
    void tick()
    {
        for (int i = 0; i < drill::feedbackEndTick; ++i)
            form1.Timer1Timer();
    }
    static QString shown(ctl::Image *slot) { return slot->widget()->accessibleName(); }
};
} // namespace

Q_DECLARE_METATYPE(Start)
Q_DECLARE_METATYPE(drill::StartDrill)

namespace {
// The start button as the window has it, found by its name.
QPushButton *startButton(TForm1 &form1)
{
    return form1.form().widget()->findChild<QPushButton *>(QStringLiteral("BitBtn1"));
}

QImage painted(QWidget *widget) { return widget->grab().toImage(); }

// How the start button is pressed: with the mouse, or Space or Enter while
// it has the focus.
enum class Press { click, space, enter };
void press(QPushButton *button, Press how)
{
    button->setFocus(Qt::OtherFocusReason);
    switch (how) {
    case Press::click:
        QTest::mouseClick(button, Qt::LeftButton);
        break;
    case Press::space:
        QTest::keyClick(button, Qt::Key_Space);
        break;
    case Press::enter:
        QTest::keyClick(button, Qt::Key_Return);
        QTest::keyClick(button, Qt::Key_Enter);
        break;
    }
}
} // namespace
Q_DECLARE_METATYPE(Press)

class TestDivisionDrills : public QObject {
    Q_OBJECT
private slots:
    void starts_data()
    {
        QTest::addColumn<Start>("start");
        QTest::addColumn<int>("setSize");
        QTest::addColumn<bool>("remainders");
        QTest::newRow("exact (Button31)") << &TForm1::Button31Click << 162 << false;
        QTest::newRow("with remainders (Button29)") << &TForm1::Button29Click << 324 << true;
        QTest::newRow("hard (Button30)") << &TForm1::Button30Click << 100 << true;
    }
    void starts()
    {
        QFETCH(Start, start);
        QFETCH(int, setSize);
        QFETCH(bool, remainders);
        Fixture d;
        auto &f = d.form1;
        for (auto *button : {f.Button29, f.Button30, f.Button31})
            QVERIFY(!button->visible());
        f.RadioGroup1->setItemIndex(0);
        f.missCount = 3;
        (f.*start)();
        QCOMPARE(f.workCount, setSize);
        QCOMPARE(f.drillLength, 10);
        QCOMPARE(f.drillPos, 1);
        QCOMPARE(f.clockState, drill::clockRunning);
        QCOMPARE(f.missCount, 0);
        QVERIFY(!f.keypadCover()->visible());
        // The tile pictures are not touched by a division drill.
        QVERIFY(f.tile(1, 2)->picture().isNull());

        for (int n = 1; n <= 10; ++n) {
            const problems::Problem p = d.current();
            QCOMPARE(p.product, p.first * p.second + p.extra);
            QCOMPARE(p.extra != 0, remainders);
            // dividend ÷ divisor on screen
            QCOMPARE(f.Label6->caption(), QStringLiteral("÷"));
            const QString tens = p.product >= 10 ? QString::number(p.product / 10) : "blank";
            const auto [leftTens, leftOnes, rightSlot] = f.operandSlots();
            QCOMPARE(Fixture::shown(leftTens), tens);
            QCOMPARE(Fixture::shown(leftOnes), QString::number(p.product % 10));
            QCOMPARE(Fixture::shown(rightSlot), QString::number(p.first));
            if (n == 3) {
                // The dividend is never the answer (no quotient reaches 10).
                d.type(QString::number(p.second == 9 ? 8 : p.second + 1));
                QVERIFY(f.Label12->visible());
                d.type("c");
            }
            d.type(QString::number(p.second));
            QVERIFY2(f.Label13->visible(), qPrintable(QString::number(n)));
            d.tick();
        }
        QCOMPARE(f.Edit7->text(), QStringLiteral("10"));
        QCOMPARE(f.Edit2->text(), QStringLiteral("9"));
        QCOMPARE(f.Edit3->text(), QStringLiteral("1"));
        QCOMPARE(f.Edit4->text(), QStringLiteral("90%"));
        QVERIFY(f.keypadCover()->visible());
    }

    void hardDrillAsksEveryHardProblem()
    {
        Fixture d;
        auto &f = d.form1;
        f.WorkSet[150].first = 77; // above the hard set: left as it was
        f.Button30Click();
        QCOMPARE(f.drillLength, 100);
        std::set<std::pair<int, int>> asked;
        for (int slot = 1; slot <= 100; ++slot)
            asked.emplace(f.WorkSet[slot].product, f.WorkSet[slot].first);
        QCOMPARE(asked.size(), std::size_t(100));
        for (int slot = 1; slot <= 100; ++slot)
            QVERIFY(asked.count({f.HardSet[slot].product, f.HardSet[slot].first}));
        QCOMPARE(f.WorkSet[150].first, 77);
    }

    void aMultiplicationDrillAfterADivisionDrill()
    {
        Fixture d;
        auto &f = d.form1;
        f.Button29Click();
        f.BitBtn1Click();
        QCOMPARE(f.Label6->caption(), QStringLiteral("×"));
        d.type(QString::number(d.current().product));
        QVERIFY(f.Label13->visible());
    }

    // A window opened for a division drill paints the start button with that
    // drill's caption, and nothing else of the window differs from the plain
    // one: every pixel outside the button is the same, before and after it is
    // shown.
    void openedForADrillOnlyTheCaptionDiffers_data()
    {
        QTest::addColumn<drill::StartDrill>("drill");
        QTest::addColumn<QString>("caption");
        QTest::newRow("division") << drill::StartDrill::divisionWithRemainders
                                  << QStringLiteral("わり算れんしゅう");
        QTest::newRow("exact-division")
            << drill::StartDrill::exactDivision << QStringLiteral("わり算れんしゅう");
        QTest::newRow("hard") << drill::StartDrill::hard << QStringLiteral("むずかしいわり算");
    }
    void openedForADrillOnlyTheCaptionDiffers()
    {
        QFETCH(drill::StartDrill, drill);
        QFETCH(QString, caption);
        TForm1 plain{std::make_unique<ScriptedRandom>()};
        TForm1 opened{std::make_unique<ScriptedRandom>()};
        opened.openForDrill(drill);
        QCOMPARE(startButton(opened)->text(), caption);
        QCOMPARE(startButton(plain)->text(), QStringLiteral("九九れんしゅう"));

        // The button paints its caption: it looks like a plain window's
        // button given that caption, and unlike the plain button.
        TForm1 reference{std::make_unique<ScriptedRandom>()};
        reference.BitBtn1->setCaption(caption);
        const QImage button = painted(startButton(opened));
        QCOMPARE(button, painted(startButton(reference)));
        QVERIFY(button != painted(startButton(plain)));

        for (TForm1 *form : {&plain, &opened}) {
            form->show();
            QVERIFY(QTest::qWaitForWindowExposed(form->form().widget()));
        }
        QImage mine = painted(opened.form().widget());
        QImage theirs = painted(plain.form().widget());
        QCOMPARE(mine.size(), theirs.size());
        QVERIFY(mine != theirs);
        const QRect buttonRect = startButton(opened)->geometry();
        QCOMPARE(buttonRect, QRect(432, 152, 121, 57));
        for (QImage *image : {&mine, &theirs})
            for (int y = buttonRect.top(); y <= buttonRect.bottom(); ++y)
                for (int x = buttonRect.left(); x <= buttonRect.right(); ++x)
                    image->setPixel(x, y, 0);
        QCOMPARE(mine, theirs);
    }

    // Pressing the start button of a window opened for a drill starts that
    // drill, however it is pressed: a division is on screen, the quotient is
    // judged right and the drill runs on. Enter does what it does in the
    // plain window.
    void startButtonStartsTheDrill_data()
    {
        QTest::addColumn<drill::StartDrill>("drill");
        QTest::addColumn<Press>("how");
        QTest::addColumn<int>("setSize");
        QTest::addColumn<bool>("remainders");
        const std::tuple<const char *, drill::StartDrill, int, bool> drills[] = {
            {"division", drill::StartDrill::divisionWithRemainders, 324, true},
            {"exact-division", drill::StartDrill::exactDivision, 162, false},
            {"hard", drill::StartDrill::hard, 100, true}};
        const std::pair<const char *, Press> presses[] = {
            {"click", Press::click}, {"Space", Press::space}, {"Enter", Press::enter}};
        for (const auto &[word, kind, size, remainders] : drills)
            for (const auto &[name, how] : presses)
                QTest::addRow("%s, %s", word, name) << kind << how << size << remainders;
    }
    void startButtonStartsTheDrill()
    {
        QFETCH(drill::StartDrill, drill);
        QFETCH(Press, how);
        QFETCH(int, setSize);
        QFETCH(bool, remainders);

        // What the same press does in the plain window.
        TForm1 plain{std::make_unique<ScriptedRandom>()};
        plain.show();
        QVERIFY(QTest::qWaitForWindowExposed(plain.form().widget()));
        press(startButton(plain), how);
        const bool startsToday = plain.drillPos == 1;
        QVERIFY(how == Press::enter || startsToday); // a click and Space always do
        plain.form().widget()->close();

        Fixture d;
        auto &f = d.form1;
        f.openForDrill(drill);
        f.RadioGroup1->setItemIndex(0);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(f.form().widget()));
        press(startButton(f), how);
        if (!startsToday) {
            QCOMPARE(f.drillPos, 0);
            QVERIFY(f.keypadCover()->visible());
            return;
        }
        QCOMPARE(f.workCount, setSize);
        QCOMPARE(f.drillLength, 10);
        QCOMPARE(f.drillPos, 1);
        QVERIFY(!f.keypadCover()->visible());

        // The problem on screen is the division dividend ÷ divisor.
        const problems::Problem p = d.current();
        QCOMPARE(p.extra != 0, remainders);
        QCOMPARE(f.Label6->caption(), QStringLiteral("÷"));
        const auto [leftTens, leftOnes, rightSlot] = f.operandSlots();
        QCOMPARE(Fixture::shown(leftTens),
                 p.product >= 10 ? QString::number(p.product / 10) : QStringLiteral("blank"));
        QCOMPARE(Fixture::shown(leftOnes), QString::number(p.product % 10));
        QCOMPARE(Fixture::shown(rightSlot), QString::number(p.first));
        QCOMPARE(p.second, p.product / p.first);

        // The quotient is right: "ＯＫ!", and the next problem comes.
        d.type(QString::number(p.second));
        QVERIFY(f.Label13->visible());
        QVERIFY(!f.Label12->visible());
        d.tick();
        QCOMPARE(f.drillPos, 2);
        QCOMPARE(f.Label6->caption(), QStringLiteral("÷"));
        QCOMPARE(f.startButtonDrill(), drill);
    }
};

QTEST_MAIN(TestDivisionDrills)
#include "tst_division_drills.moc"
