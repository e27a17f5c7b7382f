// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/system_printer.h"

#include "printing/page_painting.h"
#include "printing/pdf_info.h"
#include "printing/sheet_pair.h"

#include <QBuffer>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QGlyphRun>
#include <QHash>
#include <QMessageBox>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QTextLayout>
#include <QTimer>

#include <list>
#include <vector>

namespace printing {

namespace {

// How long the print system's client may take to accept a document before
// the job is ended and reported.
constexpr std::chrono::milliseconds defaultSubmissionTimeout{60000};

QString cannotSave(const QString &target, const QString &why)
{
    return QStringLiteral("「%1」に保存できません。%2").arg(target, why);
}

} // namespace

struct SystemPrinter::Impl {
    QPrinter shared{QPrinter::HighResolution};
    // The document being drawn: a PDF with the shared printer's page, drawn
    // into memory, for a file (target) or for a print queue (target empty).
    QByteArray pdf;
    QBuffer drawn{&pdf};
    QString target;
    std::unique_ptr<QPdfWriter> page;
    QString title; // the document's, for the PDF and the print job
    Document document = Document::Worksheet;
    QPainter painter;
    QString queue;
    QString directory;
    int documentNumber = 0;
    // The job's files written so far, not yet in place; whether one of its
    // documents failed; whether it saved an answer sheet; whether a sheet
    // saved alone removes the answer sheet beside it.
    SheetPair written;
    bool jobFailed = false;
    bool answersSaved = false;
    bool pairs = false;

    // A document of the job for a print queue, complete, handed to lp at
    // the job's end.
    struct Held {
        QByteArray pdf;
        QString title;
        Document document;
    };
    std::vector<Held> held;

    // The fonts the document has drawn in so far, each made once with its
    // ascent on the page (a sheet switches between a few fonts item by item,
    // and a class set draws thousands of texts).
    struct MadeFont {
        Printer::FontState state;
        QFont font;
        qreal ascent;
    };
    std::vector<MadeFont> fonts;
    // The printer's current font among them, made when it is new.
    std::size_t currentFont(const SystemPrinter &owner);
    // Each text of the document in each font, shaped once into glyphs, with
    // the shift that puts its baseline at the font's ascent.
    struct Shaped {
        QList<QGlyphRun> runs;
        qreal shift;
    };
    QHash<std::pair<std::size_t, QString>, Shaped> shaped;
    const Shaped &shape(const SystemPrinter &owner, const QString &text);

    // A document handed to lp, which reads it on its standard input: no
    // spool file is left behind whatever ends the program.
    struct Submission {
        QProcess *lp = nullptr;  // deleted once its signals are done with
        QTimer *bound = nullptr; // a child of lp
        QByteArray pdf;
        bool timedOut = false;
    };
    std::list<Submission> submissions;
    std::chrono::milliseconds submissionTimeout = defaultSubmissionTimeout;
    QList<QEventLoop *> waiting;

    // The steps of beginning a document. admit: whether the job takes
    // another document. chooseDestination: the file (target) or the print
    // queue, refused when there is none to write or print to. openDrawing:
    // the PDF in memory with the shared printer's page and resolution, and
    // the painter on it. Each step that refuses has reported why and marked
    // the job failed (refuse).
    bool admit(Document document);
    bool chooseDestination(SystemPrinter &owner, Document document);
    QString targetFile(Document document);
    bool openDrawing(SystemPrinter &owner, Document document);
    bool refuse(SystemPrinter &owner, const QString &why);

    QStringList submitOptions(const Held &document) const;
    void saveDocument(SystemPrinter &owner, Document document);
    void submit(SystemPrinter &owner, Held document);
    // Drops the open document and every file and document of the job.
    void dropJob();
    void finish(SystemPrinter &owner, Submission *submission, const QString &failure);
};

SystemPrinter::SystemPrinter() : d(std::make_unique<Impl>()) {}

SystemPrinter::~SystemPrinter()
{
    if (d->painter.isActive())
        d->painter.end();
    for (Impl::Submission &submission : d->submissions) {
        submission.lp->disconnect();
        submission.bound->disconnect();
        submission.lp->kill();
        submission.lp->waitForFinished(1000);
        delete submission.lp;
    }
}

void SystemPrinter::setSubmissionTimeout(std::chrono::milliseconds timeout)
{
    d->submissionTimeout = timeout;
}

bool SystemPrinter::submitting() const { return !d->submissions.empty(); }

void SystemPrinter::waitForSubmissions()
{
    if (d->submissions.empty())
        return;
    QEventLoop loop;
    d->waiting.push_back(&loop);
    loop.exec();
    d->waiting.removeOne(&loop);
}

QPrinter &SystemPrinter::qprinter() { return d->shared; }

void SystemPrinter::printToDirectory(const QString &directory)
{
    d->directory = directory;
    d->documentNumber = 0;
}

int SystemPrinter::pageWidth() const { return d->shared.width(); }
int SystemPrinter::pageHeight() const { return d->shared.height(); }
int SystemPrinter::logicalDpiY() const { return d->shared.logicalDpiY(); }

Printer::PaperFrame SystemPrinter::paperFrame() const
{
    QPageLayout layout = d->shared.pageLayout();
    layout.setMode(d->shared.fullPage() ? QPageLayout::FullPageMode : QPageLayout::StandardMode);
    const QRect paper = layout.fullRectPixels(d->shared.resolution());
    const QRect printable = layout.paintRectPixels(d->shared.resolution());
    return {paper.width(), paper.height(), printable.left(), printable.top()};
}
bool SystemPrinter::printing() const { return d->painter.isActive(); }

bool SystemPrinter::beginDoc(Document document)
{
    if (printing())
        return true;
    return d->admit(document) && d->chooseDestination(*this, document) &&
           d->openDrawing(*this, document);
}

bool SystemPrinter::Impl::admit(Document document)
{
    // A worksheet begins a job: what a job left unended is dropped. A job
    // with a failed document prints no more (the failure has been reported)
    // and saves none of its files.
    if (document == Document::Worksheet) {
        written.clear();
        held.clear();
        jobFailed = false;
        answersSaved = false;
        return true;
    }
    return !jobFailed;
}

bool SystemPrinter::Impl::chooseDestination(SystemPrinter &owner, Document document)
{
    target.clear();
    if (!directory.isEmpty() || !shared.outputFileName().isEmpty()) {
        target = targetFile(document);
        const QString problem = targetProblem(target);
        return problem.isEmpty() || refuse(owner, cannotSave(target, problem));
    }
    // Qt falls back to PDF output when the print system offers no printer;
    // without a file chosen there is nowhere to print.
    if (shared.outputFormat() == QPrinter::PdfFormat)
        return refuse(owner, QStringLiteral("プリンタがありません。"));
    queue = shared.printerName().section(QLatin1Char('/'), 0, 0);
    return true;
}

// The file the document goes to; in a directory, the next numbered one.
QString SystemPrinter::Impl::targetFile(Document document)
{
    if (!directory.isEmpty())
        return QDir(directory).filePath(QStringLiteral("document-%1.pdf").arg(++documentNumber));
    if (document == Document::Answers)
        return worksheet::answerSheetFileName(shared.outputFileName());
    return shared.outputFileName();
}

bool SystemPrinter::Impl::openDrawing(SystemPrinter &owner, Document document)
{
    pdf.clear();
    drawn.open(QIODevice::WriteOnly);
    title = owner.documentTitle(document);
    this->document = document;
    page = std::make_unique<QPdfWriter>(&drawn);
    fonts.clear();
    shaped.clear();
    page->setTitle(title);
    page->setCreator(QStringLiteral("Pelorin"));
    page->setResolution(shared.resolution());
    QPageLayout layout = shared.pageLayout();
    layout.setMode(shared.fullPage() ? QPageLayout::FullPageMode : QPageLayout::StandardMode);
    page->setPageLayout(layout);
    if (!painter.begin(page.get())) {
        page.reset();
        drawn.close();
        return refuse(owner, QStringLiteral("PDF をつくれません。"));
    }
    beginPagePainting(painter);
    return true;
}

bool SystemPrinter::Impl::refuse(SystemPrinter &owner, const QString &why)
{
    jobFailed = true;
    owner.reportError(why);
    return false;
}

void SystemPrinter::endDoc()
{
    if (!printing())
        return;
    d->painter.end();
    d->page.reset();
    d->drawn.close();
    // Qt's PDF completed with the document's information and exact paper.
    d->pdf = withPdfInfo(d->pdf, {d->title, documentSubject(), QStringLiteral("Pelorin"),
                                  paperPoints(d->shared.pageLayout())});
    if (!d->target.isEmpty())
        d->saveDocument(*this, d->document);
    else
        d->held.push_back({d->pdf, d->title, d->document});
    d->pdf.clear();
}

bool SystemPrinter::newPage()
{
    if (!printing())
        return false;
    if (!d->page->newPage()) {
        d->dropJob();
        return d->refuse(*this, QStringLiteral("PDF にページを足せません。"));
    }
    beginPagePainting(d->painter);
    return true;
}

void SystemPrinter::Impl::dropJob()
{
    if (painter.isActive())
        painter.end();
    page.reset();
    drawn.close();
    pdf.clear();
    written.clear();
    held.clear();
}

void SystemPrinter::abandonJob()
{
    d->dropJob();
    d->jobFailed = false;
}

void SystemPrinter::endJob()
{
    if (printing())
        endDoc();
    // The job's documents for a print queue go to it together, or none when
    // one of them failed.
    std::vector<Impl::Held> held = std::move(d->held);
    d->held.clear();
    if (!d->jobFailed)
        for (Impl::Held &document : held)
            d->submit(*this, std::move(document));
    // Every file of the job is complete on the disk: only the renames remain,
    // all or none of them.
    if (!d->jobFailed && !d->written.isEmpty()) {
        if (d->pairs && d->directory.isEmpty() && !d->answersSaved)
            d->written.removeWithCommit(worksheet::answerSheetFileName(d->shared.outputFileName()));
        const QString failure = d->written.commit();
        if (!failure.isEmpty())
            reportError(failure);
    }
    d->written.clear();
    d->jobFailed = false;
}

void SystemPrinter::pairAnswerSheets(bool on) { d->pairs = on; }

void SystemPrinter::cancelSubmissions()
{
    for (Impl::Submission &submission : d->submissions) {
        submission.lp->disconnect();
        submission.bound->disconnect();
        // lp withdraws a job it has begun when it is asked to end.
        submission.lp->terminate();
        if (!submission.lp->waitForFinished(2000))
            submission.lp->kill();
        submission.lp->waitForFinished(1000);
        delete submission.lp;
    }
    d->submissions.clear();
    for (QEventLoop *loop : d->waiting)
        loop->quit();
}

void SystemPrinter::Impl::saveDocument(SystemPrinter &owner, Document document)
{
    const QString failure = written.add(target, pdf);
    if (failure.isEmpty()) {
        answersSaved = answersSaved || document == Document::Answers;
        return;
    }
    written.clear();
    refuse(owner, failure);
}

QStringList SystemPrinter::Impl::submitOptions(const Held &held) const
{
    const QString &title = held.title;
    const Document document = held.document;
    // The options Qt's own print engine passes to CUPS for the same settings.
    const QPageLayout layout = shared.pageLayout();
    QStringList options{QStringLiteral("-o"), QStringLiteral("media=") + layout.pageSize().key()};
    // The job's name in the queue (lp would call a document read from its
    // standard input "(stdin)").
    options << QStringLiteral("-t") << (title.isEmpty() ? QStringLiteral("Pelorin") : title);
    // Copies are of the worksheet, for the pupils; its answers are printed
    // once, for the teacher.
    if (document == Document::Worksheet && shared.copyCount() > 1) {
        options << QStringLiteral("-n") << QString::number(shared.copyCount());
        if (shared.collateCopies())
            options << QStringLiteral("-o") << QStringLiteral("Collate=True");
    }
    QString sides = QStringLiteral("one-sided");
    switch (shared.duplex()) {
    case QPrinter::DuplexNone:
        break;
    case QPrinter::DuplexAuto:
        sides = layout.orientation() == QPageLayout::Portrait
                    ? QStringLiteral("two-sided-long-edge")
                    : QStringLiteral("two-sided-short-edge");
        break;
    case QPrinter::DuplexLongSide:
        sides = QStringLiteral("two-sided-long-edge");
        break;
    case QPrinter::DuplexShortSide:
        sides = QStringLiteral("two-sided-short-edge");
        break;
    }
    options << QStringLiteral("-o") << QStringLiteral("sides=") + sides;
    if (layout.orientation() == QPageLayout::Landscape)
        options << QStringLiteral("-o") << QStringLiteral("landscape");
    return options;
}

void SystemPrinter::Impl::submit(SystemPrinter &owner, Held document)
{
    Submission &submission = submissions.emplace_back();
    Submission *job = &submission;
    job->lp = new QProcess;
    job->lp->setProgram(QStringLiteral("lp"));
    job->lp->setStandardOutputFile(QProcess::nullDevice());
    // Without a file named, lp reads the document from its standard input.
    job->lp->setArguments(QStringList{QStringLiteral("-d"), queue} + submitOptions(document));
    job->pdf = std::move(document.pdf);
    job->bound = new QTimer(job->lp);
    job->bound->setSingleShot(true);

    QObject::connect(job->lp, &QProcess::started, job->lp, [job] {
        job->lp->write(job->pdf);
        job->lp->closeWriteChannel();
        job->pdf.clear();
    });
    QObject::connect(job->bound, &QTimer::timeout, job->lp, [job] {
        job->timedOut = true;
        job->lp->kill();
    });
    QObject::connect(job->lp, &QProcess::errorOccurred, job->lp,
                     [this, &owner, job](QProcess::ProcessError error) {
                         if (error == QProcess::FailedToStart)
                             finish(owner, job,
                                    QStringLiteral("lp: 起動できません。印刷システム（CUPS）"
                                                   "のクライアントが入っているか確かめて"
                                                   "ください。"));
                     });
    QObject::connect(
        job->lp, &QProcess::finished, job->lp,
        [this, &owner, job](int exitCode, QProcess::ExitStatus status) {
            QString failure;
            if (job->timedOut) {
                failure = QStringLiteral("lp: 印刷システムが応答しません。");
            } else if (status != QProcess::NormalExit || exitCode != 0) {
                failure = QString::fromLocal8Bit(job->lp->readAllStandardError()).trimmed();
                if (failure.isEmpty())
                    failure = QStringLiteral("lp: 終了コード %1 で終わりました。").arg(exitCode);
            }
            finish(owner, job, failure);
        });
    // Started before lp: a failure to start may be reported, and the
    // submission finished, before start() returns.
    job->bound->start(submissionTimeout);
    job->lp->start();
}

void SystemPrinter::Impl::finish(SystemPrinter &owner, Submission *submission,
                                 const QString &failure)
{
    submission->lp->disconnect();
    delete submission->bound;
    submission->lp->deleteLater();
    submissions.remove_if([submission](const Submission &s) { return &s == submission; });
    if (submissions.empty())
        for (QEventLoop *loop : waiting)
            loop->quit();
    if (!failure.isEmpty())
        owner.reportError(failure);
}

std::size_t SystemPrinter::Impl::currentFont(const SystemPrinter &owner)
{
    const Printer::FontState state = owner.fontState();
    for (std::size_t i = 0; i < fonts.size(); ++i)
        if (fonts[i].state == state)
            return i;
    // Made for the page's resolution, as the painter would make it.
    QFont font(pageFont(owner, page.get()), page.get());
    const qreal ascent = fontAscent(font, page.get());
    fonts.push_back(MadeFont{state, std::move(font), ascent});
    return fonts.size() - 1;
}

// Qt would shape the text anew at every drawText (and make the font anew for
// the page at every change of font): a class set draws the same few hundred
// texts thousands of times.
const SystemPrinter::Impl::Shaped &SystemPrinter::Impl::shape(const SystemPrinter &owner,
                                                              const QString &text)
{
    const std::size_t font = currentFont(owner);
    const auto key = std::pair(font, text);
    if (const auto found = shaped.constFind(key); found != shaped.cend())
        return *found;
    QTextLayout layout(text, fonts[font].font, page.get());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    return *shaped.insert(key, Shaped{layout.glyphRuns(), fonts[font].ascent - line.ascent()});
}

void SystemPrinter::textOut(int x, int y, const QString &text)
{
    if (!printing())
        return;
    // The text's top-left corner at (x, y): its baseline the font's ascent
    // below y.
    const Impl::Shaped &glyphs = d->shape(*this, text);
    for (const QGlyphRun &run : glyphs.runs)
        d->painter.drawGlyphRun(QPointF(x, y + glyphs.shift), run);
}

void SystemPrinter::rectangle(int x1, int y1, int x2, int y2)
{
    if (printing())
        paintPageRectangle(d->painter, x1, y1, x2, y2);
}

void SystemPrinter::drawLine(int x1, int y1, int x2, int y2)
{
    if (printing())
        paintPageLine(d->painter, x1, y1, x2, y2);
}

void SystemPrinter::runSetupDialog(QWidget *parent)
{
    QPrintDialog dialog(&d->shared, parent);
    dialog.setObjectName(QStringLiteral("PrinterSetupDialog1"));
    dialog.setWindowTitle(QStringLiteral("プリンタの設定"));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.exec();
}

void SystemPrinter::showError(const QString &message)
{
    // Not modal: a job never waits for the user to read its failure.
    auto *box =
        new QMessageBox(QMessageBox::Warning, QStringLiteral("印刷"),
                        QStringLiteral("印刷できませんでした。\n") + message, QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}

} // namespace printing
