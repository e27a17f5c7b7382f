// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The 苦手プリント's rules: the facts a parent chooses (a list such as
// "7x6,8x7" or "common") and the problems of one sheet dealt from them.
//
// A chosen fact is practised with its twin (7×6 with 6×7), each asked three
// ways: the product (7×6＝□), the missing factor (7×□＝42) and the matching
// division (42÷6＝□). The chosen facts' problems are spread among known
// facts of the same だん, at most one in any three problems that follow one
// another in reading order, so two of them never stand side by side.
//
// The facts are those of the rows 1 to 9 with multipliers 1 to 9. A fact with
// a 0 is refused: 7×0＝0 turned into a division is 0÷0, and 0×□＝0 has every
// number for an answer, so neither can be asked the three ways. A fact with a 1
// is taken (7×1: 7×□＝7, 7÷1＝□, and its twin 1×7: 7÷7＝□).
#pragma once

#include "problems/random_source.h"

#include <QString>

#include <vector>

namespace worksheet {

// One fact: first × second.
struct Fact {
    int first = 0;
    int second = 0;
    bool operator==(const Fact &) const = default;
};

// The facts children miss most, in the order they are listed: 4×9, 6×7, 7×4,
// 8×3, 8×7, 2×7, 7×6, 8×6, 6×4, 4×7.
const std::vector<Fact> &commonlyMissedFacts();

inline constexpr int mostChosenFacts = 20;
// The longest list read, in characters: ample for 20 facts written out in
// full-width characters with spaces.
inline constexpr int longestFactsList = 200;

// A list of facts: the facts as given, or the one line (in Japanese, without
// the option's name) that says which item is wrong and why.
struct FactsReading {
    std::vector<Fact> facts; // in the order given, a fact given again left out
    QString error;
};

// Reads "7x6,8x7": items separated by "," or 「、」 (or 「，」), each two
// factors 1 to 9 joined by "x" or "×", with spaces around anything; digits,
// letters and commas may be full-width. "common" is commonlyMissedFacts().
// Refused, each naming its item: a list longer than longestFactsList, an
// empty list or item, an item that is not two factors (7x, 0x0x1, 7), a factor
// that is not 1 to 9 (10x3, 0x5), more than mostChosenFacts items.
FactsReading readFacts(const QString &list);

// How a problem of the sheet is asked, for the fact first × second.
enum class AskedWay {
    Product,       // first × second ＝ □
    MissingFactor, // first × □ ＝ product
    Division,      // product ÷ second ＝ □ (the answer is first)
};

struct SheetProblem {
    Fact fact;
    AskedWay way = AskedWay::Product;
    bool chosen = false; // a chosen fact or its twin; otherwise a known fact
};

// Whether fact is one of the chosen facts or the twin of one.
bool isChosen(const std::vector<Fact> &chosen, Fact fact);

// The problems of one sheet, in reading order, dealt from random: for every
// chosen fact (a fact and its twin counted once) three problems, one each way,
// the fact itself and its twin each among them (a square such as 7×7 is its
// own twin); then two known facts for each of those, from the だん of the
// chosen problem (7×6: the 7 だん) when it has facts that are not chosen,
// otherwise from the twin's だん, otherwise from any だん; each asked one of
// the three ways at random. The chosen problems are a third of the sheet and
// any three problems running hold at most one of them. Empty for no facts.
// Facts with a factor outside 1 … 9 are left out, and chosen facts past the
// first mostChosenFacts (a fact and its twin counted once).
std::vector<SheetProblem> dealChosenFacts(const std::vector<Fact> &chosen,
                                          problems::RandomSource &random);

} // namespace worksheet
