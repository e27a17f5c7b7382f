// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/pdf_info.h"

#include <QDateTime>
#include <QList>
#include <QRegularExpression>

#include <utility>

namespace printing {

namespace {

// A text string of the document information: UTF-16BE with its byte order
// mark, written in hex so that no character needs escaping.
QByteArray pdfText(const QString &text)
{
    QByteArray utf16("\xFE\xFF", 2);
    for (const QChar c : text) {
        utf16.append(static_cast<char>(c.unicode() >> 8));
        utf16.append(static_cast<char>(c.unicode() & 0xFF));
    }
    return '<' + utf16.toHex().toUpper() + '>';
}

// A number as PDF writes it, to a thousandth of a point.
QByteArray pdfNumber(double value) { return QByteArray::number(value, 'f', 3); }

// Qt's page objects with their media box set to size: each as its number
// and its new text.
QList<std::pair<int, QByteArray>> resizedPages(const QByteArray &pdf, const QSizeF &size)
{
    QList<std::pair<int, QByteArray>> pages;
    if (size.isEmpty())
        return pages;
    static const QRegularExpression page(
        QStringLiteral(R"((\d+) 0 obj\n(<<\n/Type /Page\n.*?>>)\nendobj)"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression box(
        QStringLiteral(R"(/MediaBox \[\s*0\s+0\s+([0-9.]+)\s+([0-9.]+)\s*\])"));
    const QString text = QString::fromLatin1(pdf);
    for (const QRegularExpressionMatch &m : page.globalMatch(text)) {
        QString dictionary = m.captured(2);
        const QRegularExpressionMatch media = box.match(dictionary);
        if (!media.hasMatch())
            continue;
        // The top edge stays at Qt's height: the content is placed from it.
        const double top = media.captured(2).toDouble();
        const QString exact = QStringLiteral("/MediaBox [0 %1 %2 %3]")
                                  .arg(QString::fromLatin1(pdfNumber(top - size.height())),
                                       QString::fromLatin1(pdfNumber(size.width())),
                                       QString::fromLatin1(pdfNumber(top)));
        dictionary.replace(media.capturedStart(), media.capturedLength(), exact);
        pages.push_back({m.captured(1).toInt(), dictionary.toLatin1()});
    }
    return pages;
}

} // namespace

QByteArray withPdfInfo(const QByteArray &pdf, const PdfInfo &info)
{
    // The last trailer: its dictionary and where its cross-reference table is.
    const qsizetype trailerAt = pdf.lastIndexOf("trailer");
    if (trailerAt < 0)
        return pdf;
    const QString trailer = QString::fromLatin1(pdf.mid(trailerAt));
    static const QRegularExpression sizeEntry(QStringLiteral(R"(/Size\s+(\d+))"));
    static const QRegularExpression rootEntry(QStringLiteral(R"(/Root\s+(\d+\s+\d+\s+R))"));
    static const QRegularExpression lastTable(QStringLiteral(R"(startxref\s+(\d+)\s+%%EOF\s*$)"));
    const QRegularExpressionMatch size = sizeEntry.match(trailer);
    const QRegularExpressionMatch root = rootEntry.match(trailer);
    const QRegularExpressionMatch table = lastTable.match(trailer);
    if (!size.hasMatch() || !root.hasMatch() || !table.hasMatch())
        return pdf;

    // A new object, numbered after all of Qt's, so that the old table stays
    // valid as it is.
    const int number = size.captured(1).toInt();
    QByteArray result = pdf;
    if (!result.endsWith('\n'))
        result.append('\n');
    const qsizetype objectAt = result.size();
    result.append(QByteArray::number(number) + " 0 obj\n<<\n");
    result.append("/Title " + pdfText(info.title) + '\n');
    result.append("/Subject " + pdfText(info.subject) + '\n');
    result.append("/Creator " + pdfText(info.creator) + '\n');
    result.append(
        "/CreationDate (D:" +
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() +
        "Z)\n>>\nendobj\n");
    QList<std::pair<int, qsizetype>> offsets{{number, objectAt}};
    for (const auto &[page, dictionary] : resizedPages(pdf, info.pageSize)) {
        offsets.push_back({page, result.size()});
        result.append(QByteArray::number(page) + " 0 obj\n" + dictionary + "\nendobj\n");
    }
    const qsizetype tableAt = result.size();
    result.append("xref\n");
    // A subsection for each object; every entry is exactly 20 bytes.
    for (const auto &[object, offset] : offsets)
        result.append(QByteArray::number(object) + " 1\n" +
                      QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n");
    result.append("trailer\n<<\n/Size " + QByteArray::number(number + 1) + "\n/Root " +
                  root.captured(1).toLatin1() + "\n/Info " + QByteArray::number(number) +
                  " 0 R\n/Prev " + table.captured(1).toLatin1() + "\n>>\nstartxref\n" +
                  QByteArray::number(tableAt) + "\n%%EOF\n");
    return result;
}

} // namespace printing
