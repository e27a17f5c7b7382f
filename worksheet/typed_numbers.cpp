// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "worksheet/typed_numbers.h"

#include <limits>

namespace worksheet {

QString plainTyping(const QString &text)
{
    // Compatibility decomposition turns the full-width forms into their plain
    // characters; the ideographic comma has none.
    QString plain = text.normalized(QString::NormalizationForm_KC);
    plain.replace(QChar(u'、'), QLatin1Char(','));
    return plain;
}

std::optional<std::uint32_t> typedProblemNumber(const QString &text)
{
    const QString digits = plainTyping(text).trimmed();
    // Digits only: no sign, no "0x".
    if (digits.isEmpty() || digits.size() > 10)
        return std::nullopt;
    for (QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    const qulonglong value = digits.toULongLong();
    if (value > std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

} // namespace worksheet
