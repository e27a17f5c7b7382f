// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "worksheet/nigate_sheet.h"

#include "worksheet/page_drawing.h"
#include "worksheet/page_heading.h"
#include "worksheet/printer.h"
#include "worksheet/sheet_text.h"

#include <QString>

#include <algorithm>
#include <optional>

namespace worksheet {

namespace {

// ---- layout --------------------------------------------------------------

// A problem's parts, in digit heights from its top-left corner: the left
// number (one or two digits, ending at leftEnd), the sign, the middle slot
// (the second factor, or the box for it), "＝" and the right slot (the
// product, or the box for the answer, wide enough for two digits). A digit is
// about 0.55 of the height wide, "×" and "÷" 0.72, "＝" 0.86.
constexpr double digitWidth = 0.55;
constexpr double leftEnd = 1.15;
constexpr double signAt = 1.25;
constexpr double middleLeft = 2.05;
constexpr double middleRight = 3.2;
constexpr double equalsAt = 3.3;
constexpr double rightLeft = 4.2;
constexpr double rightRight = 5.55;
constexpr double boxTop = -0.12;
constexpr double boxBottom = 1.12;
constexpr double answerScale = 0.9; // the answer sheet's numbers, of the digits' height
// Room between the bottom of one problem's boxes and the top of the next's.
constexpr double lineGap = 0.24;
// Where there is room to spare, problems spread out up to these pitches.
constexpr double widestColumnPitch = 8.0;
constexpr double tallestLinePitch = 2.2;
constexpr int mostColumns = 8;

// The page's edges kept clear of ink, where school printers leave the paper
// blank.
constexpr double marginMm = 5.0;
// Digits no smaller than a child writes beside, no larger than a school's own
// sheets print them; the heading's text no smaller than print is read.
constexpr double smallestDigitsMm = 4.0;
constexpr double largestDigitsMm = 12.0;
constexpr double smallestHeadingMm = 2.5;
constexpr double largestHeadingMm = 6.0;
// Room after an answer box, before the next column, for the hand writing in
// it.
constexpr double smallestColumnGapMm = 3.5;

struct Layout {
    int left = 0;  // the page's edges less the margin kept clear
    int right = 0; // exclusive
    int top = 0;
    int titleHeight = 0;
    int fieldHeight = 0; // the name, the date and the score
    int fieldsTop = 0;
    int ruleY = 0; // the line under the heading
    int digits = 0;
    int columns = 0;
    double gridLeft = 0; // the first problem's top-left corner
    double gridTop = 0;
    double columnPitch = 0;
    double linePitch = 0;
};

// The largest digit height at which count problems fit width × height in
// that many columns, read across.
double digitsFitting(int count, int columns, double width, double height, double smallestGap)
{
    const int lines = (count + columns - 1) / columns;
    const double across = (width - (columns - 1) * smallestGap) / (columns * rightRight);
    const double down =
        height / ((lines - 1) * (boxBottom - boxTop + lineGap) + boxBottom - boxTop);
    return std::min(across, down);
}

std::optional<Layout> layOut(const Printer &printer, const SheetHeading &heading, int count)
{
    const int dpi = printer.logicalDpiY();
    const int width = printer.pageWidth();
    const int height = printer.pageHeight();
    if (dpi <= 0 || width <= 0 || height <= 0 || count <= 0)
        return std::nullopt;
    const double mm = dpi / 25.4;

    Layout l;
    const int margin = millimetres(marginMm, dpi);
    l.left = margin;
    l.right = width - margin;
    l.top = margin;
    const int innerWidth = l.right - l.left;
    if (innerWidth <= 0 || height - 2 * margin <= 0)
        return std::nullopt;

    // The fields' line holds about 24 characters' worth of text and blanks.
    l.fieldHeight = static_cast<int>(std::min(innerWidth / 26.0, largestHeadingMm * mm));
    if (l.fieldHeight < smallestHeadingMm * mm)
        return std::nullopt;
    l.titleHeight =
        std::min(l.fieldHeight * 5 / 4, fittingFontHeight(widestTitleLine(heading), innerWidth));
    if (l.titleHeight <= 0)
        return std::nullopt;
    const int h = l.fieldHeight;
    l.fieldsTop = l.top + l.titleHeight + h * 3 / 4;
    l.ruleY = l.fieldsTop + h + h / 2;
    const double gridTop = l.ruleY + 0.75 * h;
    const double gridHeight = height - margin - gridTop;
    if (gridHeight <= 0)
        return std::nullopt;

    // The columns that give the largest digits; of equal digits, the fewest.
    const double smallestGap = smallestColumnGapMm * mm;
    double digits = 0;
    for (int columns = 1; columns <= std::min(mostColumns, count); ++columns)
        if (const double fit = digitsFitting(count, columns, innerWidth, gridHeight, smallestGap);
            fit > digits) {
            digits = fit;
            l.columns = columns;
        }
    digits = std::min(digits, largestDigitsMm * mm);
    if (digits < smallestDigitsMm * mm)
        return std::nullopt;
    l.digits = static_cast<int>(digits);
    const double f = l.digits;

    // Spread out over the room, centred across it.
    const double problemWidth = rightRight * f;
    const int gaps = l.columns - 1;
    l.columnPitch =
        gaps > 0 ? std::min((innerWidth - problemWidth) / gaps, widestColumnPitch * f) : 0;
    l.gridLeft = l.left + (innerWidth - (gaps * l.columnPitch + problemWidth)) / 2;
    const int lines = (count + l.columns - 1) / l.columns;
    const double problemHeight = (boxBottom - boxTop) * f;
    l.linePitch =
        lines > 1 ? std::min((gridHeight - problemHeight) / (lines - 1), tallestLinePitch * f) : 0;
    l.gridTop = gridTop - boxTop * f;
    return l;
}

// ---- printing ------------------------------------------------------------

// The worksheet's fields: the name, the date and the score, right to left
// from the right edge; the answer sheet's: the name of a pupil's sheet. A line
// under them.
void printFields(Printer &printer, const Layout &l, const QString &font,
                 const SheetHeading &heading, bool nameField, Document document)
{
    const int h = l.fieldHeight;
    int nameEnd = l.right - 1;
    if (document == Document::Worksheet) {
        const QString score = scoreField(heading);
        const int scoreX = l.right - widestTextWidth(score, h);
        printText(printer, font, h, scoreX, l.fieldsTop, score);
        const QString date = dateField();
        const int dateX = scoreX - h - widestTextWidth(date, h);
        printText(printer, font, h, dateX, l.fieldsTop, date);
        nameEnd = dateX - h;
    }
    // 「なまえ」 and its line up to the date, filled in on a pupil's sheet.
    if ((nameField && document == Document::Worksheet) || heading.pupil)
        printNameField(printer, font, {l.left, nameEnd, l.fieldsTop, h, h / 2}, heading.pupil);
    printer.moveTo(l.left, l.ruleY);
    printer.lineTo(l.right - 1, l.ruleY);
}

// number's text centred across from … to (in digit heights from x) at height
// scale of the digits.
void printCentred(Printer &printer, const Layout &l, const QString &font, int x, int y, double from,
                  double to, double scale, int number)
{
    const QString text = QString::number(number);
    const double f = l.digits;
    const double inset = ((to - from) - digitWidth * scale * text.size()) / 2;
    const int height = static_cast<int>(scale * f);
    printText(printer, font, height, x + static_cast<int>((from + inset) * f),
              y + (l.digits - height) / 2, text);
}

void printBox(Printer &printer, const Layout &l, int x, int y, double from, double to)
{
    const double f = l.digits;
    printer.rectangle(x + static_cast<int>(from * f), y + static_cast<int>(boxTop * f),
                      x + static_cast<int>(to * f), y + static_cast<int>(boxBottom * f));
}

void printProblem(Printer &printer, const Layout &l, const SheetOptions &options,
                  const SheetProblem &problem, int index, bool answer)
{
    const int x = static_cast<int>(l.gridLeft + (index % l.columns) * l.columnPitch);
    const int y = static_cast<int>(l.gridTop + (index / l.columns) * l.linePitch);
    const double f = l.digits;
    const QString &numbers = options.fonts.numbers;
    const QString &signs = options.fonts.signs;
    const Fact fact = problem.fact;
    const int product = fact.first * fact.second;

    // What stands left, in the middle and right, and which of them is asked.
    int leftNumber = fact.first;
    int middle = fact.second;
    int right = product;
    bool middleAsked = false;
    QString sign = QStringLiteral("×");
    switch (problem.way) {
    case AskedWay::Product:
        break;
    case AskedWay::MissingFactor:
        middleAsked = true;
        break;
    case AskedWay::Division:
        leftNumber = product;
        middle = fact.second;
        right = fact.first;
        sign = QStringLiteral("÷");
        break;
    }

    const QString left = QString::number(leftNumber);
    printText(printer, numbers, l.digits,
              x + static_cast<int>((leftEnd - digitWidth * left.size()) * f), y, left);
    printText(printer, signs, l.digits, x + static_cast<int>(signAt * f), y, sign);
    printText(printer, signs, l.digits, x + static_cast<int>(equalsAt * f), y,
              QStringLiteral("＝"));
    if (middleAsked) {
        printBox(printer, l, x, y, middleLeft, middleRight);
        if (answer)
            printCentred(printer, l, numbers, x, y, middleLeft, middleRight, answerScale, middle);
        printCentred(printer, l, numbers, x, y, rightLeft, rightRight, 1, right);
    } else {
        printCentred(printer, l, numbers, x, y, middleLeft, middleRight, 1, middle);
        printBox(printer, l, x, y, rightLeft, rightRight);
        if (answer)
            printCentred(printer, l, numbers, x, y, rightLeft, rightRight, answerScale, right);
    }
}

bool printDocument(Printer &printer, const Layout &l, const std::vector<SheetProblem> &problems,
                   const SheetOptions &options, const SheetHeading &heading, Document document)
{
    if (!printer.beginDoc(document))
        return false;
    // The title, 「こたえ」 on the answer sheet, and the number at the right.
    printTitleLine(printer, options.fonts.signs,
                   {l.left, l.right, l.top, l.titleHeight, l.titleHeight}, heading,
                   document == Document::Answers);
    printFields(printer, l, options.fonts.signs, heading, options.nameField, document);
    for (std::size_t i = 0; i < problems.size(); ++i)
        printProblem(printer, l, options, problems[i], static_cast<int>(i),
                     document == Document::Answers);
    printer.endDoc();
    return true;
}

} // namespace

LayoutSetting printNigateSheet(Printer &printer, const std::vector<SheetProblem> &problems,
                               const SheetOptions &options, const SheetHeading &heading)
{
    SheetHeading counted = heading;
    counted.problems = static_cast<int>(problems.size());
    const std::optional<Layout> layout = layOut(printer, counted, counted.problems);
    if (!layout)
        return LayoutSetting::Page;
    if (printDocument(printer, *layout, problems, options, counted, Document::Worksheet) &&
        options.answerSheet)
        printDocument(printer, *layout, problems, options, counted, Document::Answers);
    return LayoutSetting::None;
}

Refusal nigateRecipe(const SheetOrder &order)
{
    const SheetRequest &request = order.request;
    const std::vector<SheetProblem> problems =
        dealChosenFacts(chosenPairs(request.facts), order.random);
    if (problems.empty())
        return {Refusal::Cause::NoFactChosen};
    return Refusal::noRoom(
        printNigateSheet(order.printer, problems, order.options, orderHeading(order)));
}

} // namespace worksheet
