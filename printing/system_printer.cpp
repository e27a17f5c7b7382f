// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/system_printer.h"

#include "printing/interruption.h"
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
#include <QRegularExpression>
#include <QTextLayout>
#include <QTimer>

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <deque>
#include <optional>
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

    // The documents of one job for a print queue, handed to lp one after
    // the other: each lp starts once the print system has accepted the job
    // of the one before, so the sheet's job always comes before its answer
    // sheet's. SIGINT, SIGTERM and SIGHUP are held off from the first lp to
    // the last: a job's documents are all handed over or none of them (a
    // signal that came before the first lp starts drops the job).
    struct Handing {
        std::vector<Held> documents;
        std::size_t next = 0; // the one lp has, or the next for lp
        QStringList accepted; // the print system's ids of the jobs so far
    };
    std::deque<Handing> handings;
    // lp at work on handings.front().documents[next]: it reads the document
    // from a complete file in memory (memfd) as its standard input, so it
    // sees the whole document whatever happens to this program, in a
    // process group of its own, so that Ctrl-C at the terminal does not
    // reach it.
    QProcess *lp = nullptr;
    QTimer *bound = nullptr; // a child of lp
    bool timedOut = false;
    std::optional<SignalHold> hold;
    // Whether the last job's documents all reached the print system.
    bool handedOver = false;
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
    // Starts lp on the next document waiting, dropping the jobs that may no
    // longer begin; lets held signals through when no job is at work.
    void handOverNext(SystemPrinter &owner);
    void startLp(SystemPrinter &owner);
    // lp has ended: its document accepted (failure empty), or not, in which
    // case the job's earlier documents are withdrawn from the print system.
    void lpEnded(SystemPrinter &owner, QString failure);
    // Withdraws the jobs the print system has accepted; returns why one
    // could not be, or empty.
    QString withdraw(const QStringList &jobs) const;
    // Drops the open document and every file and document of the job.
    void dropJob();
    QPageLayout drawingArea() const;
};

SystemPrinter::SystemPrinter() : d(std::make_unique<Impl>()) {}

SystemPrinter::~SystemPrinter()
{
    if (d->painter.isActive())
        d->painter.end();
    // A job being handed over is finished (lp bounded by its timeout), so
    // that its documents reach the print system together; jobs not begun are
    // dropped.
    while (d->handings.size() > 1)
        d->handings.pop_back();
    while (d->lp) {
        QProcess *lp = d->lp;
        lp->waitForFinished(static_cast<int>(d->submissionTimeout.count()));
        if (d->lp == lp) {
            d->timedOut = true;
            lp->kill();
            lp->waitForFinished(1000);
        }
        if (d->lp == lp) // lp's end went unseen
            d->lpEnded(*this, QStringLiteral("lp: 終わりません。"));
    }
}

void SystemPrinter::setSubmissionTimeout(std::chrono::milliseconds timeout)
{
    d->submissionTimeout = timeout;
}

bool SystemPrinter::submitting() const { return !d->handings.empty(); }

bool SystemPrinter::handedOver() const { return d->handedOver; }

void SystemPrinter::waitForSubmissions()
{
    if (d->handings.empty())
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

// The shared printer's page as the sheets are drawn on it: its printable
// area, at least leastEdgeMm in from every edge.
QPageLayout SystemPrinter::Impl::drawingArea() const
{
    QPageLayout layout = shared.pageLayout();
    layout.setMode(shared.fullPage() ? QPageLayout::FullPageMode : QPageLayout::StandardMode);
    return sheetArea(layout);
}

int SystemPrinter::pageWidth() const
{
    return d->drawingArea().paintRectPixels(d->shared.resolution()).width();
}
int SystemPrinter::pageHeight() const
{
    return d->drawingArea().paintRectPixels(d->shared.resolution()).height();
}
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
    page->setPageLayout(drawingArea());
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
    d->handedOver = false;
    if (!d->jobFailed && !held.empty()) {
        d->handings.push_back({std::move(held), 0, {}});
        if (!d->lp)
            d->handOverNext(*this);
    }
    // Every file of the job is complete on the disk: only the renames remain,
    // all or none of them.
    if (!d->jobFailed && !d->written.isEmpty()) {
        if (d->pairs && d->directory.isEmpty() && !d->answersSaved)
            d->written.removeWithCommit(worksheet::answerSheetFileName(d->shared.outputFileName()));
        const QString failure = d->written.commit();
        if (!failure.isEmpty())
            reportError(failure);
        d->handedOver = failure.isEmpty();
    }
    d->written.clear();
    d->jobFailed = false;
}

void SystemPrinter::pairAnswerSheets(bool on) { d->pairs = on; }

void SystemPrinter::cancelSubmissions()
{
    // The jobs not begun are dropped; the one being handed over is finished.
    while (d->handings.size() > 1)
        d->handings.pop_back();
    if (!d->lp)
        d->handings.clear();
    waitForSubmissions();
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

void SystemPrinter::Impl::handOverNext(SystemPrinter &owner)
{
    // Held from before the check: a signal is either seen here, and the job
    // never begins, or held until all of it is handed over.
    if (!handings.empty() && !hold)
        hold.emplace();
    while (!handings.empty() && handings.front().next == 0 && InterruptWatch::pending())
        handings.pop_front();
    if (handings.empty()) {
        hold.reset();
        for (QEventLoop *loop : waiting)
            loop->quit();
        return;
    }
    startLp(owner);
}

void SystemPrinter::Impl::startLp(SystemPrinter &owner)
{
    Handing &job = handings.front();
    const Held &document = job.documents[job.next];
    // The document complete in a file of its own before lp starts.
    const int memory = ::memfd_create("pelorin-document", MFD_CLOEXEC);
    const int error = memory < 0 ? errno : writeAll(memory, document.pdf);
    if (error != 0) {
        if (memory >= 0)
            ::close(memory);
        lpEnded(owner, QStringLiteral("lp に渡すプリントをつくれません。") +
                           systemErrorText(error, QString()));
        return;
    }
    lp = new QProcess;
    timedOut = false;
    lp->setProgram(QStringLiteral("lp"));
    // Without a file named, lp reads the document from its standard input.
    lp->setArguments(QStringList{QStringLiteral("-d"), queue} + submitOptions(document));
    lp->setStandardInputFile(QStringLiteral("/proc/self/fd/%1").arg(memory));
    lp->setChildProcessModifier([] { ::setpgid(0, 0); });
    bound = new QTimer(lp);
    bound->setSingleShot(true);
    QObject::connect(bound, &QTimer::timeout, lp, [this] {
        timedOut = true;
        lp->kill();
    });
    QObject::connect(
        lp, &QProcess::errorOccurred, lp, [this, &owner](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart)
                lpEnded(owner, QStringLiteral("lp: 起動できません。印刷システム（CUPS）"
                                              "のクライアントが入っているか確かめて"
                                              "ください。"));
        });
    QObject::connect(
        lp, &QProcess::finished, lp, [this, &owner](int exitCode, QProcess::ExitStatus status) {
            QString failure;
            if (timedOut) {
                failure = QStringLiteral("lp: 印刷システムが応答しません。");
            } else if (status != QProcess::NormalExit || exitCode != 0) {
                failure = QString::fromLocal8Bit(lp->readAllStandardError()).trimmed();
                if (failure.isEmpty())
                    failure = QStringLiteral("lp: 終了コード %1 で終わりました。").arg(exitCode);
            }
            lpEnded(owner, failure);
        });
    // Started before lp: a failure to start may be reported, and lp ended,
    // before start() returns.
    bound->start(submissionTimeout);
    lp->start();
    // lp has the document open for itself by now (or failed to start).
    ::close(memory);
}

void SystemPrinter::Impl::lpEnded(SystemPrinter &owner, QString failure)
{
    Handing &job = handings.front();
    if (lp) {
        // lp names the job it made, "QUEUE-ID", in whatever language.
        const QString said = QString::fromLocal8Bit(lp->readAllStandardOutput());
        const QRegularExpression id(
            QStringLiteral("(?:^|\\s)(%1-\\d+)(?:\\s|$)").arg(QRegularExpression::escape(queue)));
        if (const QRegularExpressionMatch m = id.match(said); failure.isEmpty() && m.hasMatch())
            job.accepted << m.captured(1);
        lp->disconnect();
        delete bound;
        bound = nullptr;
        lp->deleteLater();
        lp = nullptr;
    }
    const bool last = ++job.next == job.documents.size();
    if (failure.isEmpty() && !last) {
        startLp(owner);
        return;
    }
    if (failure.isEmpty()) {
        handedOver = true;
    } else if (!job.accepted.isEmpty()) {
        const QString left = withdraw(job.accepted);
        failure += left.isEmpty() ? QStringLiteral("（先に渡したプリント %1 は取り消しました。）")
                                        .arg(job.accepted.join(QStringLiteral("、")))
                                  : QStringLiteral("（先に渡したプリント %1 を取り消せません: %2）")
                                        .arg(job.accepted.join(QStringLiteral("、")), left);
    }
    handings.pop_front();
    // Signals held while the job was handed over come through here, between
    // jobs.
    hold.reset();
    if (!failure.isEmpty())
        owner.reportError(failure);
    handOverNext(owner);
}

QString SystemPrinter::Impl::withdraw(const QStringList &jobs) const
{
    QProcess cancel;
    cancel.start(QStringLiteral("cancel"), jobs);
    if (!cancel.waitForFinished(10000)) {
        cancel.kill();
        cancel.waitForFinished(1000);
        return QStringLiteral("cancel が終わりません。");
    }
    if (cancel.exitStatus() == QProcess::NormalExit && cancel.exitCode() == 0)
        return {};
    const QString said = QString::fromLocal8Bit(cancel.readAllStandardError()).trimmed();
    return said.isEmpty() ? QStringLiteral("cancel: 終了コード %1").arg(cancel.exitCode()) : said;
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
