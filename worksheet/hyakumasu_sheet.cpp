// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "worksheet/hyakumasu_sheet.h"

#include "worksheet/page_drawing.h"
#include "worksheet/page_heading.h"
#include "worksheet/sheet_text.h"

#include <QString>

#include <algorithm>
#include <optional>
#include <utility>

namespace worksheet {

namespace {

// Fisher–Yates: every order as likely.
void shuffleNumbers(std::vector<int> &numbers, problems::RandomSource &random)
{
    for (int i = static_cast<int>(numbers.size()) - 1; i > 0; --i)
        std::swap(numbers[static_cast<std::size_t>(i)],
                  numbers[static_cast<std::size_t>(random.below(i + 1))]);
}

int formSize(HyakumasuForm form) { return form == HyakumasuForm::ZeroToNine ? 10 : 9; }
int formStart(HyakumasuForm form) { return form == HyakumasuForm::ZeroToNine ? 0 : 1; }

// Where everything goes, in device pixels.
struct Layout {
    int left = 0;  // the page's edges less the margin kept clear
    int right = 0; // exclusive
    int top = 0;
    int titleHeight = 0; // the title line's characters
    int fieldHeight = 0; // the fields' characters (name, date, time, score)
    int nameTop = 0;     // the name and date line
    int timeTop = 0;     // the time and score line
    int cell = 0;        // a cell's side
    int gridLeft = 0;    // top-left corner of the grid, its header cell
    int gridTop = 0;
    int numberHeight = 0; // the numbers in the cells
    int thin = 1;         // strokes of a line between cells
    int thick = 1;        // strokes of the grid's frame and its headers' edge
};

std::optional<Layout> computeGridLayout(const Printer &printer, const HyakumasuGrid &grid,
                                        const SheetHeading &heading)
{
    const int dpi = printer.logicalDpiY();
    const int width = printer.pageWidth();
    const int height = printer.pageHeight();
    if (dpi <= 0 || width <= 0 || height <= 0)
        return std::nullopt;

    Layout l;
    const int margin = millimetres(5, dpi);
    l.left = margin;
    l.right = width - margin;
    l.top = margin;
    const int innerWidth = l.right - l.left;
    const int innerHeight = height - 2 * margin;
    if (innerWidth <= 0 || innerHeight <= 0)
        return std::nullopt;

    // The fields' line holds about 24 characters' worth of text and blanks.
    l.fieldHeight = std::min(innerWidth / 24, millimetres(6.5, dpi));
    l.titleHeight =
        std::min(l.fieldHeight * 5 / 4, fittingFontHeight(widestTitleLine(heading), innerWidth));
    // Each field line is two character heights: room to write above its
    // blanks, and a gap below.
    l.nameTop = l.top + l.titleHeight + l.fieldHeight * 4 / 5;
    l.timeTop = l.nameTop + 2 * l.fieldHeight;
    l.gridTop = l.timeTop + 2 * l.fieldHeight;

    // The cells of a whole form's grid, its headers included, both ways.
    const int across =
        std::max<int>(formSize(grid.form), static_cast<int>(grid.columns.size())) + 1;
    const int down = std::max<int>(formSize(grid.form), static_cast<int>(grid.rows.size())) + 1;
    l.cell = std::min(innerWidth / across, (height - margin - l.gridTop) / down);
    if (l.fieldHeight <= 0 || l.titleHeight <= 0 || l.cell < millimetres(8, dpi))
        return std::nullopt;
    const int gridCellsAcross = static_cast<int>(grid.columns.size()) + 1;
    l.gridLeft = l.left + (innerWidth - gridCellsAcross * l.cell) / 2;
    l.numberHeight = l.cell / 2;
    // Odd stroke counts, so that a line is centred on its place.
    l.thin = std::max(1, millimetres(0.2, dpi)) | 1;
    l.thick = std::max(l.thin + 2, millimetres(0.5, dpi)) | 1;
    return l;
}

// A run of write-in blanks, each followed by its label: "＿月＿日".
struct Blank {
    double width; // in field character heights
    QString label;
};

int blanksWidth(std::initializer_list<Blank> blanks, int height)
{
    int width = 0;
    for (const Blank &b : blanks)
        width += static_cast<int>(b.width * height) + widestTextWidth(b.label, height);
    return width;
}

void printBlanks(Printer &printer, const Layout &l, const QString &font, int x, int y,
                 std::initializer_list<Blank> blanks)
{
    const int h = l.fieldHeight;
    for (const Blank &b : blanks) {
        const int blank = static_cast<int>(b.width * h);
        strokeAcross(printer, x + h / 8, x + blank - h / 8, y + h, l.thin);
        x += blank;
        printText(printer, font, h, x, y, b.label);
        x += widestTextWidth(b.label, h);
    }
}

// The title, 「こたえ」 on the answer sheet, and the number at the right.
void printTitle(Printer &printer, const Layout &l, const QString &font, const SheetHeading &heading,
                Document document)
{
    printTitleLine(printer, font, {l.left, l.right, l.top, l.titleHeight, l.titleHeight}, heading,
                   document == Document::Answers);
}

// The なまえ field up to right, filled in on a pupil's sheet.
void printName(Printer &printer, const Layout &l, const QString &font, int right,
               const std::optional<Pupil> &pupil)
{
    printNameField(printer, font,
                   {l.left, right, l.nameTop, l.fieldHeight, l.fieldHeight / 2, l.thin}, pupil);
}

// The left end of the date's blanks.
int dateLeft(const Layout &l)
{
    return l.right -
           blanksWidth({{2.5, QStringLiteral("月")}, {2.5, QStringLiteral("日")}}, l.fieldHeight);
}

void printFields(Printer &printer, const Layout &l, const QString &font, const HyakumasuGrid &grid,
                 bool nameField, const std::optional<Pupil> &pupil)
{
    const int h = l.fieldHeight;
    const std::initializer_list<Blank> date{{2.5, QStringLiteral("月")},
                                            {2.5, QStringLiteral("日")}};
    // なまえ and its blank, the date at the right; the time, and the score at
    // the right.
    if (nameField || pupil)
        printName(printer, l, font, dateLeft(l) - h, pupil);
    printBlanks(printer, l, font, dateLeft(l), l.nameTop, date);

    const QString time = QStringLiteral("タイム");
    printText(printer, font, h, l.left, l.timeTop, time);
    printBlanks(printer, l, font, l.left + widestTextWidth(time, h), l.timeTop,
                {{2.5, QStringLiteral("分")}, {2.5, QStringLiteral("秒")}});
    const std::initializer_list<Blank> score{{3, QStringLiteral("／%1").arg(grid.cells())}};
    printBlanks(printer, l, font, l.right - blanksWidth(score, h), l.timeTop, score);
}

// A number centred in the cell of grid row r and column c (0 the headers).
void printInCell(Printer &printer, const Layout &l, const QString &font, int r, int c,
                 const QString &text)
{
    const int x = l.gridLeft + c * l.cell;
    const int y = l.gridTop + r * l.cell;
    // Digits are about half as wide as their cell height.
    const int width = static_cast<int>(text.size()) * l.numberHeight / 2;
    printText(printer, font, l.numberHeight, x + (l.cell - width) / 2,
              y + (l.cell - l.numberHeight) / 2, text);
}

// The lines, "×" in the corner and the numbers down the left and across the
// top.
void printGrid(Printer &printer, const Layout &l, const SheetOptions &options,
               const HyakumasuGrid &grid)
{
    const int rows = static_cast<int>(grid.rows.size());
    const int columns = static_cast<int>(grid.columns.size());
    const int gridRight = l.gridLeft + (columns + 1) * l.cell;
    const int gridBottom = l.gridTop + (rows + 1) * l.cell;
    for (int r = 0; r <= rows + 1; ++r)
        strokeAcross(printer, l.gridLeft - l.thick / 2, gridRight + l.thick / 2,
                     l.gridTop + r * l.cell, r <= 1 || r == rows + 1 ? l.thick : l.thin);
    for (int c = 0; c <= columns + 1; ++c)
        strokeDown(printer, l.gridLeft + c * l.cell, l.gridTop - l.thick / 2,
                   gridBottom + l.thick / 2, c <= 1 || c == columns + 1 ? l.thick : l.thin);

    printText(printer, options.fonts.signs, l.numberHeight,
              l.gridLeft + (l.cell - l.numberHeight) / 2, l.gridTop + (l.cell - l.numberHeight) / 2,
              QStringLiteral("×"));
    for (int c = 0; c < columns; ++c)
        printInCell(printer, l, options.fonts.numbers, 0, c + 1,
                    QString::number(grid.columns[static_cast<std::size_t>(c)]));
    for (int r = 0; r < rows; ++r)
        printInCell(printer, l, options.fonts.numbers, r + 1, 0,
                    QString::number(grid.rows[static_cast<std::size_t>(r)]));
}

} // namespace

HyakumasuGrid dealHyakumasuGrid(const problems::TickedRows &rows, HyakumasuForm form,
                                problems::RandomSource &random)
{
    HyakumasuGrid grid;
    grid.form = form;
    for (int n = formStart(form); n <= 9; ++n) {
        grid.columns.push_back(n);
        if (rows[static_cast<std::size_t>(n)])
            grid.rows.push_back(n);
    }
    shuffleNumbers(grid.columns, random);
    shuffleNumbers(grid.rows, random);
    return grid;
}

LayoutSetting printHyakumasuSheet(Printer &printer, const HyakumasuGrid &grid,
                                  const SheetOptions &options, const SheetHeading &heading)
{
    const std::optional<Layout> layout = computeGridLayout(printer, grid, heading);
    if (!layout)
        return LayoutSetting::Page;
    const Layout &l = *layout;

    if (!printer.beginDoc(Document::Worksheet))
        return LayoutSetting::None;
    printTitle(printer, l, options.fonts.signs, heading, Document::Worksheet);
    printFields(printer, l, options.fonts.signs, grid, options.nameField, heading.pupil);
    printGrid(printer, l, options, grid);
    printer.endDoc();

    if (!options.answerSheet || !printer.beginDoc(Document::Answers))
        return LayoutSetting::None;
    printTitle(printer, l, options.fonts.signs, heading, Document::Answers);
    if (heading.pupil)
        printName(printer, l, options.fonts.signs, dateLeft(l) - l.fieldHeight, heading.pupil);
    printGrid(printer, l, options, grid);
    for (std::size_t r = 0; r < grid.rows.size(); ++r)
        for (std::size_t c = 0; c < grid.columns.size(); ++c)
            printInCell(printer, l, options.fonts.numbers, static_cast<int>(r) + 1,
                        static_cast<int>(c) + 1, QString::number(grid.rows[r] * grid.columns[c]));
    printer.endDoc();
    return LayoutSetting::None;
}

Refusal hyakumasuRecipe(const SheetOrder &order)
{
    const HyakumasuForm form =
        order.lowestRow > 0 ? HyakumasuForm::OneToNine : HyakumasuForm::ZeroToNine;
    const HyakumasuGrid grid = dealHyakumasuGrid(order.rows, form, order.random);
    return Refusal::noRoom(
        printHyakumasuSheet(order.printer, grid, order.options, orderHeading(order)));
}

} // namespace worksheet
