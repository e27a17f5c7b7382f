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

// Particles that end a phrase when a new word follows them.
bool isParticle(QChar c) { return QStringLiteral("をはがにへでともの").contains(c); }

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
    if (endsPhrase(before) || beginsPhrase(after))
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

QString withoutPhraseBreaks(const QString &text)
{
    QString plain = text;
    plain.remove(wordJoiner);
    return plain;
}

} // namespace app
