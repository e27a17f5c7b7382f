// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The three division drills (exact, with remainders, hard problems). No
// control of the window starts them; called directly they run like the
// multiplication drill, asking dividend ÷ divisor for the quotient.
#include "common/scripted_random.h"
#include "shell/form1.h"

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
};

QTEST_MAIN(TestDivisionDrills)
#include "tst_division_drills.moc"
