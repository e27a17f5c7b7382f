// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// How the fuzz targets check what they read and print. A check that fails
// names what is wrong on standard error and aborts, which libFuzzer takes for
// a crash (and keeps the input) and the replay test for a failure.
#pragma once

#include <QChar>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace fuzzcheck {

[[noreturn]] inline void fail(const char *what, const QString &detail = {})
{
    std::fprintf(stderr, "fuzz check failed: %s%s%s\n", what, detail.isEmpty() ? "" : ": ",
                 detail.toUtf8().constData());
    std::abort();
}

inline void check(bool condition, const char *what, const QString &detail = {})
{
    if (!condition)
        fail(what, detail);
}

// A message for the user is one line: whatever the arguments held, nothing
// in it breaks the line.
inline void checkOneLine(const QString &message, const char *what)
{
    for (QChar c : message)
        check(c != u'\n' && c != u'\r' && c != QChar(0x2028) && c != QChar(0x2029) &&
                  c != QChar(0x0085) && c != QChar(0x000b) && c != QChar(0x000c),
              what, message);
}

} // namespace fuzzcheck
