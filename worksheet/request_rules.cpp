// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "worksheet/request_rules.h"

#include "worksheet/chosen_facts.h"

#include <algorithm>

namespace worksheet {

namespace {

// The ticked rows as digits, joined by separator, in the digits' own width.
// Row 0 is listed only where it is asked for (see requestRows).
QString rowList(const problems::TickedRows &rows, const QString &separator, bool fullWidth)
{
    QStringList digits;
    for (int row = 0; row <= 9; ++row)
        if (rows[static_cast<std::size_t>(row)])
            digits << (fullWidth ? QString(QChar(u'０' + row)) : QString::number(row));
    return digits.join(separator);
}

// The rows a kind that takes rows prints when none are named: all of them
// from its lowest row.
problems::TickedRows allRowsOf(const SheetRequest &request)
{
    problems::TickedRows rows{};
    std::fill(rows.begin() + lowestRow(request), rows.end(), true);
    return rows;
}

bool someRowsOnly(const SheetRequest &request)
{
    return kindRow(request.kind).takesRows && requestRows(request) != allRowsOf(request);
}

// Whether the request prints every row, 0 with them: 「ぜんぶのだん」 rather
// than ten digits, in its title and its file name alike.
bool everyRow(const problems::TickedRows &rows)
{
    return std::all_of(rows.begin(), rows.end(), [](bool row) { return row; });
}

// The order's name for a kind with orders, when it is not the kind's usual
// (first) order; nothing otherwise.
QString orderWord(const SheetRequest &request)
{
    const KindRow &kind = kindRow(request.kind);
    if (!kind.takesFactChoices || kind.orders.empty() || kind.orders.front().order == request.order)
        return {};
    const OrderRow *order = orderRow(request.kind, request.order);
    return order ? QString::fromUtf8(order->name) : QString();
}

} // namespace

const GridForm *gridForm(const SheetRequest &request)
{
    const std::span<const GridForm> forms = kindRow(request.kind).forms;
    if (forms.empty())
        return nullptr;
    for (const GridForm &form : forms)
        if (form.cells == request.cells)
            return &form;
    return &forms.front();
}

int lowestRow(const SheetRequest &request)
{
    const GridForm *form = gridForm(request);
    return form ? form->lowestRow : kindRow(request.kind).lowestRow;
}

problems::TickedRows requestRows(const SheetRequest &request)
{
    problems::TickedRows rows = request.rows ? *request.rows : allRowsOf(request);
    std::fill(rows.begin(), rows.begin() + lowestRow(request), false);
    if (kindRow(request.kind).takesFactChoices)
        rows[0] = request.withZero;
    return rows;
}

Refusal requestRefusal(const SheetRequest &request)
{
    if (kindRow(request.kind).takesRows && rowList(requestRows(request), {}, false).isEmpty())
        return {Refusal::Cause::NoRowTicked};
    if (kindRow(request.kind).takesFacts) {
        const std::size_t pairs = chosenPairs(request.facts).size();
        if (pairs == 0)
            return {Refusal::Cause::NoFactChosen};
        if (pairs > std::size_t(mostChosenFacts))
            return {Refusal::Cause::TooManyFacts};
    }
    if (request.count < 1 || request.count > maxSetCount)
        return {Refusal::Cause::SetCount};
    if (request.seed && maxProblemNumber - *request.seed < std::uint32_t(request.count - 1))
        return {Refusal::Cause::PastLastNumber};
    return {};
}

QString sheetTitle(const SheetRequest &request)
{
    QStringList details;
    if (someRowsOnly(request)) {
        const problems::TickedRows rows = requestRows(request);
        details << (everyRow(rows) ? QStringLiteral("ぜんぶ")
                                   : rowList(rows, QStringLiteral("・"), true)) +
                       QStringLiteral("のだん");
    }
    if (const QString order = orderWord(request); !order.isEmpty())
        details << order;
    if (details.isEmpty())
        return kindTitle(request.kind);
    return QStringLiteral("%1（%2）")
        .arg(kindTitle(request.kind), details.join(QStringLiteral("・")));
}

QString suggestedFileName(const SheetRequest &request)
{
    QString name = kindTitle(request.kind);
    if (someRowsOnly(request)) {
        const problems::TickedRows rows = requestRows(request);
        name += QLatin1Char('-') + (everyRow(rows) ? QStringLiteral("ぜんぶのだん")
                                                   : rowList(rows, QStringLiteral("-"), false));
    }
    if (const QString order = orderWord(request); !order.isEmpty())
        name += QLatin1Char('-') + order;
    // Two sheets of other problems are not offered the same name.
    if (request.seed)
        name += QStringLiteral("-番号%1").arg(*request.seed);
    if (request.seed && request.count > 1)
        name += QStringLiteral("-%1").arg(lastProblemNumber(request));
    return name + QStringLiteral(".pdf");
}

QString problemNumberText(std::uint32_t seed) { return QStringLiteral("問題番号 %1").arg(seed); }

QString problemRangeText(std::uint32_t first, int count)
{
    if (count <= 1)
        return problemNumberText(first);
    return QStringLiteral("問題番号 %1〜%2").arg(first).arg(first + std::uint32_t(count - 1));
}

std::uint32_t lastProblemNumber(const SheetRequest &request)
{
    return request.seed.value_or(0) + std::uint32_t(std::max(request.count, 1) - 1);
}

} // namespace worksheet
