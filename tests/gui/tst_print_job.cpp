// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The command path on its own: a command line read and its sheet printed
// through the worksheet engine by one print job, linked without the window
// (this test links the command library alone). What came of the job, the
// files it leaves and what it says when it cannot print; the print dialog
// answered by the test. Needs a Gui application (offscreen) to draw PDFs and
// poppler's pdfinfo to read them back.
#include "app/command_line.h"
#include "app/print_job.h"
#include "common/pdf_probe.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

using End = app::PrintOutcome::End;

Q_DECLARE_METATYPE(app::PrintOutcome::End)

namespace {

// The request a command line gives; empty arguments stand for a mistake.
worksheet::SheetRequest requestOf(const QStringList &arguments)
{
    const app::CommandLine commandLine =
        app::readCommandLine(QStringList{QStringLiteral("pelorin")} + arguments);
    if (!commandLine.worksheet || !commandLine.sheet.error.isEmpty()) {
        qWarning("not a worksheet command: %s", qUtf8Printable(commandLine.sheet.error));
        return {};
    }
    return commandLine.sheet.request;
}

// The files in dir, sorted, each "name:pages".
QStringList filesIn(const QString &dir)
{
    QStringList files;
    for (const QString &name : QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name))
        files << QStringLiteral("%1:%2").arg(name).arg(pdfPageCount(QDir(dir).filePath(name)));
    return files;
}

} // namespace

class TestPrintJob : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    QString path(const QString &name) const { return dir_.filePath(name); }

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        qputenv("PAPERSIZE", "a4");
    }

    void cleanup()
    {
        for (const QString &name : QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(path(name));
    }

    // From the command line to the files: "@" in an argument is the test's
    // folder. files lists what the folder holds afterwards, error a piece of
    // the one message when the job failed.
    void commandLineToFiles_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<End>("end");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("error");
        QTest::newRow("a sheet and its answer sheet")
            << QStringList{"--worksheet", "multiplication", "--rows",
                           "2,3,7",       "--answers",      "--seed",
                           "12",          "--pdf",          "@/s.pdf"}
            << End::Printed << QStringList{"s-答え.pdf:1", "s.pdf:1"}
            << "かけ算プリント（２・３・７のだん）"
            << "";
        QTest::newRow("a class set, one page a sheet")
            << QStringList{"--worksheet", "hyakumasu", "--count", "3",        "--answers",
                           "--seed",      "40",        "--pdf",   "@/set.pdf"}
            << End::Printed << QStringList{"set-答え.pdf:3", "set.pdf:3"}
            << "百ます計算 問題番号 40〜42"
            << "";
        QTest::newRow("a sheet alone")
            << QStringList{"--worksheet", "products", "--seed", "5", "--pdf", "@/p.pdf"}
            << End::Printed << QStringList{"p.pdf:1"} << ""
            << "";
        QTest::newRow("a folder that does not exist")
            << QStringList{"--worksheet", "division", "--seed", "5", "--pdf", "@/none/d.pdf"}
            << End::Failed << QStringList{} << ""
            << "none/d.pdf";
        QTest::newRow("a print queue that does not exist")
            << QStringList{"--worksheet", "division",  "--seed",
                           "5",           "--printer", "pelorin-no-such-queue"}
            << End::NoSuchQueue << QStringList{} << ""
            << "";
    }
    void commandLineToFiles()
    {
        QFETCH(QStringList, arguments);
        QFETCH(End, end);
        QFETCH(QStringList, files);
        QFETCH(QString, title);
        QFETCH(QString, error);
        arguments.replaceInStrings(QStringLiteral("@"), dir_.path());
        const worksheet::SheetRequest request = requestOf(arguments);
        QVERIFY(request.seed);

        app::PrintJob job(request);
        const app::PrintOutcome outcome = job.run();
        QCOMPARE(outcome.end, end);
        QCOMPARE(filesIn(dir_.path()), files);
        if (end == End::Printed) {
            QCOMPARE(outcome.file, request.target);
            QVERIFY2(outcome.errors.isEmpty(), qPrintable(outcome.errors.join('\n')));
        }
        if (!title.isEmpty())
            QCOMPARE(pdfInfo(outcome.file).value(QStringLiteral("Title")), title);
        if (!error.isEmpty()) {
            QCOMPARE(outcome.errors.size(), 1);
            QVERIFY2(outcome.errors[0].contains(error), qPrintable(outcome.errors[0]));
        }
    }

    // A request the rules refuse prints nothing and says why in the rules'
    // own sentence.
    void refusalSaysWhy()
    {
        worksheet::SheetRequest request;
        request.kind = worksheet::SheetKind::Multiplication;
        request.rows = problems::TickedRows{};
        request.seed = 3;
        request.destination = worksheet::Destination::PdfFile;
        request.target = path(QStringLiteral("r.pdf"));
        const app::PrintOutcome outcome = app::PrintJob(request).run();
        QCOMPARE(outcome.end, End::Failed);
        QCOMPARE(outcome.errors,
                 QStringList{QStringLiteral("かけ算のだんを1つ以上えらんでください。")});
        QCOMPARE(filesIn(dir_.path()), QStringList{});
    }

    // The print dialog: cancelled, nothing is made; a file chosen in it is
    // written, with its answer sheet beside it, and named in the outcome.
    void printDialog_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::addColumn<End>("end");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("cancelled") << false << End::Cancelled << QStringList{};
        QTest::newRow("a file chosen")
            << true << End::Printed << QStringList{"chosen-答え.pdf:1", "chosen.pdf:1"};
    }
    void printDialog()
    {
        QFETCH(bool, accept);
        QFETCH(End, end);
        QFETCH(QStringList, files);
        const worksheet::SheetRequest request =
            requestOf({"--worksheet", "exact-division", "--answers", "--seed", "8"});
        QCOMPARE(request.destination, worksheet::Destination::PrintDialog);
        app::PrintJob job(request);
        int asked = 0;
        job.askPrinter = [&](QPrinter &printer) {
            ++asked;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path(QStringLiteral("chosen.pdf")));
            return accept;
        };
        const app::PrintOutcome outcome = job.run();
        QCOMPARE(asked, 1);
        QCOMPARE(outcome.end, end);
        QCOMPARE(filesIn(dir_.path()), files);
        QCOMPARE(outcome.file, accept ? path(QStringLiteral("chosen.pdf")) : QString());
    }

    // A class set stopped half-way leaves nothing and tells no error; the
    // progress saw each sheet up to the stop.
    void stoppedSet()
    {
        app::PrintJob job(requestOf({"--worksheet", "hard", "--count", "5", "--seed", "9", "--pdf",
                                     path(QStringLiteral("x.pdf"))}));
        QList<int> seen;
        job.progress = [&seen](int done, int count) {
            seen << done;
            return !(done == 2 && count == 5);
        };
        bool waited = false;
        job.waiting = [&waited] { waited = true; };
        const app::PrintOutcome outcome = job.run();
        QCOMPARE(outcome.end, End::Stopped);
        QCOMPARE(seen, (QList<int>{1, 2}));
        QVERIFY(outcome.errors.isEmpty());
        QVERIFY(!waited);
        QCOMPARE(filesIn(dir_.path()), QStringList{});
    }

    // A sheet saved alone over an earlier pair removes the earlier answer
    // sheet only when the job keeps pairs.
    void earlierAnswerSheet_data()
    {
        QTest::addColumn<bool>("replacesPair");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("kept as a pair") << true << QStringList{"s.pdf:1"};
        QTest::newRow("left alone") << false << QStringList{"s-答え.pdf:-1", "s.pdf:1"};
    }
    void earlierAnswerSheet()
    {
        QFETCH(bool, replacesPair);
        QFETCH(QStringList, files);
        for (const char *name : {"s.pdf", "s-答え.pdf"}) {
            QFile earlier(path(QString::fromUtf8(name)));
            QVERIFY(earlier.open(QIODevice::WriteOnly));
            earlier.write("earlier");
        }
        app::PrintJob job(requestOf({"--worksheet", "multiplication", "--seed", "1", "--pdf",
                                     path(QStringLiteral("s.pdf"))}));
        job.replacesPair = replacesPair;
        QCOMPARE(job.run().end, End::Printed);
        QCOMPARE(filesIn(dir_.path()), files);
    }

    // A PDF on the printer's own paper is on the job's own paper when given,
    // else the system's; a paper named is that paper. The page shown before
    // saving (PdfPage) is the page saved.
    void pdfPaper_data()
    {
        QTest::addColumn<QStringList>("paper");
        QTest::addColumn<bool>("ownB5");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QPageSize::PageSizeId>("id");
        QTest::newRow("the system's") << QStringList{} << false << "595.3 x 841.9" << QPageSize::A4;
        QTest::newRow("the job's own")
            << QStringList{} << true << "515.9 x 728.5" << QPageSize::JisB5;
        QTest::newRow("one named")
            << QStringList{"--paper", "letter"} << true << "612.0 x 792.0" << QPageSize::Letter;
    }
    void pdfPaper()
    {
        QFETCH(QStringList, paper);
        QFETCH(bool, ownB5);
        QFETCH(QString, size);
        QFETCH(QPageSize::PageSizeId, id);
        const worksheet::SheetRequest request =
            requestOf(QStringList{"--worksheet", "products", "--seed", "2", "--pdf",
                                  path(QStringLiteral("p.pdf"))} +
                      paper);
        app::PrintJob job(request);
        const QPageSize b5(QPageSize::JisB5);
        if (ownB5)
            job.ownPaper = b5;
        QCOMPARE(job.run().end, End::Printed);
        QCOMPARE(pdfPageSize(path(QStringLiteral("p.pdf"))), size);

        // The system's paper stands for ownPaper when the job has none.
        app::PdfPage page;
        QCOMPARE(page.layout(request.paper, ownB5 ? b5 : QPageSize(QPageSize::A4)).pageSize().id(),
                 id);
    }
};

QTEST_MAIN(TestPrintJob)
#include "tst_print_job.moc"
