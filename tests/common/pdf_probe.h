// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading printed pages back for tests, with poppler's command-line tools:
// the printed items with their top-left corners (pdftotext -bbox), the page
// count, document information and page size (pdfinfo) and a page rendered in grey levels
// (pdftoppm).
//
// pdftotext joins characters that nearly touch into one word, so a sign and
// the number printed right after it ("×9", "＝81") come back as one word.
// pdfItems splits such words again into pieces: each of the signs × ＝ ÷ …
// alone, runs of digits, and runs of other text. A digit is half an em wide
// and any other character a whole em (the word's height), as in the
// monospaced Japanese Gothic the worksheets are printed in; what is left of
// the word's width is spread evenly over the gaps between the pieces.
#pragma once

#include <QImage>
#include <QList>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cmath>

struct PdfItem {
    QString text;
    double x = 0; // top-left corner, in points from the page's top-left corner
    double y = 0;
    double em = 0; // the text's size in points

    // "text@x,y" with the corner rounded to whole points, for comparing lists.
    QString key() const
    {
        return QStringLiteral("%1@%2,%3").arg(text).arg(std::lround(x)).arg(std::lround(y));
    }
};

inline QByteArray runTool(const QString &program, const QStringList &arguments, bool *ok = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    const bool finished = process.waitForFinished(60000);
    if (ok)
        *ok = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return process.readAllStandardOutput();
}

inline QList<PdfItem> splitWord(const QString &word, double xMin, double xMax, double em)
{
    static const QString signs = QStringLiteral("×＝÷…");
    auto kind = [](QChar c) { return signs.contains(c) ? 0 : c.isDigit() ? 1 : 2; };
    QStringList pieces;
    for (QChar c : word) {
        if (kind(c) != 0 && !pieces.isEmpty() && kind(pieces.last().back()) == kind(c))
            pieces.last() += c;
        else
            pieces << QString(c);
    }
    auto widthOf = [em](const QString &piece) {
        return piece.size() * (piece.front().isDigit() ? em / 2 : em);
    };
    double used = 0;
    for (const QString &piece : pieces)
        used += widthOf(piece);
    const double gap = pieces.size() > 1 ? (xMax - xMin - used) / (pieces.size() - 1) : 0;
    QList<PdfItem> items;
    double x = xMin;
    for (const QString &piece : pieces) {
        items.push_back({piece, x, 0, em});
        x += widthOf(piece) + gap;
    }
    return items;
}

// The printed items of every page, page by page.
inline QList<QList<PdfItem>> pdfItems(const QString &file)
{
    const QString html = QString::fromUtf8(
        runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")}));
    static const QRegularExpression pageOrWord(QStringLiteral(
        R"re(<page |<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re"));
    QList<QList<PdfItem>> pages;
    for (const QRegularExpressionMatch &m : pageOrWord.globalMatch(html)) {
        if (m.captured(1).isEmpty()) {
            pages.push_back({});
            continue;
        }
        if (pages.isEmpty())
            continue;
        const double yMin = m.captured(2).toDouble();
        const double em = m.captured(4).toDouble() - yMin;
        for (PdfItem item :
             splitWord(m.captured(5), m.captured(1).toDouble(), m.captured(3).toDouble(), em)) {
            item.y = yMin;
            pages.last().push_back(item);
        }
    }
    return pages;
}

inline int pdfPageCount(const QString &file)
{
    bool ok = false;
    const QString info = QString::fromUtf8(runTool(QStringLiteral("pdfinfo"), {file}, &ok));
    static const QRegularExpression pages(QStringLiteral(R"(^Pages:\s+(\d+))"),
                                          QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = pages.match(info);
    return ok && m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The printed items of a one-page document; none when it is not one.
inline QList<PdfItem> pdfOnePage(const QString &file)
{
    if (pdfPageCount(file) != 1)
        return {};
    return pdfItems(file).value(0);
}

// The items' keys, sorted, for comparing two pages.
inline QStringList sortedKeys(const QList<PdfItem> &items)
{
    QStringList result;
    for (const PdfItem &item : items)
        result << item.key();
    result.sort();
    return result;
}

// The document information and page size pdfinfo gives.
inline QMap<QString, QString> pdfInfo(const QString &file)
{
    QMap<QString, QString> info;
    const QString text = QString::fromUtf8(runTool(QStringLiteral("pdfinfo"), {file}));
    static const QRegularExpression line(QStringLiteral(R"(^([A-Za-z ]+):\s+(.*)$)"),
                                         QRegularExpression::MultilineOption);
    for (const QRegularExpressionMatch &m : line.globalMatch(text))
        info.insert(m.captured(1), m.captured(2).trimmed());
    return info;
}

// "515.9 x 728.5": the page's size in points to a tenth.
inline QString pdfPageSize(const QString &file)
{
    static const QRegularExpression size(QStringLiteral(R"(([0-9.]+) x ([0-9.]+) pts)"));
    const QRegularExpressionMatch m = size.match(pdfInfo(file).value(QStringLiteral("Page size")));
    if (!m.hasMatch())
        return {};
    return QStringLiteral("%1 x %2")
        .arg(m.captured(1).toDouble(), 0, 'f', 1)
        .arg(m.captured(2).toDouble(), 0, 'f', 1);
}

// The first page in grey levels at dpi pixels per inch.
inline QImage pdfRaster(const QString &file, int dpi)
{
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("page"));
    runTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"),
             QStringLiteral("-singlefile"), file, base});
    return QImage(base + QStringLiteral(".pgm")).convertToFormat(QImage::Format_Grayscale8);
}
