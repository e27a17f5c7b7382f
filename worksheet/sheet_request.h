// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A worksheet request, as the command line and the worksheet window fill it:
// which kind of sheet, the rows of a multiplication sheet, the answer sheet
// and name field, the paper, where it goes and its problem number (the seed
// of its problems); with what a sheet is called. Plain data: reading it from
// a command line is the application's (app/sheet_options.h), printing it the
// worksheet engine's (worksheet/engine.h). The kinds and the papers, with
// everything that names them, are the rows of worksheet/sheet_kinds.h.
#pragma once

#include "problems/sets.h"
#include "worksheet/page_metrics.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace worksheet {

// The most sheets a class set holds: one for each pupil of a large class.
inline constexpr int maxSetCount = 50;

// The highest problem number.
inline constexpr std::uint32_t maxProblemNumber = 4294967295u;

// The kinds of sheet, each a row of the kinds' table (sheet_kinds.h).
enum class SheetKind {
    Multiplication, // かけ算九九逆８１題: one factor to find
    Division,       // 余りのあるわり算１００題
    ExactDivision,  // 余りのないわり算９０題
    Hard,           // 難しいのだけ１００題
    Products,       // 九九プリント: the product to write
    Hyakumasu,      // 百ます計算: a grid of rows × columns to fill in
    Ganbari,        // がんばり表: a box for each row recited up, down and mixed
    Cards,          // 九九カード: the fact in front, its product behind
    Certificate,    // 合格証
    Record,         // 記録表: the times of a pupil's attempts, and their chart
};

// The target time a pupil is to beat, in seconds (--target).
inline constexpr int minTargetSeconds = 10;
inline constexpr int maxTargetSeconds = 600;

// The order of a products sheet's facts.
enum class FactOrder {
    Up,    // 上がり: row by row, × 1 to × 9
    Down,  // 下がり: row by row, × 9 to × 1
    Mixed, // ばら: every fact once, shuffled
};

// The paper a sheet is printed on: the printer's own (for a PDF the
// system's paper), or one named, each a row of the papers' table.
enum class Paper { PrinterDefault, A4, B5, B4, Letter };

enum class Destination {
    PrintDialog, // the system's print dialog chooses
    PdfFile,     // --pdf FILE
    Queue,       // --printer QUEUE
};

struct SheetRequest {
    SheetKind kind = SheetKind::Multiplication;
    // The rows of a kind that takes rows, from its lowest row (lowestRow) to
    // 9; none means all of them.
    std::optional<problems::TickedRows> rows;
    // 百ます計算 in its 81-cell form, 1 … 9 both ways, instead of 0 … 9.
    bool eightyOneCells = false;
    bool nameField = true; // the one-click commands' presets
    bool answerSheet = false;
    Paper paper = Paper::PrinterDefault;
    Destination destination = Destination::PrintDialog;
    QString target; // the file or the queue
    std::optional<std::uint32_t> seed;
    // A class set: this many sheets (1 … maxSetCount), numbered seed,
    // seed + 1, …, each one the sheet its number prints alone.
    int count = 1;
    // A kind that takes fact choices (the products sheet): row 0 besides the
    // rows, the facts' order and the chant's readings.
    bool withZero = false;
    FactOrder order = FactOrder::Up;
    bool readings = false;
    // A kind that takes a target time: the seconds to beat, from
    // minTargetSeconds to maxTargetSeconds; none when not given.
    std::optional<int> targetSeconds;
};

// Why a sheet cannot be printed, as a value: the application says it in
// words (controls/reasons.h).
struct Refusal {
    enum class Cause {
        None,           // it can be printed
        NoRowTicked,    // a kind that takes rows, with none of them
        NoRoom,         // setting (or the page) leaves the problems no room
        SetCount,       // a class set of fewer than 1 or more than maxSetCount sheets
        PastLastNumber, // the set's last number would be past maxProblemNumber
        Stopped,        // a class set stopped while it was made: nothing printed
    };
    Cause cause = Cause::None;
    LayoutSetting setting = LayoutSetting::None;

    bool refused() const { return cause != Cause::None; }
    static Refusal noRoom(LayoutSetting setting)
    {
        return setting == LayoutSetting::None ? Refusal{} : Refusal{Cause::NoRoom, setting};
    }
    bool operator==(const Refusal &) const = default;
};

// The lowest row the request's kind takes: 0 for 百ます計算 from 0, else 1.
int lowestRow(const SheetRequest &request);

// Why the request cannot be printed before anything is laid out (a kind that
// takes rows, with none of them from its lowest row; a class set of no sheet
// or too many, or whose numbers would run past the highest), or no refusal.
Refusal requestRefusal(const SheetRequest &request);

// The sheet's title, as its PDF and its print job are called:
// "かけ算プリント（２・３・７のだん）", or the kind's title alone for all rows.
QString sheetTitle(const SheetRequest &request);

// A file name for the sheet's PDF: "かけ算プリント-2-3-7.pdf", with its
// problem number when it has one: "かけ算プリント-2-3-7-番号12345.pdf", or
// for a class set its first and last: "かけ算プリント-2-3-7-番号12345-12374.pdf".
QString suggestedFileName(const SheetRequest &request);

// The problem number as the PDF's subject gives it: "問題番号 N".
QString problemNumberText(std::uint32_t seed);

// The numbers of a class set of count sheets from first:
// "問題番号 12345〜12374"; for one sheet, problemNumberText(first).
QString problemRangeText(std::uint32_t first, int count);

// The last number of the request's set: its number + count − 1 (the number
// alone for one sheet). Only for a request with a number and a count that
// requestRefusal accepts.
std::uint32_t lastProblemNumber(const SheetRequest &request);

} // namespace worksheet
