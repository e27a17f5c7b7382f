// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The fuzzer's actions: one thing a child, a parent, a stray key or one of
// the window's hidden handlers can do to the main window, written as one line
// of text so that a failing sequence can be printed, saved, edited and
// replayed.
//
//   call <Handler>                     a direct call of a handler (BitBtn1Click …)
//   formkey <U+XXXX>                   FormKeyPress with that character
//   key <Qt key, hex> <text|-> <mods>  a real key click at the focused control;
//                                      text as U+XXXX[,U+XXXX], mods like shift+ctrl or -
//   focus <control>                    the control takes the keyboard focus
//   mouse <press|release|move> <L|R|M> <control|@x,y>
//                                      a real mouse event at the control's centre or at a
//                                      point of the window
//   answer <right|wrong> <keys|formkey|pad|ops>
//                                      types the answer to the problem on screen (or a
//                                      wrong one of as many digits) the chosen way
//   tick1 <n> | tick2 <n> | ticks <n>  n ticks of Timer1, of Timer2, or of both
//   check <CheckBoxN> <on|off>         the program sets a check box
//   count <item>                       the program chooses an item of RadioGroup1
//   spin <1…4> <value>                 the program sets SpinEditN
//   printer <record|refusing|pdf> <w> <h> <dpi>
//                                      a new printer: a recording one with a page of
//                                      w × h device pixels (refusing: one that takes no
//                                      document), or PDF files with a page of w × h
//                                      points at dpi
//
// A sequence is a list of actions and the seed of the window's random source.
#pragma once

#include "shell/form1.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <random>
#include <vector>

namespace fuzz {

struct Action {
    enum class Kind {
        Call,
        FormKey,
        Key,
        Focus,
        Mouse,
        Answer,
        Tick1,
        Tick2,
        Ticks,
        Check,
        Count,
        Spin,
        Printer,
    };
    Kind kind = Kind::Call;
    // Each field has an initializer, so that an action can name only the
    // fields it uses.
    QString name{}; // handler, control, mouse event, answer kind, printer kind
    QString how{};  // mouse button, answer channel, check state
    QString text{}; // key text
    std::int64_t a = 0, b = 0, c = 0;

    QString toString() const;
    // nullopt (and a reason in error) for a line that is not an action.
    static std::optional<Action> parse(const QString &line, QString *error = nullptr);
};

struct Sequence {
    std::uint64_t seed = 0; // seeds the window's random source
    std::vector<Action> actions;

    QString toText() const;
    static std::optional<Sequence> parse(const QString &text, QString *error = nullptr);
};

// Which handlers a generated sequence draws from: only what the window lets a
// user reach, or every handler, the hidden ones included.
enum class Reach { Window, AllHandlers };

// count random actions from the seed; the same seed gives the same sequence.
Sequence generate(std::uint64_t seed, int count);

// What a handler is for. The generator draws "a handler of this group"; the
// harness reads from it, and from the rest of the handler's row, what the
// handler may do.
enum class HandlerGroup {
    Window,        // the buttons the window shows: start, stop, tile panel, クリア
    DivisionDrill, // the starts of the dormant division drills
    Keypad,        // the keypad's digit and clear operations
    PadPicture,    // the pad pictures' clicks
    PadPressed,    // the release on a pressed picture lying over the pad
    Answer,        // the answer check and the results
    ProblemSet,    // building and shuffling the problem sets
    SpinChange,    // the worksheet spin edits' change handlers
    Layout,        // the worksheet layout computation
    Worksheet,     // the worksheets of the problem sets: print jobs
    Command,       // the one-click worksheet commands: print jobs
};

// The drill a handler starts, and by which rules its problems are made.
enum class Drill { None, Multiplication, Exact, Remainder, Hard };

// A handler `call` accepts: its name, which is its control's name and the
// event's, and the handler itself (the pictures' mouse-up handlers are
// called with the left button); then what it is for and does.
struct CallableHandler {
    QString name;
    QString control;
    void (TForm1::*handler)() = nullptr;
    void (TForm1::*mouseUp)(ctl::MouseButton) = nullptr;
    HandlerGroup group = HandlerGroup::Window;
    Drill starts = Drill::None;
    // Rebuilds or rewrites WorkSet, under a running drill too.
    bool rewritesWorkSet = false;
    // Prints a multiplication worksheet: a factor of each problem boxed, and
    // framed again on the answer sheet.
    bool printsMultiplication = false;

    bool printJob() const
    {
        return group == HandlerGroup::Worksheet || group == HandlerGroup::Command;
    }
};

// The handlers `call` accepts, in a fixed order; the parser, the generator and
// the harness all read this one table.
const std::vector<CallableHandler> &callableHandlers();
const CallableHandler *callableHandler(const QString &name);
// The names of the handlers of those groups, in the table's order.
QStringList handlersOf(std::initializer_list<HandlerGroup> groups);
// The controls of the handlers of a group, in the table's order.
QStringList controlsOf(HandlerGroup group);

} // namespace fuzz
