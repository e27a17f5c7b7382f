// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/paper.h"

#include <QPrinterInfo>

#include <paper.h>

#include <cstdlib>
#include <memory>

namespace printing {

QPageSize systemPaperSize()
{
    paperinit();
    const std::unique_ptr<char, decltype(&std::free)> name(systempapername(), &std::free);
    const paper *info = name ? paperinfo(name.get()) : nullptr;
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
