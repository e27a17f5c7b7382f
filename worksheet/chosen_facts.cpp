// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "worksheet/chosen_facts.h"
#include "worksheet/typed_numbers.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <utility>

namespace worksheet {

namespace {

constexpr int lowestFactor = 1;
constexpr int highestFactor = 9;

const QString hint =
    QStringLiteral("7x6,8x7 のように、1〜9の2つの数を x でつないで書いてください。");

// An item as an error line repeats it: at most 16 characters, those that are
// not printed shown as "?".
QString shown(const QString &item)
{
    constexpr qsizetype longest = 16;
    const QList<uint> chars = item.toUcs4();
    QString text;
    for (qsizetype i = 0; i < std::min(chars.size(), longest); ++i) {
        const char32_t c = chars[i];
        const QChar::Category category = QChar::category(c);
        const bool printed = QChar::isPrint(c) && category != QChar::Separator_Line &&
                             category != QChar::Separator_Paragraph;
        text += printed ? QString::fromUcs4(&c, 1) : QStringLiteral("?");
    }
    return chars.size() > longest ? text + QStringLiteral("…") : text;
}

// One item, "7x6": the fact, or why it is not one.
std::pair<Fact, QString> readFact(const QString &item)
{
    const QString plain = plainTyping(item).trimmed();
    static const QRegularExpression times(QStringLiteral("[xX×*]"));
    const QStringList factors = plain.split(times);
    const QString named = QStringLiteral("「%1」").arg(shown(item.trimmed()));
    if (factors.size() == 1)
        return {{}, named + QStringLiteral("はかけ算ではありません。") + hint};
    if (factors.size() > 2)
        return {{}, named + QStringLiteral("は2つの数のかけ算ではありません。") + hint};
    std::array<int, 2> values{};
    for (std::size_t i = 0; i < 2; ++i) {
        const QString factor = factors[static_cast<qsizetype>(i)].trimmed();
        if (factor.isEmpty())
            return {{},
                    named +
                        (i == 0 ? QStringLiteral("にはかけられる数がありません。")
                                : QStringLiteral("にはかける数がありません。")) +
                        hint};
        bool number = false;
        const int value = factor.size() <= 2 ? factor.toInt(&number) : 0;
        const bool digits = std::all_of(factor.begin(), factor.end(), [](QChar c) {
            return c >= QLatin1Char('0') && c <= QLatin1Char('9');
        });
        if (!digits)
            return {{},
                    named + QStringLiteral("の「%1」は数ではありません。").arg(shown(factor)) +
                        hint};
        if (number && value == 0)
            return {{},
                    named + QStringLiteral("は0のかけ算です。0のかけ算はわり算にできないので、"
                                           "苦手プリントにはえらべません。")};
        if (!number || value < lowestFactor || value > highestFactor)
            return {{},
                    named + QStringLiteral("の%1は1〜9の数ではありません。").arg(shown(factor)) +
                        hint};
        values[i] = value;
    }
    return {{values[0], values[1]}, {}};
}

bool sameOrTwin(Fact a, Fact b) { return a == b || (a.first == b.second && a.second == b.first); }

// Shuffles items in place with random (Fisher–Yates).
template <typename T> void shuffle(std::vector<T> &items, problems::RandomSource &random)
{
    for (std::size_t i = items.size(); i > 1; --i) {
        const auto j = static_cast<std::size_t>(random.below(static_cast<int>(i)));
        std::swap(items[i - 1], items[j]);
    }
}

AskedWay anyWay(problems::RandomSource &random) { return static_cast<AskedWay>(random.below(3)); }

// The facts of a だん that are not chosen.
std::vector<Fact> knownFactsOfRow(const std::vector<Fact> &chosen, int row)
{
    std::vector<Fact> known;
    for (int m = lowestFactor; m <= highestFactor; ++m)
        if (!isChosen(chosen, {row, m}))
            known.push_back({row, m});
    return known;
}

// Draws known facts for a chosen problem: from its だん, else its twin's, else
// any. Each pool is drawn from in a shuffled round before any fact comes again.
class KnownFacts {
public:
    KnownFacts(const std::vector<Fact> &chosen, problems::RandomSource &random)
        : chosen_(chosen), random_(random)
    {
    }

    Fact draw(Fact chosenFact)
    {
        for (const int row : {chosenFact.first, chosenFact.second})
            if (const Fact *fact = drawFrom(row))
                return *fact;
        return *drawFrom(anyRow);
    }

private:
    static constexpr int anyRow = 0;

    const Fact *drawFrom(int row)
    {
        Pool &pool = pools_[static_cast<std::size_t>(row)];
        if (!pool.made) {
            pool.made = true;
            if (row == anyRow) {
                for (int r = lowestFactor; r <= highestFactor; ++r)
                    for (const Fact &fact : knownFactsOfRow(chosen_, r))
                        pool.facts.push_back(fact);
            } else {
                pool.facts = knownFactsOfRow(chosen_, row);
            }
            pool.next = pool.facts.size();
        }
        if (pool.facts.empty())
            return nullptr;
        if (pool.next == pool.facts.size()) {
            shuffle(pool.facts, random_);
            pool.next = 0;
        }
        return &pool.facts[pool.next++];
    }

    struct Pool {
        bool made = false;
        std::vector<Fact> facts;
        std::size_t next = 0;
    };
    const std::vector<Fact> &chosen_;
    problems::RandomSource &random_;
    std::array<Pool, highestFactor + 1> pools_{};
};

} // namespace

const std::vector<Fact> &commonlyMissedFacts()
{
    static const std::vector<Fact> facts = {{4, 9}, {6, 7}, {7, 4}, {8, 3}, {8, 7},
                                            {2, 7}, {7, 6}, {8, 6}, {6, 4}, {4, 7}};
    return facts;
}

bool isChosen(const std::vector<Fact> &chosen, Fact fact)
{
    return std::any_of(chosen.begin(), chosen.end(),
                       [fact](Fact c) { return sameOrTwin(c, fact); });
}

FactsReading readFacts(const QString &list)
{
    FactsReading reading;
    if (list.size() > longestFactsList) {
        reading.error =
            QStringLiteral("九九のリストが長すぎます（%1文字まで）。").arg(longestFactsList);
        return reading;
    }
    if (plainTyping(list).trimmed().compare(QLatin1String("common"), Qt::CaseInsensitive) == 0) {
        reading.facts = commonlyMissedFacts();
        return reading;
    }
    if (list.trimmed().isEmpty()) {
        reading.error = QStringLiteral("九九のリストが空です。") + hint;
        return reading;
    }
    static const QRegularExpression separator(QStringLiteral("[,，、﹐﹑]"));
    const QStringList items = list.split(separator);
    if (items.size() > mostChosenFacts) {
        reading.error = QStringLiteral("九九は%1こまでです（%2こ目は「%3」）。")
                            .arg(mostChosenFacts)
                            .arg(mostChosenFacts + 1)
                            .arg(shown(items[mostChosenFacts].trimmed()));
        return reading;
    }
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items[i].trimmed().isEmpty()) {
            reading.error =
                QStringLiteral("%1こ目の九九がありません（コンマの間が空です）。").arg(i + 1) +
                hint;
            reading.facts.clear();
            return reading;
        }
        const auto [fact, error] = readFact(items[i]);
        if (!error.isEmpty()) {
            reading.error = error;
            reading.facts.clear();
            return reading;
        }
        if (std::find(reading.facts.begin(), reading.facts.end(), fact) == reading.facts.end())
            reading.facts.push_back(fact);
    }
    return reading;
}

std::vector<SheetProblem> dealChosenFacts(const std::vector<Fact> &chosen,
                                          problems::RandomSource &random)
{
    // The chosen facts, a fact and its twin once, as many as a list holds.
    std::vector<Fact> pairs;
    for (const Fact &fact : chosen)
        if (fact.first >= lowestFactor && fact.first <= highestFactor &&
            fact.second >= lowestFactor && fact.second <= highestFactor &&
            pairs.size() < std::size_t(mostChosenFacts) &&
            std::none_of(pairs.begin(), pairs.end(),
                         [fact](Fact p) { return sameOrTwin(p, fact); }))
            pairs.push_back(fact);

    // Three problems a pair, one each way; one of them asks the twin, so
    // that the fact and its twin are both asked.
    std::vector<SheetProblem> practised;
    for (const Fact &fact : pairs) {
        const Fact twin{fact.second, fact.first};
        const bool twinFirst = random.below(2) == 1;
        const int twinWay = random.below(3);
        for (int way = 0; way < 3; ++way) {
            const bool asTwin = (way == twinWay) != twinFirst;
            practised.push_back({asTwin ? twin : fact, static_cast<AskedWay>(way), true});
        }
    }
    shuffle(practised, random);

    // Two known facts for each practised one, from its だん. With at most 20
    // of the 45 pairs of facts chosen, some are always known.
    KnownFacts known(pairs, random);
    std::vector<SheetProblem> fillers;
    for (const SheetProblem &problem : practised)
        for (int k = 0; k < 2; ++k)
            fillers.push_back({known.draw(problem.fact), anyWay(random), false});
    shuffle(fillers, random);

    // Where the practised problems stand: two known ones between any two of
    // them, and the two known ones left over before the first, between two of
    // them or after the last, at random.
    const std::size_t n = practised.size();
    if (n == 0)
        return {};
    std::vector<std::size_t> gaps(n + 1, 2); // known problems before each and after the last
    gaps.front() = 0;
    gaps.back() = 0;
    for (int extra = 0; extra < 2; ++extra)
        ++gaps[static_cast<std::size_t>(random.below(static_cast<int>(n + 1)))];
    std::vector<SheetProblem> sheet;
    sheet.reserve(3 * n);
    std::size_t nextFiller = 0;
    for (std::size_t i = 0; i <= n; ++i) {
        for (std::size_t g = 0; g < gaps[i]; ++g)
            sheet.push_back(fillers[nextFiller++]);
        if (i < n)
            sheet.push_back(practised[i]);
    }
    return sheet;
}

} // namespace worksheet
