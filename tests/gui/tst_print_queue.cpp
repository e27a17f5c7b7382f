// Worksheets printed through a real CUPS print queue: the queue "PDF" of
// cups-pdf (set up by .ci/run) turns every job into a PDF file in the
// directory its configuration names.
#include "common/pdf_probe.h"
#include "controls/printer.h"
#include "shell/form1.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <pwd.h>
#include <unistd.h>

namespace {

const QString queue = QStringLiteral("PDF");

bool queueExists()
{
    bool ok = false;
    runTool(QStringLiteral("lpstat"), {QStringLiteral("-p"), queue}, &ok);
    return ok;
}

// Where cups-pdf writes the jobs of this user: the Out directive of its
// configuration, with ${HOME} and ${USER} filled in.
QString outputDirectory()
{
    const passwd *user = getpwuid(getuid());
    QString out = QStringLiteral("/var/spool/cups-pdf/${USER}");
    QFile conf(QStringLiteral("/etc/cups/cups-pdf.conf"));
    if (conf.open(QIODevice::ReadOnly)) {
        static const QRegularExpression directive(QStringLiteral(R"(^Out\s+(\S+))"),
                                                  QRegularExpression::MultilineOption);
        const QRegularExpressionMatch m = directive.match(QString::fromUtf8(conf.readAll()));
        if (m.hasMatch())
            out = m.captured(1);
    }
    if (user) {
        out.replace(QStringLiteral("${HOME}"), QString::fromLocal8Bit(user->pw_dir));
        out.replace(QStringLiteral("${USER}"), QString::fromLocal8Bit(user->pw_name));
    }
    return out;
}

QSet<QString> pdfFiles(const QString &directory)
{
    QSet<QString> files;
    for (const QString &name : QDir(directory).entryList({QStringLiteral("*.pdf")}, QDir::Files))
        files.insert(QDir(directory).filePath(name));
    return files;
}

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
    QStringList errors;

    QueueBench()
    {
        auto system = std::make_unique<ctl::SystemPrinter>();
        system->qprinter().setPrinterName(queue);
        system->onError = [this](const QString &message) { errors << message; };
        form1.setPrinter(std::move(system));
    }
    QPrinter &qprinter() { return static_cast<ctl::SystemPrinter &>(form1.printer()).qprinter(); }
};

} // namespace

class TestPrintQueue : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        if (!queueExists())
            QSKIP("No CUPS queue named PDF: start cupsd and create the queue as .ci/run does.");
    }

    // "余りのないわり算９０題" with its answer sheet: two jobs, each arriving
    // as a PDF of one printed page.
    void worksheetArrivesAsOnePage()
    {
        QueueBench bench;
        QCOMPARE(bench.qprinter().outputFormat(), QPrinter::NativeFormat);
        QCOMPARE(bench.qprinter().printerName(), queue);
        const QString directory = outputDirectory();
        const QSet<QString> before = pdfFiles(directory);

        bench.form1.CheckBox13->setChecked(true);
        bench.form1.Button9Click();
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
        bool ok = false;
        runTool(QStringLiteral("cupsreject"), {queue}, &ok);
        if (!ok)
            QSKIP("Not allowed to stop the PDF queue from accepting jobs.");
        struct AcceptAgain {
            ~AcceptAgain() { runTool(QStringLiteral("cupsaccept"), {queue}); }
        } acceptAgain;

        QueueBench bench;
        bench.form1.Button10Click();
        QCOMPARE(bench.errors.size(), 1);
        QVERIFY2(bench.errors[0].contains(queue), qPrintable(bench.errors[0]));
        QCOMPARE(bench.form1.sheetCount, 100);
    }
};

QTEST_MAIN(TestPrintQueue)
#include "tst_print_queue.moc"
