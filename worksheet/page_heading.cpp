// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "worksheet/page_heading.h"

#include "worksheet/page_drawing.h"
#include "worksheet/sheet_text.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace worksheet {

namespace {

// The multiplication sheet's boxes begin 15 pixels above their line.
constexpr int boxOverhang = 15;

// A name is set smaller where its field is short down to this height, and
// narrower past it.
constexpr double leastNameMm = 3.0;

// What the second line prints: the number and, on the answer sheet,
// 「こたえ」 a character height after it.
QString numberLine(const SheetHeading &heading)
{
    return problemNumberLabel(heading.number) + QChar(0x3000) + answerSheetMark();
}

} // namespace

PageBox sheetHeadingArea(const PageMetrics &metrics)
{
    const int gap = std::max(1, metrics.topMargin / 16);
    const PageBox area{gap, gap, metrics.pageWidth / 3 - gap,
                       metrics.topMargin - boxOverhang - gap};
    return area.empty() ? PageBox{} : area;
}

namespace {

// The heading's lines and the cell height they are printed at.
struct Arrangement {
    QStringList title;  // one line, or two broken before its "（"
    QStringList fields; // the number, the date and the score, on one line or two
    int height = 0;
};

// The worksheet's fields: the number, the date and the score on one line, or
// the number over the date and the score.
QList<QStringList> fieldChoices(const SheetHeading &heading)
{
    const QString space(QChar(0x3000));
    const QString number = problemNumberLabel(heading.number);
    const QString dateAndScore = dateField() + space + scoreField(heading);
    return {{number + space + dateAndScore}, {number, dateAndScore}};
}

// The title on one line or, when that gives larger characters, broken before
// its parenthesis ("かけ算プリント" over "（２・３・７のだん）"), the fields
// below, on one line or two, whichever gives the largest characters; each
// line a sixteenth of its height below the one before. The answer sheet prints
// the number and 「こたえ」 on the first field line, so that line fits too.
Arrangement arrange(const PageMetrics &metrics, const SheetHeading &heading)
{
    const PageBox area = sheetHeadingArea(metrics);
    if (area.empty())
        return {};
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    QList<QStringList> titles{{heading.title}};
    if (const qsizetype open = heading.title.indexOf(QStringLiteral("（")); open > 0)
        titles.push_back({heading.title.left(open), heading.title.mid(open)});

    Arrangement best;
    for (const QStringList &title : titles)
        for (const QStringList &fields : fieldChoices(heading)) {
            // n lines and n − 1 gaps of a sixteenth: n·h + (n − 1)·h/16 ≤ height.
            const auto lines = static_cast<int>(title.size() + fields.size());
            int h = std::min(height * 16 / (17 * lines - 1),
                             fittingFontHeight(numberLine(heading), width));
            for (const QString &line : title + fields)
                h = std::min(h, fittingFontHeight(line, width));
            if (h > best.height)
                best = {title, fields, h};
        }
    return best;
}

} // namespace

int sheetHeadingFontHeight(const PageMetrics &metrics, const SheetHeading &heading)
{
    return arrange(metrics, heading).height;
}

void printSheetHeading(Printer &printer, const PageMetrics &metrics, const SheetHeading &heading,
                       Document document, const QString &fontName)
{
    const Arrangement arrangement = arrange(metrics, heading);
    const int height = arrangement.height;
    if (height <= 0)
        return;
    const PageBox area = sheetHeadingArea(metrics);

    const QString oldName = printer.fontName();
    const bool oldIsCell = printer.fontHeightIsCell();
    const int oldHeight = printer.fontHeight();
    const int oldPoints = printer.fontSize();

    printer.setFontName(fontName);
    printer.setFontHeight(height);
    int y = area.top;
    for (const QString &line : arrangement.title) {
        printer.textOut(area.left, y, line);
        y += height + height / 16;
    }
    if (document == Document::Answers) {
        const QString number = problemNumberLabel(heading.number);
        printer.textOut(area.left, y, number);
        printer.textOut(area.left + widestTextWidth(number + QChar(0x3000), height), y,
                        answerSheetMark());
    } else {
        for (const QString &line : arrangement.fields) {
            printer.textOut(area.left, y, line);
            y += height + height / 16;
        }
    }

    printer.setFontName(oldName);
    if (oldIsCell)
        printer.setFontHeight(oldHeight);
    else
        printer.setFontSize(oldPoints);
}

void printTitleLine(Printer &printer, const QString &fontName, const TitleLine &line,
                    const SheetHeading &heading, bool answerMark)
{
    const int h = line.titleHeight;
    printText(printer, fontName, h, line.left, line.top, heading.title);
    if (answerMark)
        printText(printer, fontName, h,
                  line.left + widestTextWidth(heading.title + QChar(0x3000), h), line.top,
                  answerSheetMark());
    const QString number = problemNumberLabel(heading.number);
    printText(printer, fontName, line.numberHeight,
              line.right - widestTextWidth(number, line.numberHeight), line.top, number);
}

QString widestTitleLine(const SheetHeading &heading)
{
    const QChar space(0x3000);
    return heading.title + space + answerSheetMark() + space + problemNumberLabel(heading.number);
}

void printNameField(Printer &printer, const QString &fontName, const NameField &field,
                    const std::optional<Pupil> &pupil)
{
    const int h = field.height;
    const QString name = QStringLiteral("なまえ");
    printText(printer, fontName, h, field.left, field.top, name);
    const int blank = field.left + widestTextWidth(name, h) + field.gap;
    // Standing on the line's upper edge.
    if (pupil)
        printPupilName(printer, fontName, blank + h / 4, field.right, field.top - field.strokes / 2,
                       h, *pupil);
    strokeAcross(printer, blank, field.right, field.top + h, field.strokes);
}

void printPupilName(Printer &printer, const QString &fontName, int left, int right, int y,
                    int height, const Pupil &pupil)
{
    const QString label = pupilLabel(pupil);
    const FittedText fitted =
        fitText(label, right - left, height,
                static_cast<int>(std::ceil(leastNameMm * printer.logicalDpiY() / 25.4)));
    if (fitted.height > 0) {
        printer.setFontName(fontName);
        printer.setFontHeight(fitted.height);
        printer.setFontStretch(fitted.stretch);
        printer.textOut(left, y + height - fitted.height, label);
        printer.setFontStretch(100);
    }
    printer.setFontHeight(height);
}

} // namespace worksheet
