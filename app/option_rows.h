// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The command line's options are tables, one row an option: the program's
// own (app/command_line.cpp: --help, --version, --worksheets …) and the
// worksheet's (app/sheet_options.cpp: --worksheet KIND and the options that
// go with it). Every row begins with an OptionHead, how the option is
// written and what --help says of it, and goes on with how it is read and
// checked. The parser takes its options from the rows, --help lists them in
// the rows' order and the errors name them from there: an option is one row
// and nothing else.
#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

namespace app {

struct OptionHead {
    const char *name;            // --name
    const char *shortName = "";  // -x as well; empty for none
    const char *valueName = "";  // its value in --help (--name <VALUE>); empty for a switch
    QString (*help)() = nullptr; // what it does, for --help

    bool takesValue() const { return *valueName != '\0'; }
    QString longName() const { return QLatin1String(name); }
};

// The option as the parser takes it, with description as its line in --help.
inline QCommandLineOption commandLineOption(const OptionHead &head, const QString &description)
{
    QStringList names;
    if (*head.shortName)
        names << QLatin1String(head.shortName);
    names << head.longName();
    return QCommandLineOption(names, description, QLatin1String(head.valueName));
}

// What a given option's row reads: its value, or nothing for a switch (the
// parser warns when asked for the value of an option that takes none).
inline QString givenValue(const QCommandLineParser &parser, const OptionHead &head)
{
    return head.takesValue() ? parser.value(head.longName()) : QString();
}

// The one line for a value option given more than once.
inline QString givenTwice(const OptionHead &head)
{
    return QStringLiteral("--%1 が2回以上あります。").arg(head.longName());
}

} // namespace app
