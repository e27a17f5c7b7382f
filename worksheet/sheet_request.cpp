// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "worksheet/sheet_request.h"

#include <array>

namespace worksheet {

namespace {

struct KindEntry {
    SheetKind kind;
    const char *name;
    const char *title;
};

constexpr std::array<KindEntry, 4> kinds{{
    {SheetKind::Multiplication, "multiplication", "かけ算プリント"},
    {SheetKind::Division, "division", "わり算プリント（あまりあり）"},
    {SheetKind::ExactDivision, "exact-division", "わり算プリント（あまりなし）"},
    {SheetKind::Hard, "hard", "むずかしいわり算プリント"},
}};

struct PaperEntry {
    Paper paper;
    const char *name;
};

constexpr std::array<PaperEntry, 4> papers{{
    {Paper::A4, "a4"},
    {Paper::B5, "b5"},
    {Paper::B4, "b4"},
    {Paper::Letter, "letter"},
}};

// The rows of a multiplication sheet as digits, joined by separator, in the
// digits' own width.
QString rowList(const problems::TickedRows &rows, const QString &separator, bool fullWidth)
{
    QStringList digits;
    for (int row = 1; row <= 9; ++row)
        if (rows[static_cast<std::size_t>(row)])
            digits << (fullWidth ? QString(QChar(u'０' + row)) : QString::number(row));
    return digits.join(separator);
}

bool someRowsOnly(const SheetRequest &request)
{
    if (request.kind != SheetKind::Multiplication || !request.rows)
        return false;
    for (int row = 1; row <= 9; ++row)
        if (!(*request.rows)[static_cast<std::size_t>(row)])
            return true;
    return false;
}

// The names of a table's entries, in its order.
template <class Entry, std::size_t size> QStringList namesOf(const std::array<Entry, size> &table)
{
    QStringList names;
    for (const Entry &entry : table)
        names << QString::fromLatin1(entry.name);
    return names;
}

} // namespace

QStringList kindNames() { return namesOf(kinds); }

QString kindName(SheetKind kind)
{
    for (const KindEntry &entry : kinds)
        if (entry.kind == kind)
            return QString::fromLatin1(entry.name);
    return {};
}

QString kindTitle(SheetKind kind)
{
    for (const KindEntry &entry : kinds)
        if (entry.kind == kind)
            return QString::fromUtf8(entry.title);
    return {};
}

QStringList paperNames() { return namesOf(papers); }

QString paperName(Paper paper)
{
    for (const PaperEntry &entry : papers)
        if (entry.paper == paper)
            return QString::fromLatin1(entry.name);
    return {};
}

std::optional<Paper> paperFromName(const QString &name)
{
    for (const PaperEntry &entry : papers)
        if (name.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            return entry.paper;
    return std::nullopt;
}

QString requestProblem(const SheetRequest &request)
{
    if (request.kind == SheetKind::Multiplication && request.rows &&
        rowList(*request.rows, {}, false).isEmpty())
        return QStringLiteral("かけ算のだんを1つ以上えらんでください。");
    return {};
}

QString sheetTitle(const SheetRequest &request)
{
    if (!someRowsOnly(request))
        return kindTitle(request.kind);
    return QStringLiteral("%1（%2のだん）")
        .arg(kindTitle(request.kind), rowList(*request.rows, QStringLiteral("・"), true));
}

QString suggestedFileName(const SheetRequest &request)
{
    QString name = kindTitle(request.kind);
    if (someRowsOnly(request))
        name += QLatin1Char('-') + rowList(*request.rows, QStringLiteral("-"), false);
    // Two sheets of other problems are not offered the same name.
    if (request.seed)
        name += QStringLiteral("-番号%1").arg(*request.seed);
    return name + QStringLiteral(".pdf");
}

QString problemNumberText(std::uint32_t seed) { return QStringLiteral("問題番号 %1").arg(seed); }

std::optional<SheetKind> kindFromName(const QString &name)
{
    for (const KindEntry &entry : kinds)
        if (name == QLatin1String(entry.name))
            return entry.kind;
    return std::nullopt;
}

} // namespace worksheet
