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
#include <QString>

#include <pwd.h>
#include <unistd.h>

inline const QString pdfQueue = QStringLiteral("PDF");

inline bool pdfQueueExists()
{
    bool ok = false;
    runTool(QStringLiteral("lpstat"), {QStringLiteral("-p"), pdfQueue}, &ok);
    return ok;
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
