// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "worksheet/record_sheet.h"

#include "worksheet/page_drawing.h"
#include "worksheet/page_heading.h"
#include "worksheet/sheet_text.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace worksheet {

namespace {

// The table's columns, as shares of its width.
struct Column {
    const char *header;
    int share;
};
// The order is part of the layout: printTable finds the number, date and time columns again by
// index 0, 1 and 3, so moving an entry here means changing those indices too.
constexpr std::array columns{Column{"かい", 2}, Column{"月日", 4}, Column{"プリントの No.", 5},
                             Column{"タイム", 4}, Column{"まちがい", 3}};
// Must stay the sum of the shares above, 2 + 4 + 5 + 4 + 3 = 18, or the columns no longer fill the
// table's width.
constexpr int shares = 18;

// Positions and sizes in the printer's pixels, worked out once by layOut and then only read, so
// the table and the chart agree on where each begins and ends.
struct Layout {
    int text = 0;  // the heading's and the headers' cell height
    int small = 0; // the numbers of the chart and the table's lines
    int nameTop = 0;
    int tableTop = 0;
    int headerHeight = 0;
    int lineHeight = 0;
    // Counts the table's lines and also the chart's divisions across, so each attempt written in
    // the table has its place in the chart.
    int lines = 0;
    int chartTop = 0; // the chart's frame, its labels outside it
    int chartLeft = 0;
    int chartRight = 0;
    int chartBottom = 0;
};

// Works down the page: heading sizes first, then as many table lines as fit, then the chart in
// whatever is left. Gives nothing when either the table or the chart would come out too small.
std::optional<Layout> layOut(const PageFrame &frame)
{
    Layout l;
    // At most 6 mm, and less on a narrow page, where a 24th of the inner width is smaller.
    l.text = std::min(frame.mm(6), frame.innerWidth() / 24);
    l.small = l.text * 3 / 4;
    l.nameTop = frame.top + l.text * 2;
    l.tableTop = l.nameTop + l.text * 2;
    l.headerHeight = l.text * 3 / 2;
    l.lineHeight = frame.mm(8);
    // The chart takes two fifths of what is left below the name, its
    // labels included; the table the rest.
    const int room = frame.bottom - l.tableTop;
    const int chartRoom = room * 2 / 5;
    // Rounds down to whole lines. With 240 mm of room and 6 mm text, the chart is allotted 96 and
    // the header takes 9, so 135 / 8 gives 16 lines.
    l.lines = (room - chartRoom - l.headerHeight) / l.lineHeight;
    if (l.lines < recordSmallestLines) {
        // Lines shrink to 7 mm only when 8 mm ones fall short of the minimum. With 145 mm of room
        // and 6 mm text, 78 mm are left for lines: 9 at 8 mm, but 11 at 7 mm.
        l.lineHeight = frame.mm(7);
        l.lines = (room - chartRoom - l.headerHeight) / l.lineHeight;
    }
    // An inner width under 24 pixels makes the text height 0, which is refused here as well.
    if (l.lines < recordSmallestLines || l.text <= 0)
        return std::nullopt;
    const int tableBottom = l.tableTop + l.headerHeight + l.lines * l.lineHeight;
    // Measured from the table's real end, not from chartRoom, so the part of a line lost in
    // rounding goes to the chart. The gap holds the chart's title and the upper half of its top
    // label.
    l.chartTop = tableBottom + l.text * 2 + l.small;
    // Two and a half small heights below the frame: the attempt numbers, then かい ending at the
    // page frame's bottom.
    l.chartBottom = frame.bottom - l.small * 5 / 2;
    l.chartLeft = frame.left + widestTextWidth(QStringLiteral("600"), l.small) + l.small / 2;
    l.chartRight = frame.right - widestTextWidth(QStringLiteral("めあて"), l.small) - l.small / 2;
    if (l.chartBottom - l.chartTop < frame.mm(30))
        return std::nullopt;
    return l;
}

void printTable(Printer &printer, const PageFrame &frame, const Layout &l, const QString &font,
                const QString &numbersFont)
{
    const int thin = strokesOf(frame, 0.25);
    const int thick = strokesOf(frame, 0.5);
    const int width = frame.innerWidth();
    const int bottom = l.tableTop + l.headerHeight + l.lines * l.lineHeight;
    int x = frame.left;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        // Each width is rounded down, so the sum can fall short: a width of 1000 gives 111 + 222 +
        // 277 + 222 + 166 = 998. The closing stroke is therefore placed from the full width, not
        // from x, and the last column takes the spare pixels.
        const int w = width * columns[c].share / shares;
        const QString header = QString::fromUtf8(columns[c].header);
        printCentred(printer, font, std::min(l.text, fittingFontHeight(header, w - l.text / 2)),
                     x + w / 2, l.tableTop + (l.headerHeight - l.text) / 2, header);
        strokeDown(printer, x, l.tableTop, bottom, c == 0 ? thick : thin);
        x += w;
    }
    strokeDown(printer, frame.left + width - 1, l.tableTop, bottom, thick);
    strokeAcross(printer, frame.left, frame.left + width, l.tableTop, thick);
    for (int i = 0; i <= l.lines; ++i)
        strokeAcross(printer, frame.left, frame.left + width,
                     l.tableTop + l.headerHeight + i * l.lineHeight,
                     i == 0 || i == l.lines ? thick : thin);

    // Each line's attempt number, and the units of the time and the date.
    const int numberWidth = width * columns[0].share / shares;
    // These repeat the divisions of the header loop, column by column, so that they land on the
    // same pixels as the strokes already drawn.
    const int dateLeft = frame.left + numberWidth;
    const int dateWidth = width * columns[1].share / shares;
    const int timeLeft = dateLeft + dateWidth + width * columns[2].share / shares;
    const int timeWidth = width * columns[3].share / shares;
    const QString month = QStringLiteral("月");
    const QString seconds = QStringLiteral("びょう");
    for (int i = 0; i < l.lines; ++i) {
        const int top = l.tableTop + l.headerHeight + i * l.lineHeight;
        const int textTop = top + (l.lineHeight - l.small) / 2;
        printCentred(printer, numbersFont, l.small, frame.left + numberWidth / 2, textTop,
                     QString::number(i + 1));
        // 月 stands in the middle of its cell, leaving blank space before it for the month and
        // after it for the day.
        printText(printer, font, l.small, dateLeft + dateWidth / 2 - l.small / 2, textTop, month);
        printText(printer, font, l.small,
                  timeLeft + timeWidth - widestTextWidth(seconds, l.small) - l.small / 4, textTop,
                  seconds);
    }
}

void printChart(Printer &printer, const PageFrame &frame, const Layout &l, const QString &font,
                const QString &numbersFont, std::optional<int> targetSeconds)
{
    const int thin = strokesOf(frame, 0.2);
    const int thick = strokesOf(frame, 0.5);
    const ChartScale scale = recordChartScale(targetSeconds);
    const int height = l.chartBottom - l.chartTop;
    // Maps 0 to the chart's bottom and scale.top to its top. The product is taken in long long
    // because pixels times seconds can outgrow an int.
    const auto yOf = [&](int seconds) {
        return l.chartBottom -
               static_cast<int>(static_cast<long long>(height) * seconds / scale.top);
    };

    printText(printer, font, l.text, frame.left, l.chartTop - l.text * 2 - l.small / 2,
              QStringLiteral("タイムのグラフ（びょう）"));
    // Across: a line every step, its seconds at the left.
    for (int s = 0; s <= scale.top; s += scale.step) {
        strokeAcross(printer, l.chartLeft, l.chartRight, yOf(s), s == 0 ? thick : thin);
        const QString label = QString::number(s);
        printText(printer, numbersFont, l.small,
                  l.chartLeft - l.small / 4 - widestTextWidth(label, l.small), yOf(s) - l.small / 2,
                  label);
    }
    // Down: a line for each attempt, its number below.
    const int across = l.chartRight - l.chartLeft;
    for (int i = 0; i <= l.lines; ++i) {
        const int x = l.chartLeft + across * i / l.lines;
        strokeDown(printer, x, l.chartTop, l.chartBottom, i == 0 ? thick : thin);
        if (i > 0)
            printCentred(printer, numbersFont, l.small, x - across / (2 * l.lines),
                         l.chartBottom + l.small / 3, QString::number(i));
    }
    printCentred(printer, font, l.small, (l.chartLeft + l.chartRight) / 2,
                 l.chartBottom + l.small * 3 / 2, QStringLiteral("かい"));
    // The time to beat: a thick line across, named at its right end.
    if (targetSeconds) {
        // The scale reaches at least twice the target, so this line lies no higher than mid-chart
        // and slower times still have room above it.
        const int y = yOf(*targetSeconds);
        strokeAcross(printer, l.chartLeft, l.chartRight, y, strokesOf(frame, 0.8));
        printText(printer, font, l.small, l.chartRight + l.small / 4, y - l.small / 2,
                  QStringLiteral("めあて"));
    }
}

} // namespace

ChartScale recordChartScale(std::optional<int> targetSeconds)
{
    const int wanted = targetSeconds ? 2 * *targetSeconds : 300;
    // The smallest step that needs no more than ten lines.
    int step = 600;
    // Rounds up when counting steps. Without a target, 300 needs 15 steps of 20 but 10 of 30, so
    // 30 is taken; the base line at 0 comes on top of the ten. Above 1200 seconds none of these
    // fits and 600 stays.
    for (const int s : {5, 10, 20, 30, 60, 120})
        if ((wanted + s - 1) / s <= 10) {
            step = s;
            break;
        }
    // Rounds the top up to a whole step, so the last line across is the chart's upper edge. A
    // target of 75 wants 150, gets step 20 and a top of 160.
    return {(wanted + step - 1) / step * step, step};
}

LayoutSetting printRecordSheet(Printer &printer, std::optional<int> targetSeconds,
                               const SheetOptions &options, const SheetHeading &heading)
{
    const std::optional<PageFrame> frame = pageFrame(printer);
    if (!frame)
        return LayoutSetting::Page;
    const std::optional<Layout> layout = layOut(*frame);
    if (!layout)
        return LayoutSetting::Page;
    const Layout &l = *layout;
    const QString &font = options.fonts.signs;
    // The page is measured before the document is opened, so a page that is too small leaves no
    // document begun; after this point the code runs straight through to endDoc.
    if (!printer.beginDoc(Document::Worksheet))
        return LayoutSetting::None;
    printHeadingLine(printer, *frame, font, l.text, heading);
    const int thin = strokesOf(*frame, 0.25);
    // The なまえ field, its blank half the page wide; on a pupil's sheet of a
    // class list, their number and name on its line.
    if (options.nameField || heading.pupil) {
        const int gap = l.text / 2;
        const int blankRight = frame->left + widestTextWidth(QStringLiteral("なまえ"), l.text) +
                               gap + frame->innerWidth() / 2;
        printNameField(printer, font, {frame->left, blankRight, l.nameTop, l.text, gap, thin},
                       heading.pupil);
    }
    if (targetSeconds) {
        // Shares the name field's line, set against the right edge, so a wider name blank would
        // move towards it.
        const QString target = QStringLiteral("めあて %1びょう").arg(*targetSeconds);
        printText(printer, font, l.text, frame->right - widestTextWidth(target, l.text), l.nameTop,
                  target);
    }
    printTable(printer, *frame, l, font, options.fonts.numbers);
    printChart(printer, *frame, l, font, options.fonts.numbers, targetSeconds);
    printer.endDoc();
    return LayoutSetting::None;
}

// A printer that refuses the document comes back as LayoutSetting::None, so it is passed to noRoom
// just like a printed sheet.
Refusal recordRecipe(const SheetOrder &order)
{
    return Refusal::noRoom(printRecordSheet(order.printer, order.request.targetSeconds,
                                            order.options, orderHeading(order)));
}

} // namespace worksheet
