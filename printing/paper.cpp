// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/paper.h"

#include <QPrinterInfo>

#include <paper.h>

#include <QByteArray>
#include <QList>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace printing {

namespace {

// The most of the configuration file that is read: its first lines name the
// paper.
constexpr int configurationBound = 4096;

// The first part of the regular file path, at most configurationBound bytes;
// empty when it is missing, unreadable or not a regular file (a device or a
// FIFO is never read, and opening one never waits).
QByteArray regularFileStart(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return {};
    QByteArray contents;
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        contents.resize(configurationBound);
        qsizetype filled = 0;
        while (filled < contents.size()) {
            const ssize_t got =
                ::read(fd, contents.data() + filled, static_cast<size_t>(contents.size() - filled));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            filled += got;
        }
        contents.truncate(filled);
    }
    ::close(fd);
    return contents;
}

// The paper the system's configuration names, as libpaper looks for it: the
// variable PAPERSIZE, or else the first word of the file PAPERCONF names
// (/etc/papersize by default) that is not a comment. Empty when it names
// none.
QByteArray configuredPaperName()
{
    const QByteArray variable = qgetenv("PAPERSIZE").trimmed();
    if (!variable.isEmpty())
        return variable;
    QByteArray file = qgetenv("PAPERCONF");
    if (file.isEmpty())
        file = "/etc/papersize";
    for (const QByteArray &line : regularFileStart(file).split('\n')) {
        const QByteArray words = line.simplified();
        if (!words.isEmpty() && !words.startsWith('#'))
            return words.split(' ').constFirst();
    }
    return {};
}

} // namespace

QPageSize systemPaperSize()
{
    const QByteArray name = configuredPaperName();
    if (name.isEmpty())
        return QPageSize(QPageSize::A4);
    paperinit();
    const paper *info = paperinfo(name.constData());
    QPageSize size(QPageSize::A4);
    if (info && paperpswidth(info) > 0 && paperpsheight(info) > 0)
        size = QPageSize(QSizeF(paperpswidth(info), paperpsheight(info)), QPageSize::Point,
                         QString(), QPageSize::FuzzyMatch);
    paperdone();
    return size;
}

QPageSize printerPaperSize()
{
    QPrinterInfo queue = QPrinterInfo::defaultPrinter();
    if (queue.isNull() && !QPrinterInfo::availablePrinterNames().isEmpty())
        queue = QPrinterInfo::printerInfo(QPrinterInfo::availablePrinterNames().constFirst());
    const QPageSize own = queue.isNull() ? QPageSize() : queue.defaultPageSize();
    return own.isValid() ? own : systemPaperSize();
}

} // namespace printing
