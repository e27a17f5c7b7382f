// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/system_printer.h"

#include "printing/page_painting.h"
#include "printing/pdf_info.h"

#include <QBuffer>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QMessageBox>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <list>
#include <vector>

namespace printing {

namespace {

// How long the print system's client may take to accept a document before
// the job is ended and reported.
constexpr std::chrono::milliseconds defaultSubmissionTimeout{60000};

// Why a file or a folder could not be written, from the system's error
// number, as one Japanese sentence. path is the file or folder concerned.
QString systemErrorText(int error, const QString &path)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("フォルダ「%1」がありません。").arg(path);
    case EACCES:
    case EPERM:
        return QStringLiteral("「%1」に書きこむ権限がありません。").arg(path);
    case EROFS:
        return QStringLiteral("「%1」は読み出し専用の場所にあります。").arg(path);
    case ENOSPC:
        return QStringLiteral("ディスクがいっぱいです。");
    case EDQUOT:
        return QStringLiteral("ディスクの使用量の上限をこえます。");
    case EFBIG:
        return QStringLiteral("ファイルの大きさの上限をこえます。");
    case EISDIR:
        return QStringLiteral("「%1」はフォルダです。").arg(path);
    case ENAMETOOLONG:
        return QStringLiteral("「%1」は名前が長すぎます。").arg(path);
    case EIO:
        return QStringLiteral("ディスクの読み書きでエラーが起きました。");
    default:
        return QStringLiteral("システムのエラー %1（%2）です。")
            .arg(error)
            .arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}

// Why target cannot take a new file, or empty when it can as far as can be
// told before writing: it is a regular file (or a symbolic link to one) that
// may be written, or nothing yet, in a folder that may be written.
QString targetProblem(const QString &target)
{
    const QFileInfo info(target);
    if (info.isDir())
        return systemErrorText(EISDIR, target);
    if (info.exists() && !info.isFile())
        return QStringLiteral("「%1」はふつうのファイルではありません（デバイスや FIFO など）。")
            .arg(target);
    // A symbolic link stays; the file it points to is replaced.
    const QString file = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    const QString folder = QFileInfo(file).absolutePath();
    if (::access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0) {
        const int error = errno;
        return systemErrorText(error, error == ENOENT || error == ENOTDIR ? QFileInfo(target).path()
                                                                          : folder);
    }
    if (info.exists() && ::access(QFile::encodeName(file).constData(), W_OK) != 0)
        return systemErrorText(errno, target);
    return {};
}

// Writes all of bytes to the open file fd and flushes them to the disk;
// returns 0, or the system's error number of the write or flush that failed.
int writeAll(int fd, const QByteArray &bytes)
{
    const char *next = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        next += written;
        left -= written;
    }
    return ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
}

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
    // The job's files written so far under their temporary names, and whether
    // one of its documents failed.
    std::vector<std::unique_ptr<QSaveFile>> written;
    bool jobFailed = false;
    std::unique_ptr<QTemporaryFile> spool;

    // A document handed to lp, which reads the spool file while it runs.
    struct Submission {
        QProcess *lp = nullptr;  // deleted once its signals are done with
        QTimer *bound = nullptr; // a child of lp
        std::unique_ptr<QTemporaryFile> spool;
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

    QStringList submitOptions() const;
    void saveDocument(SystemPrinter &owner);
    bool writeSpool(SystemPrinter &owner);
    void submit(SystemPrinter &owner);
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
        jobFailed = false;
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
        d->saveDocument(*this);
    else if (d->writeSpool(*this))
        d->submit(*this);
    d->pdf.clear();
}

void SystemPrinter::endJob()
{
    if (printing())
        endDoc();
    // Every file of the job is complete on the disk: only the renames remain.
    for (std::unique_ptr<QSaveFile> &file : d->written) {
        if (d->jobFailed)
            break;
        if (!file->commit()) {
            const int error = errno;
            d->jobFailed = true;
            reportError(cannotSave(file->fileName(), systemErrorText(error, file->fileName())));
        }
    }
    d->written.clear(); // removes the temporary files not renamed
    d->jobFailed = false;
}

void SystemPrinter::Impl::saveDocument(SystemPrinter &owner)
{
    auto file = std::make_unique<QSaveFile>(target);
    int error = 0;
    errno = 0;
    if (!file->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        error = errno ? errno : EIO;
    else
        error = writeAll(file->handle(), pdf);
    if (error == 0) {
        written.push_back(std::move(file));
        return;
    }
    file.reset();
    written.clear();
    const QString problem = targetProblem(target);
    refuse(owner, cannotSave(target, problem.isEmpty() ? systemErrorText(error, target) : problem));
}

bool SystemPrinter::Impl::writeSpool(SystemPrinter &owner)
{
    spool = std::make_unique<QTemporaryFile>(
        QDir::temp().filePath(QStringLiteral("pelorin-XXXXXX.pdf")));
    int error = 0;
    errno = 0;
    if (!spool->open())
        error = errno ? errno : EIO;
    else
        error = writeAll(spool->handle(), pdf);
    if (error == 0) {
        spool->close();
        return true;
    }
    spool.reset();
    return refuse(owner, QStringLiteral("印刷のための一時ファイルを書けません。") +
                             systemErrorText(error, QDir::tempPath()));
}

QStringList SystemPrinter::Impl::submitOptions() const
{
    // The options Qt's own print engine passes to CUPS for the same settings.
    const QPageLayout layout = shared.pageLayout();
    QStringList options{QStringLiteral("-o"), QStringLiteral("media=") + layout.pageSize().key()};
    if (!title.isEmpty())
        options << QStringLiteral("-t") << title;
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

void SystemPrinter::Impl::submit(SystemPrinter &owner)
{
    Submission &submission = submissions.emplace_back();
    Submission *job = &submission;
    job->spool = std::move(spool);
    job->lp = new QProcess;
    job->lp->setProgram(QStringLiteral("lp"));
    job->lp->setStandardOutputFile(QProcess::nullDevice());
    job->lp->setArguments(QStringList{QStringLiteral("-d"), queue} + submitOptions() +
                          QStringList{job->spool->fileName()});
    job->bound = new QTimer(job->lp);
    job->bound->setSingleShot(true);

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

void SystemPrinter::textOut(int x, int y, const QString &text)
{
    if (printing())
        paintPageText(d->painter, pageFont(*this, d->page.get()), x, y, text);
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
