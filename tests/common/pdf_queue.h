// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The CUPS queue "PDF" of the test set-up (scripts/setup.sh), served by
// cups-pdf, which turns every job into a PDF file in the directory its
// configuration names: whether the queue is there, where its jobs arrive, and
// the queue made to refuse jobs for a while.
#pragma once

#include "common/pdf_probe.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <QString>
#include <algorithm>

#include <pwd.h>
#include <unistd.h>

inline const QString pdfQueue = QStringLiteral("PDF");
// The same, set up with Letter as its paper.
inline const QString letterQueue = QStringLiteral("PDF-Letter");
// The same, A4, described as printing both sides of the paper.
inline const QString duplexQueue = QStringLiteral("PDF-Duplex");

inline bool pdfQueueExists(const QString &queue = pdfQueue)
{
    bool ok = false;
    runTool(QStringLiteral("lpstat"), {QStringLiteral("-p"), queue}, &ok);
    return ok;
}

// A print job as the scheduler keeps it once it is done: the paper, the
// copies and the sides it was asked for.
struct QueueJob {
    int id = 0;
    QString media;
    int copies = 1;
    QString sides; // "one-sided", "two-sided-long-edge" …
    QString name;  // the title it was sent under
};

// The jobs of queue, oldest first, asked of the scheduler over IPP
// (ipptool): which is "completed", "not-completed" or "all".
inline QList<QueueJob> queueJobs(const QString &queue, const char *which)
{
    QTemporaryDir dir;
    QFile test(dir.filePath(QStringLiteral("jobs.test")));
    if (!test.open(QIODevice::WriteOnly))
        return {};
    test.write(QByteArray(R"({
  OPERATION Get-Jobs
  GROUP operation-attributes-tag
  ATTR charset attributes-charset utf-8
  ATTR naturalLanguage attributes-natural-language en
  ATTR uri printer-uri $uri
  ATTR name requesting-user-name $user
  ATTR keyword which-jobs )") +
               which + R"(
  ATTR keyword requested-attributes job-id,media,copies,sides,job-name
  DISPLAY job-id
  DISPLAY media
  DISPLAY copies
  DISPLAY sides
  DISPLAY job-name
}
)");
    test.close();
    const QString csv = QString::fromUtf8(
        runTool(QStringLiteral("ipptool"),
                {QStringLiteral("-c"), QStringLiteral("ipp://localhost/printers/") + queue,
                 test.fileName()}));
    QList<QueueJob> jobs;
    for (const QString &line : csv.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(QLatin1Char(','));
        bool number = false;
        const int id = fields.value(0).toInt(&number);
        if (!number || fields.size() < 2)
            continue;
        jobs.push_back({id, fields.value(1),
                        fields.value(2).isEmpty() ? 1 : fields.value(2).toInt(), fields.value(3),
                        fields.mid(4).join(QLatin1Char(','))});
    }
    std::sort(jobs.begin(), jobs.end(),
              [](const QueueJob &a, const QueueJob &b) { return a.id < b.id; });
    return jobs;
}

inline QList<QueueJob> completedJobs(const QString &queue) { return queueJobs(queue, "completed"); }

// The jobs of queue completed after the job numbered after.
inline QList<QueueJob> jobsSince(const QString &queue, int after)
{
    QList<QueueJob> since;
    for (const QueueJob &job : completedJobs(queue))
        if (job.id > after)
            since << job;
    return since;
}

inline int lastJobId(const QString &queue)
{
    const QList<QueueJob> jobs = completedJobs(queue);
    return jobs.isEmpty() ? 0 : jobs.last().id;
}

// The PDF cups-pdf wrote for a job: its name ends in "job_ID.pdf".
inline QString jobFile(const QString &directory, int id)
{
    const QStringList names =
        QDir(directory).entryList({QStringLiteral("*job_%1.pdf").arg(id)}, QDir::Files);
    return names.isEmpty() ? QString() : QDir(directory).filePath(names.first());
}

// Where cups-pdf writes the jobs of this user: the Out directive of its
// configuration, with ${HOME} and ${USER} filled in.
inline QString pdfQueueDirectory()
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

// The PDF files in a directory, by their paths.
inline QSet<QString> pdfFiles(const QString &directory)
{
    const QDir dir(directory);
    QSet<QString> files;
    for (const QString &name : dir.entryList({QStringLiteral("*.pdf")}, QDir::Files))
        files.insert(dir.filePath(name));
    return files;
}

// While it lives, the queue refuses new jobs (cupsreject), if this user may
// make it; it accepts them again at the end.
class RefusingPdfQueue {
public:
    RefusingPdfQueue() { runTool(QStringLiteral("cupsreject"), {pdfQueue}, &refusing_); }
    ~RefusingPdfQueue()
    {
        if (refusing_)
            runTool(QStringLiteral("cupsaccept"), {pdfQueue});
    }
    RefusingPdfQueue(const RefusingPdfQueue &) = delete;
    RefusingPdfQueue &operator=(const RefusingPdfQueue &) = delete;

    bool refusing() const { return refusing_; }

private:
    bool refusing_ = false;
};
