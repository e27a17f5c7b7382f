// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "worksheet/ganbari_sheet.h"

#include "worksheet/page_drawing.h"
#include "worksheet/page_heading.h"
#include "worksheet/sheet_text.h"

#include <QStringList>

#include <algorithm>

namespace worksheet {

namespace {

const QStringList ways{QStringLiteral("上がり"), QStringLiteral("下がり"), QStringLiteral("ばら")};

struct Layout {
    int textHeight = 0; // the heading's fields, the labels
    int nameTop = 0;    // the class number and name line
    int noteTop = 0;    // what the boxes are for
    int tableLeft = 0;  // the labels' column
    int tableTop = 0;   // the headers' line
    int labelWidth = 0;
    int headerHeight = 0;
    int boxWidth = 0;
    int boxHeight = 0;
    int lines = 0; // the rows' lines, 「ぜんぶ」 not counted
};

std::optional<Layout> layOut(const PageFrame &frame, const GanbariChoice &choice)
{
    Layout l;
    l.textHeight = std::min(frame.mm(7), frame.innerWidth() / 20);
    const int headingBottom = frame.top + l.textHeight;
    l.nameTop = headingBottom + l.textHeight;
    l.noteTop = l.nameTop + 2 * l.textHeight;
    l.tableTop = l.noteTop + 2 * l.textHeight;
    l.headerHeight = l.textHeight * 2;
    l.lines = choice.withZero ? 10 : 9;
    l.labelWidth = widestTextWidth(QStringLiteral("0のだん"), l.textHeight) + l.textHeight;
    // The rows' lines and 「ぜんぶ」 share what is left below the headers;
    // the boxes are no taller than 30 mm and at most twice as wide as tall.
    const int down = (frame.bottom - l.tableTop - l.headerHeight) / (l.lines + 1);
    l.boxHeight = std::min(down, frame.mm(30));
    l.boxWidth = std::min((frame.innerWidth() - l.labelWidth) / 3, 2 * l.boxHeight);
    if (std::min(l.boxHeight, l.boxWidth) < frame.mm(ganbariSmallestBoxMm) || l.textHeight <= 0)
        return std::nullopt;
    const int tableWidth = l.labelWidth + 3 * l.boxWidth;
    l.tableLeft = frame.left + (frame.innerWidth() - tableWidth) / 2;
    return l;
}

// The row label's text: 「1のだん」.
QString rowLabel(int row) { return QStringLiteral("%1のだん").arg(row); }

// The class number and name to write, or on a pupil's sheet of a class list
// the pupil's number and name, printed on the name's line.
void printNameLine(Printer &printer, const PageFrame &frame, const Layout &l, const QString &font,
                   int thin, const std::optional<Pupil> &pupil)
{
    const int h = l.textHeight;
    const QString number = QStringLiteral("ばん");
    const QString name = QStringLiteral("なまえ");
    int x = frame.left;
    if (pupil) {
        printNameField(printer, font, {x, frame.right, l.nameTop, h, h / 2, thin}, pupil);
        return;
    }
    strokeAcross(printer, x, x + 3 * h, l.nameTop + h, thin);
    x += 3 * h;
    printText(printer, font, h, x, l.nameTop, number);
    x += widestTextWidth(number, h) + h;
    printText(printer, font, h, x, l.nameTop, name);
    x += widestTextWidth(name, h) + h / 2;
    strokeAcross(printer, x, frame.right, l.nameTop + h, thin);
}

void printTable(Printer &printer, const PageFrame &frame, const Layout &l,
                const GanbariChoice &choice, const QString &font)
{
    const int thin = strokesOf(frame, 0.25);
    const int thick = strokesOf(frame, 0.6);
    const int h = l.textHeight;
    const int boxesLeft = l.tableLeft + l.labelWidth;
    const int right = boxesLeft + 3 * l.boxWidth;
    const int linesTop = l.tableTop + l.headerHeight;
    const int bottom = linesTop + (l.lines + 1) * l.boxHeight;

    // The headers, centred over their boxes.
    for (int w = 0; w < 3; ++w)
        printCentred(printer, font, h, boxesLeft + w * l.boxWidth + l.boxWidth / 2,
                     l.tableTop + (l.headerHeight - h) / 2, ways[w]);
    // The lines of the rows, and their labels.
    const int first = choice.withZero ? 0 : 1;
    for (int i = 0; i < l.lines; ++i)
        printText(printer, font, h, l.tableLeft + h / 2,
                  linesTop + i * l.boxHeight + (l.boxHeight - h) / 2, rowLabel(first + i));
    printText(printer, font, h, l.tableLeft + h / 2,
              linesTop + l.lines * l.boxHeight + (l.boxHeight - h) / 2, QStringLiteral("ぜんぶ"));

    // Rules across: the table's top and bottom and the headers' edge thick.
    for (int i = 0; i <= l.lines + 1; ++i) {
        const int y = linesTop + i * l.boxHeight;
        strokeAcross(printer, l.tableLeft, right, y, i == 0 || i >= l.lines ? thick : thin);
    }
    strokeAcross(printer, l.tableLeft, right, l.tableTop, thick);
    // Rules down; 「ぜんぶ」's line is one box across the three.
    strokeDown(printer, l.tableLeft, l.tableTop, bottom, thick);
    strokeDown(printer, boxesLeft, l.tableTop, bottom, thick);
    for (int w = 1; w < 3; ++w)
        strokeDown(printer, boxesLeft + w * l.boxWidth, l.tableTop,
                   linesTop + l.lines * l.boxHeight, thin);
    strokeDown(printer, right, l.tableTop, bottom, thick);

    // 「ぜんぶ」: the time of the whole test, written into a box three
    // characters wide, and the time to beat after it, smaller where the line
    // is short.
    const int lastTop = linesTop + l.lines * l.boxHeight;
    const QString time = QStringLiteral("タイム");
    const QString seconds = QStringLiteral("びょう");
    const QString target = choice.targetSeconds
                               ? QStringLiteral("めあて %1びょう").arg(*choice.targetSeconds)
                               : QString();
    // In character heights: the texts, the box, and the gaps between them.
    const double units = widestTextUnits(time + seconds + target) + 3 + 1.75;
    const int lh = std::min(h, static_cast<int>((right - boxesLeft) / units));
    const int textTop = lastTop + (l.boxHeight - lh) / 2;
    int x = boxesLeft + lh / 2;
    printText(printer, font, lh, x, textTop, time);
    x += widestTextWidth(time, lh) + lh / 4;
    const int boxRight = x + 3 * lh;
    strokeBox(printer, x, lastTop + l.boxHeight / 6, boxRight,
              lastTop + l.boxHeight - l.boxHeight / 6, thin);
    x = boxRight + lh / 4;
    printText(printer, font, lh, x, textTop, seconds);
    x += widestTextWidth(seconds, lh) + lh / 2;
    if (!target.isEmpty())
        printText(printer, font, lh, x, textTop, target);
}

} // namespace

LayoutSetting printGanbariSheet(Printer &printer, const GanbariChoice &choice,
                                const SheetOptions &options, const SheetHeading &heading)
{
    const std::optional<PageFrame> frame = pageFrame(printer);
    if (!frame)
        return LayoutSetting::Page;
    const std::optional<Layout> layout = layOut(*frame, choice);
    if (!layout)
        return LayoutSetting::Page;
    const Layout &l = *layout;
    const QString &font = options.fonts.signs;
    if (!printer.beginDoc(Document::Worksheet))
        return LayoutSetting::None;
    printHeadingLine(printer, *frame, font, l.textHeight, heading);
    if (options.nameField || heading.pupil)
        printNameLine(printer, *frame, l, font, strokesOf(*frame, 0.25), heading.pupil);
    const QString note = QStringLiteral("言えたら、先生に サインか シールを もらおう。");
    printText(printer, font, std::min(l.textHeight, fittingFontHeight(note, frame->innerWidth())),
              frame->left, l.noteTop, note);
    printTable(printer, *frame, l, choice, font);
    printer.endDoc();
    return LayoutSetting::None;
}

Refusal ganbariRecipe(const SheetOrder &order)
{
    const SheetRequest &request = order.request;
    return Refusal::noRoom(printGanbariSheet(order.printer,
                                             {request.withZero, request.targetSeconds},
                                             order.options, orderHeading(order)));
}

} // namespace worksheet
