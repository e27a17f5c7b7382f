// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/phrase_breaks.h"

namespace app {

namespace {

constexpr QChar wordJoiner(0x2060);

bool isHiragana(QChar c) { return c.unicode() >= 0x3041 && c.unicode() <= 0x309F; }

// Japanese text, which may break between any two characters: kana, kanji,
// the prolonged sound mark and the full-width forms and punctuation.
bool isJapanese(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x3000 && u <= 0x30FF) || (u >= 0x3400 && u <= 0x9FFF) ||
           (u >= 0xFF00 && u <= 0xFFEF);
}

bool endsPhrase(QChar c) { return QStringLiteral("、。，．！？：；」』）】…").contains(c); }

bool beginsPhrase(QChar c) { return QStringLiteral("「『（【").contains(c); }

bool closesBracket(QChar c) { return QStringLiteral("」』）】").contains(c); }
// Particles that end a phrase when a new word follows them.
bool isParticle(QChar c) { return QStringLiteral("をはがにへでとものかば").contains(c); }

// Characters that never begin a line: small kana, the prolonged sound mark
// and closing punctuation.
bool neverBeginsLine(QChar c)
{
    return QStringLiteral("ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶー").contains(c) ||
           endsPhrase(c);
}

bool mayBreakBetween(QChar before, QChar after)
{
    if (before.isSpace() || after.isSpace())
        return true;
    if (neverBeginsLine(after))
        return false;
    // 「-答え」をつけた, （かけ算）だけ: the particle belongs to what the
    // brackets hold.
    if (closesBracket(before) && isHiragana(after))
        return false;
    // multiplication（かけ算）: a word and what it is in brackets.
    if (!isJapanese(before) && beginsPhrase(after))
        return false;
    if (endsPhrase(before) || beginsPhrase(after))
        return true;
    // を is never part of a word: a new one follows it, in kana or not.
    if (before == u'を')
        return true;
    return isParticle(before) && !isHiragana(after);
}

} // namespace

QString withPhraseBreaks(const QString &text)
{
    QString held;
    held.reserve(text.size() * 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i > 0 && (isJapanese(text[i - 1]) || isJapanese(text[i])) &&
            !mayBreakBetween(text[i - 1], text[i]))
            held += wordJoiner;
        held += text[i];
    }
    return held;
}

QStringList phrases(const QString &text)
{
    QStringList cut{QString()};
    // The last character before the spaces just read, and whether there
    // were any.
    QChar before;
    bool spaces = false;
    int brackets = 0; // how deep in （…） the text is
    for (const QChar c : text) {
        if (c == u' ') {
            spaces = !before.isNull();
            cut.last() += c;
            continue;
        }
        if (!before.isNull()) {
            const bool japanese = isJapanese(before) || isJapanese(c);
            // Around Japanese, a line ends only where the phrase rule says
            // so, as if a space were not there (a Latin word counting as a
            // new word), or at a space after Latin punctuation (「だけ: 」).
            // Between two Latin words a space is a place to end a line, but
            // for words in brackets (「（182×257 mm）」).
            const bool ends = japanese ? mayBreakBetween(before, c) ||
                                             (spaces && QStringLiteral(":;,.!?").contains(before))
                                       : spaces && brackets == 0;
            if (ends)
                cut << QString();
        }
        cut.last() += c;
        before = c;
        spaces = false;
        if (c == u'（')
            ++brackets;
        else if (c == u'）' && brackets > 0)
            --brackets;
    }
    if (cut.last().isEmpty() && cut.size() > 1)
        cut.removeLast();
    return cut;
}

QString withoutPhraseBreaks(const QString &text)
{
    QString plain = text;
    plain.remove(wordJoiner);
    return plain;
}

} // namespace app
