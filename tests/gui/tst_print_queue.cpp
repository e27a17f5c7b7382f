// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Worksheets printed through a real CUPS print queue: the queue "PDF" of
// cups-pdf (set up by .ci/run) turns every job into a PDF file in the
// directory its configuration names. Stand-ins for lp, first on PATH, play a
// print system that hangs or fails.
#include "common/pdf_probe.h"
#include "common/pdf_queue.h"
#include "printing/system_printer.h"
#include "shell/form1.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QSet>
#include <QTest>

namespace {

// The files that arrived since before and that are complete PDF documents.
QStringList arrivedDocuments(const QString &directory, const QSet<QString> &before)
{
    QStringList complete;
    for (const QString &file : pdfFiles(directory) - before)
        if (pdfPageCount(file) > 0)
            complete << file;
    return complete;
}

int darkPixels(const QImage &page)
{
    int dark = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            dark += qGray(page.pixel(x, y)) < 128;
    return dark;
}

// A main window printing to the queue, with the printer's reports collected.
struct QueueBench {
    TForm1 form1;
    printing::SystemPrinter *printer = nullptr;
    QStringList errors;

    QueueBench()
    {
        auto system = std::make_unique<printing::SystemPrinter>();
        printer = system.get();
        system->qprinter().setPrinterName(pdfQueue);
        system->onError = [this](const QString &message) { errors << message; };
        form1.setPrinter(std::move(system));
    }
    QPrinter &qprinter() { return printer->qprinter(); }
};

// A script in place of lp, found first on PATH while the object lives; with
// no script, there is no lp on PATH at all. The script finds its folder as
// "$(dirname "$0")".
struct StandInLp {
    QTemporaryDir dir;
    QByteArray path = qgetenv("PATH");

    explicit StandInLp(const QByteArray &script)
    {
        if (!script.isEmpty()) {
            QFile lp(dir.filePath(QStringLiteral("lp")));
            if (lp.open(QIODevice::WriteOnly))
                lp.write("#!/bin/bash\n" + script + "\n");
            lp.close();
            lp.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            qputenv("PATH", dir.path().toLocal8Bit() + ':' + path);
        } else {
            qputenv("PATH", dir.path().toLocal8Bit());
        }
    }
    ~StandInLp() { qputenv("PATH", path); }
    StandInLp(const StandInLp &) = delete;
    StandInLp &operator=(const StandInLp &) = delete;

    QString file(const QString &name) const { return dir.filePath(name); }
    QByteArray read(const QString &name) const
    {
        QFile f(file(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray();
    }
};

} // namespace

class TestPrintQueue : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        if (!pdfQueueExists())
            QSKIP("No CUPS queue named PDF: start cupsd and create the queue as .ci/run does.");
    }

    // "余りのないわり算９０題" with its answer sheet: two jobs, each arriving
    // as a PDF of one printed page.
    void worksheetArrivesAsOnePage()
    {
        QueueBench bench;
        QCOMPARE(bench.qprinter().outputFormat(), QPrinter::NativeFormat);
        QCOMPARE(bench.qprinter().printerName(), pdfQueue);
        const QString directory = pdfQueueDirectory();
        const QSet<QString> before = pdfFiles(directory);

        bench.form1.CheckBox13->setChecked(true);
        bench.form1.Button9Click();
        bench.printer->waitForSubmissions();
        QVERIFY2(bench.errors.isEmpty(), qPrintable(bench.errors.join('\n')));

        QStringList arrived;
        QTRY_VERIFY_WITH_TIMEOUT((arrived = arrivedDocuments(directory, before)).size() == 2,
                                 120000);
        for (const QString &file : arrived) {
            QCOMPARE(pdfPageCount(file), 1);
            QVERIFY2(darkPixels(pdfRaster(file, 36)) > 500, qPrintable(file));
            QFile::remove(file);
        }
    }

    // The print system's refusal of a job reaches the user.
    void refusedJobIsReported()
    {
        const RefusingPdfQueue refusing;
        if (!refusing.refusing())
            QSKIP("Not allowed to stop the PDF queue from accepting jobs.");

        QueueBench bench;
        bench.form1.Button10Click();
        bench.printer->waitForSubmissions();
        QCOMPARE(bench.errors.size(), 1);
        QVERIFY2(bench.errors[0].contains(pdfQueue), qPrintable(bench.errors[0]));
        QCOMPARE(bench.form1.sheetCount, 100);
    }

    // A print system that does not answer holds up neither the window nor
    // its timers: the drill's clock goes on while lp runs, and lp is ended
    // and reported once its time is up.
    void hangingPrintSystem()
    {
        StandInLp lp(R"(echo $$ > "$(dirname "$0")/pid"; exec sleep 600)");
        QueueBench bench;
        bench.printer->setSubmissionTimeout(std::chrono::seconds(5));
        TForm1 &f = bench.form1;
        f.BitBtn1Click();
        QCOMPARE(f.clockState, drill::clockRunning);
        const int ticks = f.clockTicks;

        f.Button10Click();
        QVERIFY(bench.printer->submitting());
        QVERIFY(bench.errors.isEmpty());
        QTRY_VERIFY(f.clockTicks >= ticks + 3);
        QVERIFY(bench.printer->submitting());
        QVERIFY(bench.errors.isEmpty());

        bench.printer->waitForSubmissions();
        QVERIFY(!bench.printer->submitting());
        QCOMPARE(bench.errors, QStringList{QStringLiteral("lp: 印刷システムが応答しません。")});
        const QByteArray pid = lp.read(QStringLiteral("pid"));
        QVERIFY(!pid.isEmpty());
        QVERIFY(!QFileInfo::exists(QStringLiteral("/proc/") + pid));
    }

    void failingPrintSystem_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QString>("report");
        QTest::newRow("message") << QByteArray("echo 'lp: The printer is on fire.' >&2; exit 1")
                                 << "lp: The printer is on fire.";
        QTest::newRow("exit status only")
            << QByteArray("exit 3") << "lp: 終了コード 3 で終わりました。";
        QTest::newRow("no lp") << QByteArray() << "lp: ";
    }
    void failingPrintSystem()
    {
        QFETCH(QByteArray, script);
        QFETCH(QString, report);
        StandInLp lp(script);
        QueueBench bench;
        bench.form1.Button10Click();
        QTRY_COMPARE(bench.errors.size(), 1);
        QVERIFY2(bench.errors[0].startsWith(report), qPrintable(bench.errors[0]));
        QVERIFY(!bench.printer->submitting());
        bench.printer->waitForSubmissions();
        QCOMPARE(bench.errors.size(), 1);
    }

    // Waiting for the submissions returns once lp has taken every document;
    // lp reads each document on its standard input (there is no spool file).
    void waitingForSubmissions()
    {
        StandInLp lp(R"(sleep 0.5; echo "$@" > "$(dirname "$0")/args-$$"
cat > "$(dirname "$0")/job-$$.pdf")");
        QueueBench bench;
        bench.form1.CheckBox13->setChecked(true);
        bench.form1.Button7Click();
        QVERIFY(bench.printer->submitting());
        bench.printer->waitForSubmissions();
        QVERIFY(!bench.printer->submitting());
        QVERIFY2(bench.errors.isEmpty(), qPrintable(bench.errors.join('\n')));
        const QDir dir(lp.dir.path());
        const QStringList jobs = dir.entryList({QStringLiteral("job-*.pdf")});
        QCOMPARE(jobs.size(), 2);
        for (const QString &job : jobs)
            QCOMPARE(pdfPageCount(dir.filePath(job)), 1);
        for (const QString &args : dir.entryList({QStringLiteral("args-*")}))
            QVERIFY(lp.read(args).startsWith("-d PDF -o media="));
    }
};

QTEST_MAIN(TestPrintQueue)
#include "tst_print_queue.moc"
