// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "worksheet/sheet_request.h"

#include "worksheet/sheet_kinds.h"

namespace worksheet {

namespace {

// The ticked rows from lowest to 9 as digits, joined by separator, in the
// digits' own width.
QString rowList(const problems::TickedRows &rows, int lowest, const QString &separator,
                bool fullWidth)
{
    QStringList digits;
    // The full-width digits are consecutive in Unicode, so adding the row to ０ gives its digit:
    // row 3 becomes ３.
    for (int row = lowest; row <= 9; ++row)
        if (rows[static_cast<std::size_t>(row)])
            digits << (fullWidth ? QString(QChar(u'０' + row)) : QString::number(row));
    return digits.join(separator);
}

// True when at least one row the kind could print is unticked. Unset rows and a full set both
// count as all rows, so they share the plain title; rows below the lowest are not looked at.
bool someRowsOnly(const SheetRequest &request)
{
    if (!kindRow(request.kind).takesRows || !request.rows)
        return false;
    for (int row = lowestRow(request); row <= 9; ++row)
        if (!(*request.rows)[static_cast<std::size_t>(row)])
            return true;
    return false;
}

} // namespace

int lowestRow(const SheetRequest &request)
{
    return request.kind == SheetKind::Hyakumasu && request.eightyOneCells
               ? 1
               : kindRow(request.kind).lowestRow;
}

Refusal requestRefusal(const SheetRequest &request)
{
    // The joined digits serve only as a test for emptiness. Unset rows mean all and pass, while
    // ticking row 0 alone is refused for multiplication, whose rows start at 1.
    if (kindRow(request.kind).takesRows && request.rows &&
        rowList(*request.rows, lowestRow(request), {}, false).isEmpty())
        return {Refusal::Cause::NoRowTicked};
    return {};
}

QString sheetTitle(const SheetRequest &request)
{
    if (!someRowsOnly(request))
        return kindTitle(request.kind);
    // Reading *request.rows is sound here because someRowsOnly() is true only when rows are set.
    // Rows 2 and 3 give "かけ算プリント（２・３のだん）".
    return QStringLiteral("%1（%2のだん）")
        .arg(kindTitle(request.kind),
             rowList(*request.rows, lowestRow(request), QStringLiteral("・"), true));
}

QString suggestedFileName(const SheetRequest &request)
{
    QString name = kindTitle(request.kind);
    // The same rows in ASCII digits: 2 and 3 give "かけ算プリント-2-3.pdf".
    if (someRowsOnly(request))
        name += QLatin1Char('-') +
                rowList(*request.rows, lowestRow(request), QStringLiteral("-"), false);
    return name + QStringLiteral(".pdf");
}

QString problemNumberText(std::uint32_t seed) { return QStringLiteral("問題番号 %1").arg(seed); }

} // namespace worksheet
