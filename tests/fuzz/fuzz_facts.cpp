// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the list of facts a parent chooses ("7x6,8x7", "common").
// The input's bytes are the list as UTF-8 (a byte that is not UTF-8 is read
// as the replacement character, as a command-line value is); what is read
// is checked, and a list that reads without a fault is dealt into a sheet's
// problems, dealt by a random source numbered from the input, and the sheet
// is checked against what the list asks for. Bounded: at most 4 KiB.
#include "fuzz/checks.h"

#include "problems/random_source.h"
#include "worksheet/chosen_facts.h"

#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <utility>

namespace {

constexpr std::size_t maxInput = 4096;

using fuzzcheck::check;
using worksheet::AskedWay;
using worksheet::Fact;
using worksheet::SheetProblem;

bool inRange(Fact fact)
{
    return fact.first >= 1 && fact.first <= 9 && fact.second >= 1 && fact.second <= 9;
}

QString named(Fact fact) { return QStringLiteral("%1×%2").arg(fact.first).arg(fact.second); }

// A fact and its twin as one key.
std::pair<int, int> pairOf(Fact fact)
{
    return {std::min(fact.first, fact.second), std::max(fact.first, fact.second)};
}

void checkReading(const QString &list, const worksheet::FactsReading &reading)
{
    check(reading.error.isEmpty() != reading.facts.empty(),
          "a list gives facts or an error, never both nor neither", reading.error);
    fuzzcheck::checkOneLine(reading.error, "the error is one line");
    if (list.size() > worksheet::longestFactsList)
        check(!reading.error.isEmpty(), "a list too long is refused");
    check(std::ssize(reading.facts) <= worksheet::mostChosenFacts, "at most the most facts");
    for (std::size_t i = 0; i < reading.facts.size(); ++i) {
        check(inRange(reading.facts[i]), "every factor 1 to 9", named(reading.facts[i]));
        check(std::find(reading.facts.begin(), reading.facts.begin() + std::ptrdiff_t(i),
                        reading.facts[i]) == reading.facts.begin() + std::ptrdiff_t(i),
              "a fact given again is left out", named(reading.facts[i]));
    }
}

// The sheet: three problems for each chosen fact and its twin, one each way,
// asking both; two known facts for each of those; never two chosen problems
// within three running.
void checkSheet(const std::vector<Fact> &facts, const std::vector<SheetProblem> &sheet)
{
    std::set<std::pair<int, int>> pairs;
    for (const Fact &fact : facts)
        pairs.insert(pairOf(fact));
    check(sheet.size() == 9 * pairs.size(), "nine problems for each fact and its twin",
          QString::number(sheet.size()));

    std::size_t chosen = 0;
    for (std::size_t i = 0; i < sheet.size(); ++i) {
        const SheetProblem &problem = sheet[i];
        check(inRange(problem.fact), "every problem a fact of 1 to 9", named(problem.fact));
        check(problem.chosen == worksheet::isChosen(facts, problem.fact),
              "a problem is marked chosen when its fact is", named(problem.fact));
        chosen += problem.chosen ? 1 : 0;
        if (problem.chosen)
            for (std::size_t j = i + 1; j < std::min(sheet.size(), i + 3); ++j)
                check(!sheet[j].chosen, "two chosen problems stand apart",
                      QStringLiteral("%1 and %2").arg(i).arg(j));
    }
    check(chosen == 3 * pairs.size(), "a third of the sheet is chosen", QString::number(chosen));

    for (const std::pair<int, int> &pair : pairs) {
        std::set<AskedWay> ways;
        bool asked = false;
        bool twinAsked = false;
        for (const SheetProblem &problem : sheet) {
            if (!problem.chosen || pairOf(problem.fact) != pair)
                continue;
            check(ways.insert(problem.way).second, "each way once for a fact", named(problem.fact));
            asked = asked || problem.fact == Fact{pair.first, pair.second};
            twinAsked = twinAsked || problem.fact == Fact{pair.second, pair.first};
        }
        check(ways.size() == 3, "a fact asked the three ways",
              QStringLiteral("%1×%2").arg(pair.first).arg(pair.second));
        check(asked && twinAsked, "a fact and its twin both asked",
              QStringLiteral("%1×%2").arg(pair.first).arg(pair.second));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > maxInput)
        return -1;
    const QString list =
        QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const worksheet::FactsReading reading = worksheet::readFacts(list);
    checkReading(list, reading);
    if (reading.facts.empty())
        return 0;

    std::uint32_t seed = 2166136261u;
    for (std::size_t i = 0; i < size; ++i)
        seed = (seed ^ data[i]) * 16777619u;
    problems::RepeatableRandom random(seed);
    checkSheet(reading.facts, worksheet::dealChosenFacts(reading.facts, random));
    return 0;
}
