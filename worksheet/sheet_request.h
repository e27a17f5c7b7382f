// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A worksheet request, as the command line and the worksheet window fill it:
// which kind of sheet, the rows of a multiplication sheet, the answer sheet
// and name field, the paper, where it goes and its problem number (the seed
// of its problems). Plain data, below the kinds' table: it names a kind, a
// paper, an order and a grid form, and the kinds' table (sheet_kinds.h) says
// what each of them is. The rules that read the table to judge, title and
// name a request are in request_rules.h; reading a request from a command
// line is the application's (app/sheet_options.h), printing it the worksheet
// engine's (worksheet/engine.h).
#pragma once

#include "problems/sets.h"
#include "worksheet/fact.h"
#include "worksheet/page_metrics.h"
#include "worksheet/sheet_heading.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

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
    Nigate,         // 苦手プリント: chosen facts asked three ways among known ones
    Ganbari,        // がんばり表: a box for each row recited up, down and mixed
    Cards,          // 九九カード: the fact in front, its product behind
    Certificate,    // 合格証
    Record,         // 記録表: the times of a pupil's attempts, and their chart
};

// The target time a pupil is to beat, in seconds (--target).
inline constexpr int minTargetSeconds = 10;
inline constexpr int maxTargetSeconds = 600;

// The order of a products sheet's facts; their words and captions are rows of
// the kinds' table.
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
    // The rows of a kind that takes rows, from its lowest row (lowestRow,
    // request_rules.h) to 9; none means all of them.
    std::optional<problems::TickedRows> rows;
    // The grid form of a kind that offers several, by its cells (百ます計算's
    // 100 or 81, as --cells gives it); 0 for the kind's first form.
    int cells = 0;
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
    // A class list (class_list.h): the set's first sheets are the pupils',
    // one each in the list's order, each naming its pupil in its なまえ
    // field, on the worksheet and on the answer sheet; the count − pupils
    // sheets after them are spares without a name. A set has at least a sheet
    // a pupil. One sheet with one pupil is that pupil's sheet.
    std::vector<Pupil> pupils;
    // Two sheets of the set side by side on each page, each at its own size,
    // on paper twice as large (two_up.h).
    bool twoUp = false;
    // A kind that takes chosen facts (the 苦手プリント): the facts to
    // practise, each with its twin (chosen_facts.h); at least one, at most
    // mostChosenFacts once a fact and its twin count as one.
    std::vector<Fact> facts;
};

// Why a sheet cannot be printed, as a value: the application says it in
// words (printing/reasons.h).
struct Refusal {
    enum class Cause {
        None,           // it can be printed
        NoRowTicked,    // a kind that takes rows, with none of them
        NoRoom,         // setting (or the page) leaves the problems no room
        SetCount,       // a class set of fewer than 1 or more than maxSetCount sheets
        PastLastNumber, // the set's last number would be past maxProblemNumber
        Stopped,        // a class set stopped while it was made: nothing printed
        NoFactChosen,   // a kind that takes chosen facts, with none of them
        TooManyFacts,   // more chosen facts than one sheet practises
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

// The pupil a one-sheet request is printed for: the first of its list, or
// none.
inline std::optional<Pupil> sheetPupil(const SheetRequest &request)
{
    if (request.pupils.empty())
        return std::nullopt;
    return request.pupils.front();
}

} // namespace worksheet
