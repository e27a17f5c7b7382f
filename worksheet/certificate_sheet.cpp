// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "worksheet/certificate_sheet.h"

#include "worksheet/page_drawing.h"
#include "worksheet/page_heading.h"
#include "worksheet/sheet_text.h"

#include <algorithm>
#include <utility>

namespace worksheet {

namespace {

const QString title = QStringLiteral("合　格　証");

// The border: a thick outer frame, a thin one inside it, and in each corner
// a pattern of squares.
void printBorder(Printer &printer, const PageFrame &frame)
{
    const int thick = strokesOf(frame, 1.2);
    const int thin = strokesOf(frame, 0.35);
    const int inset = frame.mm(3);
    strokeBox(printer, frame.left, frame.top, frame.right, frame.bottom, thick);
    strokeBox(printer, frame.left + inset, frame.top + inset, frame.right - inset,
              frame.bottom - inset, thin);
    // In each corner, inside the inner frame: a square of 12 mm with one of
    // 6 mm in it, their sides on the frame's.
    const int left = frame.left + inset;
    const int top = frame.top + inset;
    const int right = frame.right - inset;
    const int bottom = frame.bottom - inset;
    for (const int size : {frame.mm(12), frame.mm(6)})
        for (const auto &[x, y] :
             {std::pair{left, top}, std::pair{right - size, top}, std::pair{left, bottom - size},
              std::pair{right - size, bottom - size}})
            strokeBox(printer, x, y, x + size, y + size, size > frame.mm(8) ? thin : thick);
}

} // namespace

QStringList certificateSentences(std::optional<int> targetSeconds)
{
    QStringList sentences{QStringLiteral("あなたは 九九の れんしゅうを"),
                          QStringLiteral("まいにち よく がんばりました。")};
    if (targetSeconds)
        sentences << QStringLiteral("1のだんから 9のだんまで ぜんぶ")
                  << QStringLiteral("%1びょういないで言えました。").arg(*targetSeconds);
    else
        sentences << QStringLiteral("1のだんから 9のだんまで ぜんぶ")
                  << QStringLiteral("上がり・下がり・ばらで言えました。");
    sentences << QStringLiteral("ここに 九九名人と みとめます。");
    return sentences;
}

LayoutSetting printCertificate(Printer &printer, std::optional<int> targetSeconds,
                               const SheetOptions &options, const SheetHeading &heading)
{
    const std::optional<PageFrame> frame = pageFrame(printer);
    if (!frame)
        return LayoutSetting::Page;
    const QStringList sentences = certificateSentences(targetSeconds);
    // The text stands inside the border's corners: 15 mm in from the frame.
    const int inset = frame->mm(15);
    const int left = frame->left + inset;
    const int right = frame->right - inset;
    const int width = right - left;
    const int centre = (left + right) / 2;
    const int height = frame->innerHeight() - 2 * inset;
    int text = std::min(frame->mm(10), height / 32);
    for (const QString &sentence : sentences)
        text = std::min(text, fittingFontHeight(sentence, width));
    const int titleHeight = std::min({frame->mm(30), fittingFontHeight(title, width), height / 7});
    if (text < frame->mm(4) || width <= 0)
        return LayoutSetting::Page;

    if (!printer.beginDoc(Document::Worksheet))
        return LayoutSetting::None;
    const QString &font = options.fonts.signs;
    const int thin = strokesOf(*frame, 0.3);
    printBorder(printer, *frame);
    const QString number = problemNumberLabel(heading.number);
    const int small = frame->mm(3.5);
    printText(printer, font, small, right - widestTextWidth(number, small),
              frame->top + frame->mm(8), number);

    int y = frame->top + inset + height / 12;
    printCentred(printer, font, titleHeight, centre, y, title);
    y += titleHeight + height / 10;

    // The pupil's name, written on the line, 「さん」 after it.
    const QString honorific = QStringLiteral("さん");
    const int nameRight = right - width / 8;
    const int nameLeft = left + width / 8;
    const int lineRight = nameRight - widestTextWidth(honorific, text) - text / 2;
    strokeAcross(printer, nameLeft, lineRight, y + text * 3 / 2, thin);
    // A pupil's certificate of a class list names them on the line, standing
    // on its upper edge.
    if (heading.pupil)
        printPupilName(printer, font, nameLeft + text / 4, lineRight, y + text / 2 - thin / 2, text,
                       *heading.pupil);
    printText(printer, font, text, nameRight - widestTextWidth(honorific, text), y + text / 2,
              honorific);
    y += 2 * text + height / 12;

    for (const QString &sentence : sentences) {
        printCentred(printer, font, text, centre, y, sentence);
        y += text * 9 / 5;
    }
    y += height / 12;

    // The date, and the teacher's name at the right.
    const QString date = QStringLiteral("　　　　年　　　月　　　日");
    printText(printer, font, text, left + width / 8, y, date);
    y += 3 * text;
    const QString teacher = QStringLiteral("せんせい");
    const int teacherLeft = centre - width / 8;
    printText(printer, font, text, teacherLeft, y, teacher);
    strokeAcross(printer, teacherLeft + widestTextWidth(teacher, text) + text / 2,
                 right - width / 16, y + text, thin);
    printer.endDoc();
    return LayoutSetting::None;
}

Refusal certificateRecipe(const SheetOrder &order)
{
    return Refusal::noRoom(printCertificate(order.printer, order.request.targetSeconds,
                                            order.options, orderHeading(order)));
}

} // namespace worksheet
