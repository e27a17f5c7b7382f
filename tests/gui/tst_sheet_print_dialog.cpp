// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Sheets printed as a parent prints them: from the worksheet window and from
// the worksheet command, through the real print dialog (answered by the test
// as a person would: printer, copies, the printer's properties) into the
// cups-pdf queues of the test set-up, one on A4, one on Letter and one that
// prints both sides. The scheduler's record of each job (its paper, its
// copies, its sides) and the PDF the queue made are what is checked.
#include "app/sheet_job.h"
#include "app/sheet_options.h"
#include "app/worksheet_command.h"
#include "app/worksheet_window.h"
#include "common/pdf_queue.h"
#include "common/sheet_reading.h"
#include "printing/system_printer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QPageSize>
#include <QPrintDialog>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <functional>

using worksheet::Paper;

namespace {

// What the person at the print dialog does: chooses a printer and the
// copies, and, when asked, opens the printer's properties, notes the paper
// they show and chooses another.
struct AtTheDialog {
    QString printer; // empty: the one the dialog starts on
    int copies = 1;
    std::optional<QPageSize::PageSizeId> propertiesPaper; // chosen there
    QString propertiesShowed;                             // the paper they showed
    bool answered = false;

    // Answers the next print dialog once it is open.
    void answerNextDialog()
    {
        QTimer::singleShot(50, [this] { answer(); });
    }

private:
    void answer()
    {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            answerNextDialog();
            return;
        }
        if (!printer.isEmpty()) {
            auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
            printers->setCurrentIndex(printers->findText(printer));
        }
        dialog->findChild<QSpinBox *>(QStringLiteral("copies"))->setValue(copies);
        if (propertiesPaper) {
            // The properties are a modal dialog of their own: answered once
            // they are open, and then the print dialog.
            QTimer::singleShot(100, [this, dialog] {
                auto *properties = qobject_cast<QDialog *>(QApplication::activeModalWidget());
                auto *sizes =
                    properties ? properties->findChild<QComboBox *>(QStringLiteral("pageSizeCombo"))
                               : nullptr;
                if (sizes) {
                    propertiesShowed = sizes->currentData().value<QPageSize>().key();
                    for (int i = 0; i < sizes->count(); ++i)
                        if (sizes->itemData(i).value<QPageSize>().id() == *propertiesPaper)
                            sizes->setCurrentIndex(i);
                    properties->accept();
                }
                QTimer::singleShot(50, dialog, [this, dialog] {
                    answered = true;
                    dialog->accept();
                });
            });
            dialog->findChild<QAbstractButton *>(QStringLiteral("properties"))->click();
            return;
        }
        answered = true;
        dialog->accept();
    }
};

// The jobs that arrive at queue after after, once there are count of them.
QList<QueueJob> awaitJobs(const QString &queue, int after, int count)
{
    QList<QueueJob> jobs;
    for (int i = 0; i < 1200 && (jobs = jobsSince(queue, after)).size() < count; ++i)
        QTest::qWait(100);
    return jobs;
}

// A page size in points as pdfinfo gives it, within 3 points of size (cups-pdf
// rounds the page to its own table of papers).
bool pageIs(const QString &file, const QPageSize &size)
{
    const QStringList points = pdfPageSize(file).split(QStringLiteral(" x "));
    const QSizeF want = size.size(QPageSize::Point);
    return points.size() == 2 && std::abs(points[0].toDouble() - want.width()) < 3 &&
           std::abs(points[1].toDouble() - want.height()) < 3;
}

// The first page of a printed job against the page saved: cups-pdf's paper
// may be a point or two off Qt's, so the pages are compared over the area
// both cover, from their bottom-left corners, where PDF pages start.
double printedDifference(const QString &printed, const QString &saved)
{
    const QImage a = pdfRaster(printed, rasterDpi);
    const QImage b = pdfRaster(saved, rasterDpi);
    const int width = std::min(a.width(), b.width());
    const int height = std::min(a.height(), b.height());
    if (a.isNull() || b.isNull() || std::abs(a.width() - b.width()) > 5 ||
        std::abs(a.height() - b.height()) > 5)
        return 1;
    return difference(a.copy(0, a.height() - height, width, height),
                      b.copy(0, b.height() - height, width, height));
}

template <class W> W *control(QWidget &window, const QString &name)
{
    for (W *widget : window.findChildren<W *>())
        if (widget->accessibleName() == name)
            return widget;
    return nullptr;
}

void choosePaper(app::WorksheetWindow &window, const QString &caption)
{
    auto *paper = control<QComboBox>(window, QStringLiteral("用紙"));
    paper->setCurrentIndex(paper->findText(caption));
}

// Runs the worksheet command as "pelorin" with the options read into reading.
int runCommand(const app::SheetRequestReading &reading)
{
    int argc = 1;
    char name[] = "pelorin";
    char *argv[] = {name, nullptr};
    return app::runWorksheetCommand(reading, argc, argv);
}

} // namespace

class TestSheetPrintDialog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (!pdfQueueExists(pdfQueue) || !pdfQueueExists(letterQueue))
            QSKIP("No cups-pdf queues PDF and PDF-Letter: set them up as scripts/setup.sh does.");
        qputenv("PAPERSIZE", "a4");
    }

    // B5 chosen in the window is the job's paper on either queue, the
    // dialog started on it or switched to it; three copies are three sheets
    // and one answer sheet; the page printed is the page saved (and so the
    // preview).
    void windowPaperThroughDialog_data()
    {
        QTest::addColumn<QString>("startQueue");
        QTest::addColumn<QString>("chosenQueue");
        QTest::newRow("A4 queue") << pdfQueue << QString();
        QTest::newRow("Letter queue") << letterQueue << QString();
        QTest::newRow("switched to the Letter queue") << pdfQueue << letterQueue;
    }
    void windowPaperThroughDialog()
    {
        QFETCH(QString, startQueue);
        QFETCH(QString, chosenQueue);
        qputenv("LPDEST", startQueue.toLocal8Bit());
        const QString queue = chosenQueue.isEmpty() ? startQueue : chosenQueue;
        const int before = lastJobId(queue);

        QTemporaryDir dir;
        app::WorksheetWindow window([] { return 4242u; });
        window.show();
        choosePaper(window, QStringLiteral("B5（JIS）"));
        AtTheDialog person;
        person.printer = chosenQueue;
        person.copies = 3;
        person.answerNextDialog();
        control<QAbstractButton>(window, QStringLiteral("印刷…"))->click();
        QVERIFY(person.answered);

        QList<QueueJob> jobs = awaitJobs(queue, before, 2);
        QCOMPARE(jobs.size(), 2);
        // The two lp commands run side by side: the scheduler may number the
        // answer sheet's job first. The sheet is told by its title.
        if (jobs[0].name.endsWith(QStringLiteral("の答え")))
            std::swap(jobs[0], jobs[1]);
        QVERIFY2(jobs[1].name.endsWith(QStringLiteral("の答え")), qPrintable(jobs[1].name));
        QCOMPARE(jobs[0].media, QStringLiteral("JISB5"));
        QCOMPARE(jobs[1].media, QStringLiteral("JISB5"));
        QCOMPARE(jobs[0].copies, 3);
        QCOMPARE(jobs[1].copies, 1);

        // cups-pdf writes the copies as pages.
        QString printed;
        QTRY_VERIFY_WITH_TIMEOUT(
            pdfPageCount(printed = jobFile(pdfQueueDirectory(), jobs[0].id)) == 3, 30000);
        QString answers;
        QTRY_VERIFY_WITH_TIMEOUT(
            pdfPageCount(answers = jobFile(pdfQueueDirectory(), jobs[1].id)) == 1, 30000);
        QVERIFY2(pageIs(printed, QPageSize(QPageSize::JisB5)), qPrintable(pdfPageSize(printed)));
        window.askFileName = [&dir](QWidget *, const QString &) {
            return dir.filePath(QStringLiteral("saved.pdf"));
        };
        window.saveClick();
        QVERIFY(printedDifference(printed, dir.filePath(QStringLiteral("saved.pdf"))) < samePage);
        QVERIFY(printedDifference(answers, dir.filePath(QStringLiteral("saved-答え.pdf"))) <
                samePage);
        // The comparison tells the sheet from its answers.
        QVERIFY(printedDifference(printed, dir.filePath(QStringLiteral("saved-答え.pdf"))) >
                samePage);
        QFile::remove(printed);
        QFile::remove(answers);
    }

    // The classroom kinds have no answer sheet: one job, on the paper chosen
    // in the window, with the copies asked for in the dialog, and the page
    // printed is the page saved.
    void classroomKindThroughDialog_data()
    {
        QTest::addColumn<QString>("kind"); // the window's caption
        QTest::newRow("がんばり表") << QStringLiteral("がんばり表");
        QTest::newRow("合格証") << QStringLiteral("合格証");
        QTest::newRow("記録表") << QStringLiteral("記録表");
    }
    void classroomKindThroughDialog()
    {
        QFETCH(QString, kind);
        qputenv("LPDEST", pdfQueue.toLocal8Bit());
        const int before = lastJobId(pdfQueue);

        QTemporaryDir dir;
        app::WorksheetWindow window([] { return 4242u; });
        window.show();
        control<QAbstractButton>(window, kind)->click();
        choosePaper(window, QStringLiteral("B5（JIS）"));
        AtTheDialog person;
        person.copies = 2;
        person.answerNextDialog();
        control<QAbstractButton>(window, QStringLiteral("印刷…"))->click();
        QVERIFY(person.answered);

        const QList<QueueJob> jobs = awaitJobs(pdfQueue, before, 1);
        QCOMPARE(jobs.size(), 1);
        QCOMPARE(jobs[0].media, QStringLiteral("JISB5"));
        QCOMPARE(jobs[0].copies, 2);
        QString printed;
        QTRY_VERIFY_WITH_TIMEOUT(
            pdfPageCount(printed = jobFile(pdfQueueDirectory(), jobs[0].id)) == 2, 30000);
        // The window hands its jobs over before the dialog's click returns:
        // an answer sheet's job would be in the queue by now, done or not.
        int handedOver = 0;
        for (const QueueJob &job : queueJobs(pdfQueue, "all"))
            handedOver += job.id > before ? 1 : 0;
        QCOMPARE(handedOver, 1);
        QVERIFY2(pageIs(printed, QPageSize(QPageSize::JisB5)), qPrintable(pdfPageSize(printed)));
        window.askFileName = [&dir](QWidget *, const QString &) {
            return dir.filePath(QStringLiteral("saved.pdf"));
        };
        window.saveClick();
        QVERIFY(printedDifference(printed, dir.filePath(QStringLiteral("saved.pdf"))) < samePage);
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("saved-答え.pdf"))));
        QFile::remove(printed);
    }

    // A paper chosen in the printer's properties is the job's paper; they
    // open showing the sheet's.
    void paperChosenInDialog()
    {
        qputenv("LPDEST", letterQueue.toLocal8Bit());
        const int before = lastJobId(letterQueue);
        app::WorksheetWindow window([] { return 4242u; });
        window.show();
        choosePaper(window, QStringLiteral("B5（JIS）"));
        control<QAbstractButton>(window, QStringLiteral("答えのプリントも"))->click();
        AtTheDialog person;
        person.propertiesPaper = QPageSize::A5;
        person.answerNextDialog();
        control<QAbstractButton>(window, QStringLiteral("印刷…"))->click();
        QVERIFY(person.answered);
        QCOMPARE(person.propertiesShowed, QStringLiteral("JISB5"));
        const QList<QueueJob> jobs = awaitJobs(letterQueue, before, 1);
        QCOMPARE(jobs.size(), 1);
        QCOMPARE(jobs[0].media, QStringLiteral("A5"));
        QString printed;
        QTRY_VERIFY_WITH_TIMEOUT(
            pdfPageCount(printed = jobFile(pdfQueueDirectory(), jobs[0].id)) == 1, 30000);
        QVERIFY2(pageIs(printed, QPageSize(QPageSize::A5)), qPrintable(pdfPageSize(printed)));
        // Laid out for A5: every problem on the page.
        for (const PdfItem &item : pdfOnePage(printed))
            QVERIFY(item.x >= 0 && item.x < 420 && item.y >= 0 && item.y < 595);
        QFile::remove(printed);
    }

    // "--paper b5" with the print dialog: the job is on B5 on the Letter queue.
    void commandPaperThroughDialog()
    {
        qputenv("LPDEST", letterQueue.toLocal8Bit());
        const int before = lastJobId(letterQueue);
        app::SheetRequestReading reading;
        reading.request.kind = worksheet::SheetKind::Hard;
        reading.request.paper = Paper::B5;
        reading.request.seed = 7;
        AtTheDialog person;
        person.answerNextDialog();
        QCOMPARE(runCommand(reading), 0);
        QVERIFY(person.answered);
        const QList<QueueJob> jobs = awaitJobs(letterQueue, before, 1);
        QCOMPARE(jobs.size(), 1);
        QCOMPARE(jobs[0].media, QStringLiteral("JISB5"));
        QString printed;
        QTRY_VERIFY_WITH_TIMEOUT(
            pdfPageCount(printed = jobFile(pdfQueueDirectory(), jobs[0].id)) == 1, 30000);
        QVERIFY2(pageIs(printed, QPageSize(QPageSize::JisB5)), qPrintable(pdfPageSize(printed)));
        QFile::remove(printed);
    }

    // A class set from the command through the print dialog: one job of its
    // worksheets, as many copies of the set as asked (cups-pdf writes the
    // copies as pages), and one of its answer sheets, once, both on the
    // set's paper and listed under its numbers.
    void classSetThroughDialog()
    {
        constexpr int count = 4;
        qputenv("LPDEST", pdfQueue.toLocal8Bit());
        const int before = lastJobId(pdfQueue);
        app::SheetRequestReading reading;
        reading.request.kind = worksheet::SheetKind::Hyakumasu;
        reading.request.paper = Paper::B5;
        reading.request.answerSheet = true;
        reading.request.seed = 300;
        reading.request.count = count;
        AtTheDialog person;
        person.copies = 2;
        person.answerNextDialog();
        QCOMPARE(runCommand(reading), 0);
        QVERIFY(person.answered);
        QList<QueueJob> jobs = awaitJobs(pdfQueue, before, 2);
        QCOMPARE(jobs.size(), 2);
        if (jobs[0].name.contains(QStringLiteral("の答え")))
            std::swap(jobs[0], jobs[1]);
        QCOMPARE(jobs[0].name, QStringLiteral("百ます計算 問題番号 300〜303"));
        QCOMPARE(jobs[1].name, QStringLiteral("百ます計算の答え 問題番号 300〜303"));
        QCOMPARE(jobs[0].copies, 2);
        QCOMPARE(jobs[1].copies, 1);
        for (const QueueJob &job : jobs)
            QCOMPARE(job.media, QStringLiteral("JISB5"));
        QString printed;
        QTRY_VERIFY_WITH_TIMEOUT(
            pdfPageCount(printed = jobFile(pdfQueueDirectory(), jobs[0].id)) == 2 * count, 30000);
        QString answers;
        QTRY_VERIFY_WITH_TIMEOUT(
            pdfPageCount(answers = jobFile(pdfQueueDirectory(), jobs[1].id)) == count, 30000);
        QVERIFY2(pageIs(printed, QPageSize(QPageSize::JisB5)), qPrintable(pdfPageSize(printed)));
        QVERIFY2(pageIs(answers, QPageSize(QPageSize::JisB5)), qPrintable(pdfPageSize(answers)));
        QFile::remove(printed);
        QFile::remove(answers);
    }

    // The cards are printed on both sides, turned over on the long edge, on
    // a queue that offers it: the print dialog starts on it, or it is
    // chosen there, or the command names it. On a queue of one side, or for
    // any other kind, the job is one-sided. The window prints twice, the
    // dialog starting on the queue chosen the first time. What the scheduler
    // recorded of the jobs is checked.
    void sidesOfTheJob_data()
    {
        QTest::addColumn<bool>("fromWindow"); // else the command, to the queue
        QTest::addColumn<QString>("kind");    // the window's caption
        QTest::addColumn<QString>("startQueue");
        QTest::addColumn<QString>("chosenQueue"); // in the dialog; empty: as it starts
        QTest::addColumn<QString>("sides");
        const QString cards = QStringLiteral("九九カード");
        const QString longEdge = QStringLiteral("two-sided-long-edge");
        const QString oneSide = QStringLiteral("one-sided");
        QTest::newRow("cards, dialog on the two-sided queue")
            << true << cards << duplexQueue << QString() << longEdge;
        QTest::newRow("cards, two-sided queue chosen in the dialog")
            << true << cards << pdfQueue << duplexQueue << longEdge;
        QTest::newRow("cards, one-sided queue chosen in the dialog")
            << true << cards << duplexQueue << pdfQueue << oneSide;
        QTest::newRow("がんばり表 on the two-sided queue")
            << true << QStringLiteral("がんばり表") << duplexQueue << QString() << oneSide;
        QTest::newRow("cards, command to the two-sided queue")
            << false << cards << duplexQueue << QString() << longEdge;
    }
    void sidesOfTheJob()
    {
        QFETCH(bool, fromWindow);
        QFETCH(QString, kind);
        QFETCH(QString, startQueue);
        QFETCH(QString, chosenQueue);
        QFETCH(QString, sides);
        if (!pdfQueueExists(duplexQueue))
            QSKIP("No two-sided cups-pdf queue PDF-Duplex: set it up as scripts/setup.sh does.");
        const QString queue = chosenQueue.isEmpty() ? startQueue : chosenQueue;
        const int before = lastJobId(queue);
        if (fromWindow) {
            qputenv("LPDEST", startQueue.toLocal8Bit());
            app::WorksheetWindow window([] { return 4242u; });
            window.show();
            control<QAbstractButton>(window, kind)->click();
            AtTheDialog person;
            person.printer = chosenQueue;
            person.answerNextDialog();
            control<QAbstractButton>(window, QStringLiteral("印刷…"))->click();
            QVERIFY(person.answered);
            AtTheDialog again;
            again.answerNextDialog();
            control<QAbstractButton>(window, QStringLiteral("印刷…"))->click();
            QVERIFY(again.answered);
        } else {
            app::SheetRequestReading reading;
            reading.request.kind = worksheet::SheetKind::Cards;
            reading.request.seed = 4242;
            reading.request.destination = worksheet::Destination::Queue;
            reading.request.target = queue;
            QCOMPARE(runCommand(reading), 0);
        }
        const QList<QueueJob> jobs = awaitJobs(queue, before, fromWindow ? 2 : 1);
        QCOMPARE(jobs.size(), fromWindow ? 2 : 1);
        for (const QueueJob &job : jobs) {
            QCOMPARE(job.sides, sides);
            QString printed;
            QTRY_VERIFY_WITH_TIMEOUT(
                pdfPageCount(printed = jobFile(pdfQueueDirectory(), job.id)) > 0, 30000);
            QFile::remove(printed);
        }
    }

    // A class set stopped after one of its sheets (as the worksheet window's
    // stop button does, through the set's progress): no print job is begun,
    // and the earlier pair of files stays as it was, with nothing beside it.
    void stoppedSetLeavesNothing_data()
    {
        QTest::addColumn<bool>("toQueue");
        QTest::addColumn<int>("stopAfter");
        QTest::newRow("queue, after the first sheet") << true << 1;
        QTest::newRow("queue, after the last sheet") << true << 3;
        QTest::newRow("file, after the second sheet") << false << 2;
        QTest::newRow("file, after the last sheet") << false << 3;
    }
    void stoppedSetLeavesNothing()
    {
        QFETCH(bool, toQueue);
        QFETCH(int, stopAfter);
        QTemporaryDir dir;
        const QString sheet = dir.filePath(QStringLiteral("set.pdf"));
        const QString answerSheet = worksheet::answerSheetFileName(sheet);
        for (const QString &file : {sheet, answerSheet}) {
            QFile earlier(file);
            QVERIFY(earlier.open(QIODevice::WriteOnly));
            earlier.write("earlier");
        }
        worksheet::SheetRequest request;
        request.kind = worksheet::SheetKind::Products;
        request.answerSheet = true;
        request.seed = 40;
        request.count = 3;
        request.destination =
            toQueue ? worksheet::Destination::Queue : worksheet::Destination::PdfFile;
        request.target = toQueue ? pdfQueue : sheet;
        const int before = lastJobId(pdfQueue);

        printing::SystemPrinter printer;
        QStringList errors;
        printer.onError = [&errors](const QString &message) { errors << message; };
        app::aimPrinter(printer.qprinter(), request);
        printer.pairAnswerSheets(true);
        QList<int> told;
        int setCount = 0;
        const worksheet::Refusal refusal =
            app::printRequest(request, printer, [&, stopAfter](int done, int count) {
                told << done;
                setCount = count;
                return done < stopAfter;
            });
        QCOMPARE(setCount, 3);
        QCOMPARE(refusal.cause, worksheet::Refusal::Cause::Stopped);
        QCOMPARE(told.size(), stopAfter);
        QCOMPARE(errors, QStringList());
        // lp would be running now had anything been handed to it.
        QVERIFY(!printer.submitting());
        QCOMPARE(lastJobId(pdfQueue), before);
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 (QStringList{QStringLiteral("set-答え.pdf"), QStringLiteral("set.pdf")}));
        for (const QString &file : {sheet, answerSheet}) {
            QFile kept(file);
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QCOMPARE(kept.readAll(), QByteArray("earlier"));
        }

        // The same printer then prints the next set whole.
        QVERIFY(!app::printRequest(request, printer).refused());
        QCOMPARE(errors, QStringList());
        if (toQueue) {
            printer.waitForSubmissions();
            const QList<QueueJob> jobs = awaitJobs(pdfQueue, before, 2);
            QCOMPARE(jobs.size(), 2);
            for (const QueueJob &job : jobs) {
                QString printed;
                QTRY_VERIFY_WITH_TIMEOUT(
                    pdfPageCount(printed = jobFile(pdfQueueDirectory(), job.id)) == 3, 30000);
                QFile::remove(printed);
            }
        } else {
            QCOMPARE(pdfPageCount(sheet), 3);
            QCOMPARE(pdfPageCount(answerSheet), 3);
        }
    }

    // 「プリンタの用紙」 previews the paper of the queue 「印刷…」 starts on.
    void printerPaperPreviewed_data()
    {
        QTest::addColumn<QString>("queue");
        QTest::addColumn<int>("paper");
        QTest::newRow("Letter queue") << letterQueue << int(QPageSize::Letter);
        QTest::newRow("A4 queue") << pdfQueue << int(QPageSize::A4);
    }
    void printerPaperPreviewed()
    {
        QFETCH(QString, queue);
        QFETCH(int, paper);
        qputenv("LPDEST", queue.toLocal8Bit());
        app::WorksheetWindow window([] { return 4242u; });
        QCOMPARE(control<QComboBox>(window, QStringLiteral("用紙"))->currentText(),
                 QStringLiteral("プリンタの用紙"));
        QVERIFY2(window.preview().layout.pageSize().isEquivalentTo(
                     QPageSize(QPageSize::PageSizeId(paper))),
                 qPrintable(window.preview().layout.pageSize().key()));
    }
};

QTEST_MAIN(TestSheetPrintDialog)
#include "tst_sheet_print_dialog.moc"
