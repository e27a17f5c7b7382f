// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "worksheet/printer.h"

#include <QFileInfo>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace worksheet {

namespace {

// a × b ÷ c rounded to the nearest whole number (halves away from zero),
// computed without overflow; 0 when c is not positive.
int mulDivRounded(long long a, long long b, long long c)
{
    if (c <= 0)
        return 0;
    const long long n = a * b;
    // Half the divisor is added to the magnitude before the truncating division, so negative
    // values round like positive ones: 10 points at 96 dpi is (960 + 36) ÷ 72, 13 pixels.
    const long long q = (std::llabs(n) + c / 2) / c;
    const long long r = n < 0 ? -q : q;
    return static_cast<int>(
        std::clamp<long long>(r, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

QString answerSheetFileName(const QString &worksheetFile)
{
    static const QString mark = QStringLiteral("-答え");
    const QString name = QFileInfo(worksheetFile).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Covers a name without a dot (-1) and one whose only dot comes first (0): the mark then goes
    // at the very end.
    if (dot <= 0)
        return worksheetFile + mark;
    QString result = worksheetFile;
    // The size difference is the length of the folder part, so a dot in a folder's name is never
    // taken for the extension's. For "out/sheet.pdf", 13 - 9 + 5 puts the mark at index 9, before
    // ".pdf".
    return result.insert(worksheetFile.size() - name.size() + dot, mark);
}

// ---- Printer -----------------------------------------------------------

Printer::~Printer() = default;

void Printer::setFontHeight(int pixels)
{
    fontPixels_ = pixels;
    fontIsCell_ = true;
}

void Printer::setFontSize(int points)
{
    // Converted once, at the resolution of this moment; only pixels are kept.
    fontPixels_ = mulDivRounded(points, logicalDpiY(), 72);
    fontIsCell_ = false;
}

// Converts the stored pixels whichever setter wrote them, so a cell height counts like a character
// height. 13 pixels at 96 dpi give 9.75, so 10 points.
int Printer::fontSize() const { return mulDivRounded(fontPixels_, 72, logicalDpiY()); }

void Printer::setFontState(const FontState &font)
{
    fontName_ = font.name;
    fontPixels_ = font.pixels;
    fontIsCell_ = font.cell;
    fontStretch_ = font.stretch;
}

void Printer::moveTo(int x, int y)
{
    penX_ = x;
    penY_ = y;
}

void Printer::lineTo(int x, int y)
{
    // Drawn before the pen moves, so successive calls join into one path.
    drawLine(penX_, penY_, x, y);
    penX_ = x;
    penY_ = y;
}

void Printer::reportError(const QString &message)
{
    if (onError)
        onError(message);
    else
        showError(message);
}

void Printer::setDocumentInfo(const QString &title, const QString &subject,
                              const QString &titleNote)
{
    documentTitle_ = title;
    documentSubject_ = subject;
    documentNote_ = titleNote;
}

QString Printer::documentTitle(Document document) const
{
    QString title = documentTitle_;
    // An empty title gets no suffix.
    if (document == Document::Answers && !title.isEmpty())
        title += QStringLiteral("の答え");
    if (!documentNote_.isEmpty())
        title += QLatin1Char(' ') + documentNote_;
    return title;
}

void Printer::showError(const QString &) {}

void Printer::endJob() {}

bool Printer::newPage() { return false; }

Printer::PaperFrame Printer::paperFrame() const { return {pageWidth(), pageHeight(), 0, 0}; }

void Printer::abandonJob()
{
    if (printing())
        endDoc();
}

void Printer::waitForSubmissions() {}

} // namespace worksheet
