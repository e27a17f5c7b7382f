// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The heading of the grid worksheets (multiplication, the two divisions, the
// hard divisions) as the engine prints it: on every paper, at every
// resolution, with and without the name field, the worksheet and its answer
// sheet carry the sheet's title and problem number (the worksheet the date and
// the score out of its problems, the answer sheet 「こたえ」), on the page, clear of every other
// item and of each other, large enough to read; the heading adds only its own texts, every problem,
// box and frame staying exactly where it is without it. A request without a problem number prints
// no heading.
#include "common/papers.h"
#include "common/sheet_recorder.h"
#include "problems/random_source.h"
#include "worksheet/engine.h"
#include "worksheet/layout.h"
#include "worksheet/page_heading.h"
#include "worksheet/request_rules.h"
#include "worksheet/sheet_kinds.h"

#include <QTest>

#include <algorithm>
#include <optional>

using worksheet::Document;
using worksheet::PageBox;

namespace {

// The largest problem number, the longest number line.
constexpr std::uint32_t number = 4294967295u;

// A grid sheet asked for, under a name for the failure messages.
struct Preset {
    const char *name;
    worksheet::SheetKind kind;
    std::optional<problems::TickedRows> rows;
};

// Eight of the nine rows give the longest title a sheet has:
// 「かけ算プリント（１・２・３・４・５・６・７・８のだん）」.
const problems::TickedRows eightRows{false, true, true, true, true, true, true, true, true, false};

const Preset presets[] = {
    {"multiplication", worksheet::SheetKind::Multiplication, std::nullopt},
    {"multiplication of eight rows", worksheet::SheetKind::Multiplication, eightRows},
    {"exact division", worksheet::SheetKind::ExactDivision, std::nullopt},
    {"division", worksheet::SheetKind::Division, std::nullopt},
    {"hard", worksheet::SheetKind::Hard, std::nullopt},
};

worksheet::SheetRequest presetRequest(const Preset &preset, bool nameField,
                                      std::optional<std::uint32_t> seed)
{
    worksheet::SheetRequest request;
    request.kind = preset.kind;
    request.rows = preset.rows;
    request.nameField = nameField;
    request.answerSheet = true;
    request.seed = seed;
    return request;
}

// Prints the request through the engine on a page of this size, its problems
// dealt by the same random numbers whatever its problem number.
void printRequest(SheetRecorder &printer, const worksheet::SheetRequest &request)
{
    problems::RepeatableRandom random(11);
    QVERIFY(!worksheet::printSheet(request, printer, random).refused());
}

bool sameText(const SheetRecorder::Text &a, const SheetRecorder::Text &b)
{
    return a.x == b.x && a.y == b.y && a.text == b.text && a.font == b.font && a.height == b.height;
}

bool sameLine(const SheetRecorder::Line &a, const SheetRecorder::Line &b)
{
    return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}

// The texts of the headed document that the plain one lacks, in the order
// they were printed; none when the plain document has a text the headed one
// lacks (moved or left out).
std::optional<QList<SheetRecorder::Text>> addedTexts(const SheetRecorder::Page &headed,
                                                     const SheetRecorder::Page &plain)
{
    QList<SheetRecorder::Text> added = headed.texts;
    for (const SheetRecorder::Text &text : plain.texts) {
        const auto found = std::find_if(added.begin(), added.end(),
                                        [&](const auto &other) { return sameText(text, other); });
        if (found == added.end())
            return std::nullopt;
        added.erase(found);
    }
    return added;
}

} // namespace

class TestSheetHeading : public QObject {
    Q_OBJECT
private slots:
    void headedAndClear()
    {
        const TestPaper papers[] = {paperA4, paperB5, paperB4,   paperLetter,
                                    paperA5, paperA3, paperLegal};
        const QString signs = worksheet::sheetFonts().signs;
        for (const TestPaper &paper : papers)
            for (int dpi : {300, 600, 1200})
                for (const Preset &preset : presets)
                    for (bool nameField : {true, false}) {
                        const QString where = QStringLiteral("%1 at %2 dpi, %3, name field %4: ")
                                                  .arg(QLatin1String(paper.name))
                                                  .arg(dpi)
                                                  .arg(QLatin1String(preset.name))
                                                  .arg(nameField);
                        const int width = paper.pixelWidth(dpi);
                        const int height = paper.pixelHeight(dpi);
                        const worksheet::SheetRequest request =
                            presetRequest(preset, nameField, number);
                        SheetRecorder headed(width, height, dpi);
                        printRequest(headed, request);
                        SheetRecorder plain(width, height, dpi);
                        printRequest(plain, presetRequest(preset, nameField, std::nullopt));
                        QCOMPARE(headed.documents.size(), 2);
                        QCOMPARE(plain.documents.size(), 2);
                        const QString title = worksheet::sheetTitle(request);

                        for (int d = 0; d < 2; ++d) {
                            const SheetRecorder::Page &page = headed.documents[d];
                            const SheetRecorder::Page &without = plain.documents[d];
                            // Nothing but the heading's texts is added, and
                            // nothing moves.
                            QVERIFY(std::equal(page.lines.begin(), page.lines.end(),
                                               without.lines.begin(), without.lines.end(),
                                               sameLine));
                            QCOMPARE(page.rectangles.size(), without.rectangles.size());
                            for (qsizetype i = 0; i < page.rectangles.size(); ++i)
                                QVERIFY(page.rectangles[i].contains(without.rectangles[i]) &&
                                        without.rectangles[i].contains(page.rectangles[i]));
                            const auto added = addedTexts(page, without);
                            QVERIFY2(added, qPrintable(where + QStringLiteral("a text moved")));
                            const QList<SheetRecorder::Text> &heading = *added;
                            for (const SheetRecorder::Text &text : without.texts)
                                QVERIFY2(!text.text.startsWith(QStringLiteral("No.")),
                                         qPrintable(where + QStringLiteral("numbered unasked")));

                            // The title, on one line or two, then the number
                            // and, on the answer sheet, 「こたえ」 beside it,
                            // on the worksheet the date and the score out of
                            // the sheet's problems, on the number's line or
                            // the next.
                            QStringList strings;
                            for (const SheetRecorder::Text &text : heading)
                                strings << text.text;
                            const QString line = where + strings.join(QLatin1Char('|'));
                            QVERIFY2(strings.size() >= 2, qPrintable(line));
                            const QString number = QStringLiteral("No. 4294967295");
                            if (page.document == Document::Answers) {
                                QCOMPARE(strings.takeLast(), QStringLiteral("こたえ"));
                                QCOMPARE(heading.last().y, heading[strings.size() - 1].y);
                                QCOMPARE(strings.join(QString()), title + number);
                            } else {
                                const int problems =
                                    preset.rows                                           ? 72
                                    : preset.kind == worksheet::SheetKind::Multiplication ? 81
                                    : preset.kind == worksheet::SheetKind::ExactDivision  ? 90
                                                                                          : 100;
                                QCOMPARE(strings.join(QString()).remove(QChar(0x3000)),
                                         title + number +
                                             QStringLiteral("＿＿月＿＿日＿＿／%1").arg(problems));
                            }
                            for (qsizetype i = 1; i < heading.size(); ++i)
                                QVERIFY2(heading[i - 1].y < heading[i].y ||
                                             (page.document == Document::Answers &&
                                              i == heading.size() - 1),
                                         qPrintable(line));

                            for (const SheetRecorder::Text &text : heading) {
                                const PageBox box = text.box();
                                const QString item = line + QStringLiteral(" at ") + text.text;
                                QVERIFY2((PageBox{0, 0, width, height}.contains(box)),
                                         qPrintable(item));
                                int overlaps = 0; // its own box among the page's
                                for (const PageBox &other : page.boxes())
                                    overlaps += box.intersects(other) ? 1 : 0;
                                QVERIFY2(overlaps == 1, qPrintable(item));
                                QCOMPARE(text.font, signs);
                                QCOMPARE(text.height, heading[0].height);
                            }
                            // Readable: the kinds' own titles at 3 mm or more on
                            // the papers sheets are asked for, the longest at
                            // 2.5 mm.
                            const double mm = worksheet::toMillimetres(heading[0].height, dpi);
                            const bool asked = paper.width >= 182 && paper.width < 297;
                            const bool longest = preset.rows.has_value();
                            const double least =
                                longest ? (asked ? 2.5 : 1.5) : (asked ? 3.0 : 2.5);
                            QVERIFY2(mm >= least, qPrintable(line + QString::number(mm)));
                        }
                    }
    }

    // A page whose top margin leaves no room above the boxes gets no heading.
    void noRoom()
    {
        worksheet::PageMetrics metrics;
        metrics.sheetRows = 21;
        metrics.sheetColumns = 4;
        metrics.verticalChars = 1;
        metrics.horizontalChars = 6;
        QCOMPARE(worksheet::computeLayout(metrics, 210, 297), // A4 at 25 dpi
                 worksheet::LayoutSetting::None);
        QVERIFY(worksheet::sheetHeadingArea(metrics).empty());
        SheetRecorder printer(210, 297, 25);
        printer.beginDoc(Document::Worksheet);
        worksheet::printSheetHeading(printer, metrics, {QStringLiteral("かけ算プリント"), 1},
                                     Document::Worksheet, QStringLiteral("Signs"));
        QVERIFY(printer.documents[0].texts.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestSheetHeading)
#include "tst_sheet_heading.moc"
