// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The action lists the event fuzzer once found breaking the main window,
// replayed on a fresh window with every invariant checked after each action;
// and the fuzzer's own footing: sequences survive being written out and read
// back, and the checks do catch a window that breaks its invariants.
#include "worksheet/printer.h"
#include "fuzz/actions.h"
#include "fuzz/harness.h"
#include "shell/form1.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {
fuzz::Action act(const char *line)
{
    QString error;
    const auto action = fuzz::Action::parse(QString::fromUtf8(line), &error);
    if (!action)
        qFatal("%s", qPrintable(error));
    return *action;
}
} // namespace

using Plant = std::function<void(TForm1 &)>;
Q_DECLARE_METATYPE(Plant)

class TestFuzzReplays : public QObject {
    Q_OBJECT
private slots:
    void regressions_data()
    {
        QTest::addColumn<QString>("file");
        const QDir dir(QStringLiteral(PELORIN_FUZZ_REGRESSIONS));
        const QStringList files =
            dir.entryList({QStringLiteral("*.actions")}, QDir::Files, QDir::Name);
        QVERIFY(!files.isEmpty());
        for (const QString &name : files)
            QTest::newRow(qPrintable(name)) << dir.filePath(name);
    }
    void regressions()
    {
        QFETCH(QString, file);
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QString error;
        const auto sequence = fuzz::Sequence::parse(QString::fromUtf8(f.readAll()), &error);
        QVERIFY2(sequence, qPrintable(error));
        QVERIFY(!sequence->actions.empty());
        QTemporaryDir pdfDir;
        const fuzz::RunResult result = fuzz::run(*sequence, {pdfDir.path(), {}, {}});
        QVERIFY2(!result.failure,
                 qPrintable(result.failure ? result.failure->toString() : QString()));
        QCOMPARE(result.actionsRun, static_cast<int>(sequence->actions.size()));
    }

    // A generated sequence reads back as itself, and a seed always gives the
    // same sequence, so that a failure can be replayed from what was printed.
    void sequencesReplay()
    {
        for (std::uint64_t seed : {1u, 2u, 3u, 99u}) {
            const fuzz::Sequence sequence = fuzz::generate(seed, 600);
            QCOMPARE(fuzz::generate(seed, 600).toText(), sequence.toText());
            QString error;
            const auto back = fuzz::Sequence::parse(sequence.toText(), &error);
            QVERIFY2(back, qPrintable(error));
            QCOMPARE(back->toText(), sequence.toText());
        }
    }

    // A fault planted in the window after a drill start is reported after the
    // next action, under the invariant it breaks.
    void plantedFaultsAreCaught_data()
    {
        QTest::addColumn<Plant>("plant");
        QTest::addColumn<QString>("invariant");
        QTest::newRow("rowWeight off")
            << Plant([](TForm1 &f) { f.rowWeight -= 10; }) << "rowWeight";
        QTest::newRow("a mark of 2") << Plant([](TForm1 &f) { f.WorkSet[400].mark = 2; }) << "mark";
        QTest::newRow("a problem skipped") << Plant([](TForm1 &f) {
            f.WorkSet[2].mark = drill::markAsked;
            ++f.drillPos;
        }) << "drill order";
        QTest::newRow("a pad key left pressed") << Plant([](TForm1 &f) {
            // The key 1 shows its pressed picture with no button held.
            const TForm1::KeypadKey &one = TForm1::keypad()[1];
            (f.*one.picture)->setPicture((f.*one.pressedPicture)->picture());
        }) << "pad picture";
        QTest::newRow("a wrong operand shown") << Plant([](TForm1 &f) {
            const int second = f.WorkSet[f.drillPos].second;
            f.operandSlots()[2]->setPicture(f.digitGlyphs()[second == 1 ? 2 : 1]->picture());
        }) << "problem line";
        QTest::newRow("the clock's timer stopped")
            << Plant([](TForm1 &f) { f.Timer2->stop(); }) << "timer";
        QTest::newRow("a document left open")
            << Plant([](TForm1 &f) { f.printer().beginDoc(worksheet::Document::Worksheet); })
            << "printer idle";
        QTest::newRow("a problem of an unticked row")
            << Plant([](TForm1 &f) { f.WorkSet[f.drillPos].first = 0; }) << "drill problem";
    }
    void plantedFaultsAreCaught()
    {
        QFETCH(Plant, plant);
        QFETCH(QString, invariant);
        QTemporaryDir pdfDir;
        fuzz::Harness harness(1, pdfDir.path());
        QVERIFY(!harness.step(act("check CheckBox10 off"), 0));
        QVERIFY(!harness.step(act("call BitBtn1Click"), 1));
        plant(harness.form1());
        const auto failure = harness.step(act("tick2 1"), 2);
        QVERIFY(failure);
        QCOMPARE(failure->invariant, invariant);
        QCOMPARE(failure->action, 2);
    }
};

QTEST_MAIN(TestFuzzReplays)
#include "tst_fuzz_replays.moc"
