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
    QString name; // handler, control, mouse event, answer kind, printer kind
    QString how;  // mouse button, answer channel, check state
    QString text; // key text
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

// A handler `call` accepts: its name, and the handler itself (the pictures'
// mouse-up handlers are called with the left button).
struct CallableHandler {
    QString name;
    void (TForm1::*handler)() = nullptr;
    void (TForm1::*mouseUp)(ctl::MouseButton) = nullptr;
};

// The handlers `call` accepts, in a fixed order; the parser and the harness
// both read this one table.
const std::vector<CallableHandler> &callableHandlers();
const CallableHandler *callableHandler(const QString &name);

} // namespace fuzz
