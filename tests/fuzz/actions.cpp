// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz/actions.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <limits>

namespace fuzz {

namespace {

// Gives the first word of a step's text line. Action::parse compares against the same literals, so
// a word changed here alone makes saved sequences unreadable.
QString kindWord(Action::Kind kind)
{
    switch (kind) {
    case Action::Kind::Call:
        return QStringLiteral("call");
    case Action::Kind::FormKey:
        return QStringLiteral("formkey");
    case Action::Kind::Key:
        return QStringLiteral("key");
    case Action::Kind::Focus:
        return QStringLiteral("focus");
    case Action::Kind::Mouse:
        return QStringLiteral("mouse");
    case Action::Kind::Answer:
        return QStringLiteral("answer");
    case Action::Kind::Tick1:
        return QStringLiteral("tick1");
    case Action::Kind::Tick2:
        return QStringLiteral("tick2");
    case Action::Kind::Ticks:
        return QStringLiteral("ticks");
    case Action::Kind::Check:
        return QStringLiteral("check");
    case Action::Kind::Count:
        return QStringLiteral("count");
    case Action::Kind::Spin:
        return QStringLiteral("spin");
    case Action::Kind::Printer:
        return QStringLiteral("printer");
    }
    // Reached only by a value outside the enumerators listed above. The switch has no default, so
    // a compiler that warns about unhandled enumerators can point at a kind added without a word.
    return {};
}

// Writes text as comma-joined code points, so that spaces, control characters and a # can stand in
// a line that is split at whitespace and cut at #. For example "c" becomes U+0063, a space U+0020
// and a NUL U+0000.
QString codePoints(const QString &text)
{
    // An empty field would vanish when the line is split into words and shift the word count, so
    // empty text gets a placeholder. A typed hyphen is written U+002D and cannot be taken for it.
    if (text.isEmpty())
        return QStringLiteral("-");
    QStringList points;
    // toUcs4 joins surrogate pairs, so a character beyond U+FFFF is one entry. Four digits is the
    // least width, not the most: larger values take five or six.
    for (char32_t c : text.toUcs4())
        points
            << QStringLiteral("U+%1").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0')).toUpper();
    return points.join(QLatin1Char(','));
}

// The inverse of codePoints. An empty optional means a malformed word, while "-" gives a valid but
// empty string, so callers have to test the optional before the text.
std::optional<QString> fromCodePoints(const QString &word)
{
    if (word == QLatin1String("-"))
        return QString();
    QString text;
    for (const QString &point : word.split(QLatin1Char(','))) {
        if (!point.startsWith(QLatin1String("U+"), Qt::CaseInsensitive))
            return std::nullopt;
        bool ok = false;
        const uint c = point.mid(2).toUInt(&ok, 16);
        // One bad entry rejects the whole word, rather than yielding shorter text. "U+" with no
        // digits fails the conversion, and U+110000 converts but lies past the last Unicode code
        // point.
        if (!ok || c > 0x10FFFF)
            return std::nullopt;
        const char32_t one = c;
        text += QString::fromUcs4(&one, 1);
    }
    return text;
}

// The event words Action::parse accepts. Generator writes these words as literals of its own, so a
// new event has to be added in both places.
const QStringList &mouseEvents()
{
    static const QStringList events{QStringLiteral("press"), QStringLiteral("release"),
                                    QStringLiteral("move")};
    return events;
}

bool isButtonWord(const QString &w)
{
    return w == QLatin1String("L") || w == QLatin1String("R") || w == QLatin1String("M");
}

} // namespace

// One row a handler: its control and event, whose names joined are the
// handler's name, then what it is for and does.
#define PELORIN_HANDLER(Control, Event, ...)                                                       \
    CallableHandler                                                                                \
    {                                                                                              \
        .name = QStringLiteral(#Control #Event), .control = QStringLiteral(#Control),              \
        .handler = &TForm1::Control##Event, __VA_ARGS__                                            \
    }

// The table behind name lookup, parsing and random choice. A row made by the macro takes its name
// and its member pointer from the same two tokens, so they cannot drift apart. Image63MouseUp is
// spelled out because it fills mouseUp instead of handler, so code that calls a row has to see
// which of the two is set.
const std::vector<CallableHandler> &callableHandlers()
{
    using G = HandlerGroup;
    // Row order matters. handlersOf and controlsOf return rows in this order and Generator picks
    // from them by index, so adding, moving or regrouping a row can change the sequence a seed
    // generates. Sequences saved as text are not affected, as they name their handlers.
    static const std::vector<CallableHandler> handlers{
        PELORIN_HANDLER(BitBtn1, Click, .group = G::Window, .starts = Drill::Multiplication),
        PELORIN_HANDLER(BitBtn2, Click, .group = G::Window),
        PELORIN_HANDLER(BitBtn3, Click, .group = G::Window),
        PELORIN_HANDLER(Button8, Click, .group = G::Window),
        PELORIN_HANDLER(Button29, Click, .group = G::DivisionDrill, .starts = Drill::Remainder),
        PELORIN_HANDLER(Button30, Click, .group = G::DivisionDrill, .starts = Drill::Hard),
        PELORIN_HANDLER(Button31, Click, .group = G::DivisionDrill, .starts = Drill::Exact),
        PELORIN_HANDLER(Button17, Click, .group = G::Keypad),
        PELORIN_HANDLER(Button18, Click, .group = G::Keypad),
        PELORIN_HANDLER(Button19, Click, .group = G::Keypad),
        PELORIN_HANDLER(Button20, Click, .group = G::Keypad),
        PELORIN_HANDLER(Button21, Click, .group = G::Keypad),
        PELORIN_HANDLER(Button22, Click, .group = G::Keypad),
        PELORIN_HANDLER(Button23, Click, .group = G::Keypad),
        PELORIN_HANDLER(Button24, Click, .group = G::Keypad),
        PELORIN_HANDLER(Button25, Click, .group = G::Keypad),
        PELORIN_HANDLER(Button26, Click, .group = G::Keypad),
        PELORIN_HANDLER(Button28, Click, .group = G::Keypad),
        PELORIN_HANDLER(Image41, Click, .group = G::PadPicture),
        PELORIN_HANDLER(Image44, Click, .group = G::PadPicture),
        PELORIN_HANDLER(Image45, Click, .group = G::PadPicture),
        PELORIN_HANDLER(Image46, Click, .group = G::PadPicture),
        PELORIN_HANDLER(Image47, Click, .group = G::PadPicture),
        PELORIN_HANDLER(Image48, Click, .group = G::PadPicture),
        PELORIN_HANDLER(Image49, Click, .group = G::PadPicture),
        PELORIN_HANDLER(Image50, Click, .group = G::PadPicture),
        PELORIN_HANDLER(Image51, Click, .group = G::PadPicture),
        PELORIN_HANDLER(Image52, Click, .group = G::PadPicture),
        PELORIN_HANDLER(Image62, Click, .group = G::PadPicture),
        CallableHandler{.name = QStringLiteral("Image63MouseUp"),
                        .control = QStringLiteral("Image63"),
                        .mouseUp = &TForm1::Image63MouseUp,
                        .group = G::PadPressed},
        PELORIN_HANDLER(Button33, Click, .group = G::Answer),
        PELORIN_HANDLER(Button34, Click, .group = G::Answer),
        PELORIN_HANDLER(Button5, Click, .group = G::ProblemSet, .rewritesWorkSet = true),
        PELORIN_HANDLER(Button12, Click, .group = G::ProblemSet, .rewritesWorkSet = true),
        PELORIN_HANDLER(Button6, Click, .group = G::ProblemSet, .rewritesWorkSet = true),
        PELORIN_HANDLER(Button13, Click, .group = G::ProblemSet, .rewritesWorkSet = true),
        PELORIN_HANDLER(Button27, Click, .group = G::ProblemSet, .rewritesWorkSet = true),
        PELORIN_HANDLER(Button14, Click, .group = G::ProblemSet),
        PELORIN_HANDLER(Button16, Click, .group = G::ProblemSet),
        PELORIN_HANDLER(SpinEdit1, Change, .group = G::SpinChange),
        PELORIN_HANDLER(SpinEdit2, Change, .group = G::SpinChange),
        PELORIN_HANDLER(SpinEdit3, Change, .group = G::SpinChange),
        PELORIN_HANDLER(SpinEdit4, Change, .group = G::SpinChange),
        PELORIN_HANDLER(Button1, Click, .group = G::Layout),
        PELORIN_HANDLER(Button2, Click, .group = G::Worksheet, .rewritesWorkSet = true,
                        .printsMultiplication = true),
        PELORIN_HANDLER(Button11, Click, .group = G::Worksheet),
        PELORIN_HANDLER(Button15, Click, .group = G::Worksheet),
        PELORIN_HANDLER(Button4, Click, .group = G::Command, .rewritesWorkSet = true,
                        .printsMultiplication = true),
        PELORIN_HANDLER(Button7, Click, .group = G::Command, .rewritesWorkSet = true),
        PELORIN_HANDLER(Button9, Click, .group = G::Command, .rewritesWorkSet = true),
        PELORIN_HANDLER(Button10, Click, .group = G::Command)};
    return handlers;
}
#undef PELORIN_HANDLER

// Finds a row by its exact name, case included, or returns null. The pointer goes into the static
// table and stays valid as long as the table does.
const CallableHandler *callableHandler(const QString &name)
{
    for (const CallableHandler &h : callableHandlers())
        if (h.name == name)
            return &h;
    return nullptr;
}

// The names come in table order, whatever the order of the groups, and a group given twice adds
// nothing. Groups with no row give an empty list, which Generator::pickOf cannot take.
QStringList handlersOf(std::initializer_list<HandlerGroup> groups)
{
    QStringList names;
    for (const CallableHandler &h : callableHandlers())
        if (std::find(groups.begin(), groups.end(), h.group) != groups.end())
            names << h.name;
    return names;
}

// Gives the controls rather than the handler names, for steps that aim the mouse at a control. It
// takes a single group, so for PadPicture the list leaves out Image63, whose row is in PadPressed.
QStringList controlsOf(HandlerGroup group)
{
    QStringList controls;
    for (const CallableHandler &h : callableHandlers())
        if (h.group == group)
            controls << h.control;
    return controls;
}

// Writes the step as one line that Action::parse reads back. Which members count depends on the
// kind: for a mouse step name is the event, how the button and text the target, while for a key
// text is what was typed and how its modifiers. A member the kind does not use is not written.
QString Action::toString() const
{
    const QString word = kindWord(kind);
    switch (kind) {
    case Kind::Call:
    case Kind::Focus:
        return word + QLatin1Char(' ') + name;
    case Kind::FormKey:
        return word + QLatin1Char(' ') + codePoints(text);
    case Kind::Key:
        // Ctrl+C as Generator::randomKey makes it, for instance, reads "key 0x43 U+0003 ctrl". The
        // three values go in with one call of arg, which replaces all places in a single pass, so
        // a value cannot be mistaken for a place marker.
        return QStringLiteral("key 0x%1 %2 %3")
            .arg(QString::number(a, 16), codePoints(text),
                 how.isEmpty() ? QStringLiteral("-") : how);
    case Kind::Mouse:
        return QStringLiteral("mouse %1 %2 %3").arg(name, how, text);
    case Kind::Answer:
        return QStringLiteral("answer %1 %2").arg(name, how);
    case Kind::Tick1:
    case Kind::Tick2:
    case Kind::Ticks:
    case Kind::Count:
        return word + QLatin1Char(' ') + QString::number(a);
    case Kind::Check:
        return QStringLiteral("check %1 %2").arg(name, how);
    case Kind::Spin:
        return QStringLiteral("spin %1 %2").arg(a).arg(b);
    case Kind::Printer:
        return QStringLiteral("printer %1 %2 %3 %4").arg(name).arg(a).arg(b).arg(c);
    }
    return {};
}

// Reads one line written by toString or by hand. A branch needs both its first word and the right
// number of words, so "tick1" without a count ends as an unknown action rather than a bad number.
// On failure nothing is returned and the reason goes to error, which may be null.
std::optional<Action> Action::parse(const QString &line, QString *error)
{
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    const QStringList w = line.trimmed().split(spaces, Qt::SkipEmptyParts);
    auto fail = [&](const char *why) -> std::optional<Action> {
        if (error)
            *error = QStringLiteral("%1: %2").arg(QString::fromLatin1(why), line);
        return std::nullopt;
    };
    if (w.isEmpty())
        return fail("empty line");
    // Base 0 takes the base from the prefix, as C does: 0x43 is 67, and a leading zero means
    // octal, so "count 010" gives 8. The result is stored even on failure, which does no harm
    // because the branches then drop the half-filled action.
    auto number = [](const QString &s, std::int64_t &out) {
        bool ok = false;
        out = s.toLongLong(&ok, 0);
        return ok;
    };

    Action act;
    const QString &k = w[0];
    if (k == QLatin1String("call") && w.size() == 2) {
        // The name is checked against the table while reading, so a misspelled or removed handler
        // stops the parse with its line instead of surfacing during the run.
        if (!callableHandler(w[1]))
            return fail("unknown handler");
        act.kind = Kind::Call;
        act.name = w[1];
    } else if (k == QLatin1String("formkey") && w.size() == 2) {
        const auto text = fromCodePoints(w[1]);
        // A form key needs a character, so "-" is refused here. A key step accepts it, because
        // keys such as Key_Up come with no text.
        if (!text || text->isEmpty())
            return fail("bad character");
        act.kind = Kind::FormKey;
        act.text = *text;
    } else if (k == QLatin1String("key") && w.size() == 4) {
        const auto text = fromCodePoints(w[2]);
        if (!number(w[1], act.a) || !text)
            return fail("bad key");
        act.kind = Kind::Key;
        act.text = *text;
        act.how = w[3] == QLatin1String("-") ? QString() : w[3];
    } else if (k == QLatin1String("focus") && w.size() == 2) {
        // Any single word is accepted as the control. The same holds for the box of a check step
        // and the target of a mouse step, so finding the control is left to whoever runs the step.
        act.kind = Kind::Focus;
        act.name = w[1];
    } else if (k == QLatin1String("mouse") && w.size() == 4) {
        if (!mouseEvents().contains(w[1]) || !isButtonWord(w[2]))
            return fail("bad mouse event");
        act.kind = Kind::Mouse;
        act.name = w[1];
        act.how = w[2];
        act.text = w[3];
    } else if (k == QLatin1String("answer") && w.size() == 3) {
        // "ops" is accepted in any sequence read from text. The restriction to sequences with
        // Reach::AllHandlers lies in Generator::next.
        if ((w[1] != QLatin1String("right") && w[1] != QLatin1String("wrong")) ||
            !QStringList{"keys", "formkey", "pad", "ops"}.contains(w[2]))
            return fail("bad answer");
        act.kind = Kind::Answer;
        act.name = w[1];
        act.how = w[2];
    } else if ((k == QLatin1String("tick1") || k == QLatin1String("tick2") ||
                k == QLatin1String("ticks") || k == QLatin1String("count")) &&
               w.size() == 2) {
        if (!number(w[1], act.a))
            return fail("bad number");
        // The branch condition has already limited the word to these four, so the last alternative
        // can only be "count".
        act.kind = k == QLatin1String("tick1")   ? Kind::Tick1
                   : k == QLatin1String("tick2") ? Kind::Tick2
                   : k == QLatin1String("ticks") ? Kind::Ticks
                                                 : Kind::Count;
    } else if (k == QLatin1String("check") && w.size() == 3) {
        if (w[2] != QLatin1String("on") && w[2] != QLatin1String("off"))
            return fail("bad check state");
        act.kind = Kind::Check;
        act.name = w[1];
        act.how = w[2];
    } else if (k == QLatin1String("spin") && w.size() == 3) {
        // The first number says which of the four spin edits is meant and is held to 1 to 4. The
        // second is the value and may be any 64-bit number, since extreme values are among those
        // Generator::spinValue produces.
        if (!number(w[1], act.a) || !number(w[2], act.b) || act.a < 1 || act.a > 4)
            return fail("bad spin edit");
        act.kind = Kind::Spin;
    } else if (k == QLatin1String("printer") && w.size() == 5) {
        // The three numbers are the page's width, its height and the resolution. Their range is
        // not limited here: 0 and negative numbers parse too.
        if (!QStringList{"record", "refusing", "pdf"}.contains(w[1]) || !number(w[2], act.a) ||
            !number(w[3], act.b) || !number(w[4], act.c))
            return fail("bad printer");
        act.kind = Kind::Printer;
        act.name = w[1];
    } else {
        return fail("unknown action");
    }
    return act;
}

// Gives the sequence in the form Sequence::parse reads. The actions are written out in full, so
// the text replays without the generator, and the seed line records where they came from.
QString Sequence::toText() const
{
    QString text = QStringLiteral("seed %1\n").arg(seed);
    for (const Action &action : actions)
        text += action.toString() + QLatin1Char('\n');
    return text;
}

// Reads a sequence line by line and gives up at the first bad line, returning nothing rather than
// a shortened sequence. The actions come from the lines alone; the seed is stored and not used to
// generate any.
std::optional<Sequence> Sequence::parse(const QString &text, QString *error)
{
    Sequence sequence;
    for (QString line : text.split(QLatin1Char('\n'))) {
        // Cuts a comment, whether it fills the line or follows a step. A typed # is not lost,
        // because codePoints writes it as U+0023.
        const qsizetype hash = line.indexOf(QLatin1Char('#'));
        if (hash >= 0)
            line.truncate(hash);
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        // A seed line may stand anywhere, and the last one wins. Without one the sequence keeps
        // its default seed. The line is already trimmed, so a bare "seed" does not match and is
        // refused as an unknown action.
        if (line.startsWith(QLatin1String("seed "))) {
            bool ok = false;
            sequence.seed = line.mid(5).trimmed().toULongLong(&ok);
            if (!ok) {
                if (error)
                    *error = QStringLiteral("bad seed: ") + line;
                return std::nullopt;
            }
            continue;
        }
        const auto action = Action::parse(line, error);
        if (!action)
            return std::nullopt;
        sequence.actions.push_back(*action);
    }
    return sequence;
}

// ---- generation --------------------------------------------------------

namespace {

// Makes random steps from one engine. Every draw advances it, so a draw added, removed or moved
// changes all that follows for the same seed. That is why choices are drawn only where they are
// needed and why their order counts as behaviour.
class Generator {
public:
    // The engine's output is fixed by the C++ standard, but that of the distributions is not, so a
    // seed can give another sequence with another standard library. To carry a sequence elsewhere,
    // use its text rather than its seed.
    Generator(std::uint64_t seed, Reach reach) : engine_(seed), reach_(reach) {}

    // Appends one to three steps: a click, for instance, is a press, perhaps a move, and a
    // release. It must append at least one, or the loop in generate would not be sure to end.
    void next(std::vector<Action> &out);

private:
    // Draws from 0 to n - 1. n must be at least 1, because the distribution needs a range whose
    // end is not below its start.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(engine_); }
    template <typename T, std::size_t N> const T &pick(const std::array<T, N> &items)
    {
        return items[static_cast<std::size_t>(below(static_cast<int>(N)))];
    }
    // One of the items; a single item is no choice and draws nothing, so
    // that a seed keeps giving the sequence it always gave.
    QString pickOf(const QStringList &items)
    {
        if (items.size() == 1)
            return items.front();
        // The list must not be empty, since below(0) has no valid range.
        return items[below(static_cast<int>(items.size()))];
    }
    // All handlers of the given groups are equally likely, so a larger group weighs more: Keypad
    // and PadPicture have 11 rows each and PadPressed one, which gives its handler 1 chance in 23.
    Action callOneOf(std::initializer_list<HandlerGroup> groups)
    {
        return call(pickOf(handlersOf(groups)));
    }

    // Leaves the kind at its default, which has to be Kind::Call for this to be a call. The name
    // should be one from the table, or the saved text will not parse again.
    static Action call(const QString &handler) { return {.name = handler}; }
    static Action mouse(const QString &event, const QString &button, const QString &target)
    {
        return {.kind = Action::Kind::Mouse, .name = event, .how = button, .text = target};
    }
    // A left click with some untidiness: one in ten has a move in between, and one in ten is
    // released at a target drawn anew, as when the pointer slides off a button. Other steps cannot
    // fall between press and release here.
    void click(std::vector<Action> &out, const QString &target)
    {
        out.push_back(mouse(QStringLiteral("press"), QStringLiteral("L"), target));
        if (chance(0.1))
            out.push_back(mouse(QStringLiteral("move"), QStringLiteral("L"), anyTarget()));
        out.push_back(mouse(QStringLiteral("release"), QStringLiteral("L"),
                            chance(0.9) ? target : anyTarget()));
    }
    // The text is given apart from the key code and nothing checks that they agree, so callers
    // choose the text that suits the modifiers.
    static Action key(int qtKey, const QString &text, const QString &mods = {})
    {
        return {.kind = Action::Kind::Key, .how = mods, .text = text, .a = qtKey};
    }
    // The program ticks or unticks the check box, either at random.
    Action check(const QString &box)
    {
        return {.kind = Action::Kind::Check,
                .name = box,
                .how = chance(0.5) ? QStringLiteral("on") : QStringLiteral("off")};
    }
    // The control takes the focus, and Space is typed.
    static void spaceOn(std::vector<Action> &out, const QString &control)
    {
        out.push_back({.kind = Action::Kind::Focus, .name = control});
        out.push_back(key(Qt::Key_Space, QStringLiteral(" ")));
    }
    // A button pressed one of the ways it can be: its click handler called,
    // a click of the mouse, or Space once it has the focus.
    void press(std::vector<Action> &out, const QString &button)
    {
        // The three ways are equally likely. The button needs a Click row in callableHandlers for
        // the first way to parse again.
        switch (below(3)) {
        case 0:
            out.push_back(call(button + QStringLiteral("Click")));
            break;
        case 1:
            click(out, button);
            break;
        default:
            spaceOn(out, button);
            break;
        }
    }

    QString padPicture()
    {
        // Built from the table on first use, so a new PadPicture row becomes a mouse target
        // without a change here.
        static const QStringList pad = controlsOf(HandlerGroup::PadPicture);
        return pickOf(pad);
    }
    QString focusTarget()
    {
        static const QStringList targets{"CheckBox1",
                                         "CheckBox2",
                                         "CheckBox3",
                                         "CheckBox4",
                                         "CheckBox5",
                                         "CheckBox6",
                                         "CheckBox7",
                                         "CheckBox8",
                                         "CheckBox9",
                                         "CheckBox10",
                                         "CheckBox11",
                                         "Button8",
                                         "RadioGroup1_item0",
                                         "RadioGroup1_item1",
                                         "RadioGroup1_item2",
                                         "RadioGroup1_item3",
                                         "Edit1",
                                         "BitBtn1",
                                         "BitBtn2",
                                         "BitBtn3"};
        return pickOf(targets);
    }
    QString anyTarget()
    {
        // Two in six hit a pad picture, one a control that can take the focus, one another item
        // from the list below, and two a point in the window.
        switch (below(6)) {
        case 0:
        case 1:
            return padPicture();
        case 2:
            return focusTarget();
        case 3: {
            static const QStringList others{"Image64", "Panel1", "Image24", "Image2", "Label18"};
            return pickOf(others);
        }
        default:
            // Anywhere in the client area.
            return QStringLiteral("@%1,%2").arg(1 + below(889)).arg(1 + below(694));
        }
    }
    QString mouseButton()
    {
        // Six in ten are left, three right and one middle.
        const int b = below(10);
        return b < 6 ? QStringLiteral("L") : b < 9 ? QStringLiteral("R") : QStringLiteral("M");
    }
    QString modifiers()
    {
        // Three keys in four have no modifier, which toString writes as "-". Combinations are
        // joined by a plus sign so that they stay one word.
        if (chance(0.75))
            return {};
        static const QStringList mods{"shift",  "ctrl",       "alt",      "meta",
                                      "keypad", "shift+ctrl", "ctrl+alt", "shift+keypad"};
        return pickOf(mods);
    }
    QChar strayCharacter();
    Action randomKey();
    std::int64_t spinValue();
    void hiddenHandler(std::vector<Action> &out);

    std::mt19937_64 engine_;
    Reach reach_;
};

// Gives one UTF-16 unit for a FormKeyPress step. Three draws in eight are plain digits, so that
// the input often means something, and the rest lean towards characters a handler may treat
// specially or must ignore.
QChar Generator::strayCharacter()
{
    switch (below(8)) {
    case 0:
    case 1:
    case 2:
        return QChar(u'0' + below(10));
    case 3:
        return chance(0.7) ? QChar(u'c') : QChar(u'C');
    case 4: {
        // Control characters: backspace, tab, return, escape, delete, NUL …
        static const std::array<char16_t, 8> controls{0x08, 0x09, 0x0d, 0x1b,
                                                      0x7f, 0x00, 0x03, 0x0a};
        // NUL is a character like the others here: a string holding it has length 1, is written
        // U+0000 and passes the parser's test for empty text.
        return QChar(pick(controls));
    }
    case 5: {
        // Digits of other scripts: full-width, Arabic-Indic, Devanagari, superscript.
        static const std::array<char16_t, 4> zeros{0xff10, 0x0660, 0x0966, 0x2070};
        // Adds the digit's value to the script's zero, so 0xff10 + 5 is 0xff15, the full-width
        // five.
        return QChar(static_cast<char16_t>(pick(zeros) + below(10)));
    }
    case 6:
        // Covers the printable ASCII characters, from 0x20 to 0x20 + 0x5e = 0x7e.
        return QChar(static_cast<char16_t>(0x20 + below(0x5f)));
    default: {
        char16_t c = static_cast<char16_t>(below(0xffff));
        // Half of a surrogate pair is no code point, so it would not come back the same from the
        // sequence's text. A question mark takes its place.
        if (QChar::isSurrogate(c))
            c = u'?';
        return QChar(c);
    }
    }
}

Action Generator::randomKey()
{
    // Drawn before the kind of key, so the modifiers are equally likely for all of them.
    const QString mods = modifiers();
    const bool ctrl = mods.contains(QLatin1String("ctrl"));
    switch (below(9)) {
    case 0:
    case 1:
    case 2: {
        const int d = below(10);
        return key(Qt::Key_0 + d, QString(QChar(u'0' + d)), mods);
    }
    case 3:
        // Ctrl is tested before Shift, so "shift+ctrl" also gives the control character 0x03, the
        // text a keyboard sends for Ctrl+C, and not a capital C.
        if (ctrl)
            return key(Qt::Key_C, QString(QChar(0x03)), mods);
        return mods.contains(QLatin1String("shift")) ? key(Qt::Key_C, QStringLiteral("C"), mods)
                                                     : key(Qt::Key_C, QStringLiteral("c"), mods);
    case 4:
        return key(Qt::Key_Space, QStringLiteral(" "), mods);
    case 5: {
        struct Named {
            int key;
            char16_t text;
        };
        static const std::array<Named, 14> keys{{{Qt::Key_Tab, 0x09},
                                                 {Qt::Key_Backtab, 0},
                                                 {Qt::Key_Return, 0x0d},
                                                 {Qt::Key_Enter, 0x0d},
                                                 {Qt::Key_Escape, 0x1b},
                                                 {Qt::Key_Backspace, 0x08},
                                                 {Qt::Key_Delete, 0x7f},
                                                 {Qt::Key_Up, 0},
                                                 {Qt::Key_Down, 0},
                                                 {Qt::Key_Left, 0},
                                                 {Qt::Key_Right, 0},
                                                 {Qt::Key_Home, 0},
                                                 {Qt::Key_F1, 0},
                                                 {Qt::Key_PageDown, 0}}};
        const Named &k = pick(keys);
        // A zero in the table means the key types nothing. It has to become an empty string, since
        // a string holding a NUL would be text of length 1.
        return key(k.key, k.text ? QString(QChar(k.text)) : QString(), mods);
    }
    case 6: {
        // A full-width or other-script digit from an input method.
        static const std::array<char16_t, 3> zeros{0xff10, 0x0660, 0x0966};
        return key(Qt::Key_unknown, QString(QChar(static_cast<char16_t>(pick(zeros) + below(10)))),
                   mods);
    }
    case 7: {
        const int letter = below(26);
        return key(Qt::Key_A + letter, QString(QChar(u'a' + letter)), mods);
    }
    default:
        return key(Qt::Key_Tab, QStringLiteral("\t"), mods);
    }
}

// Mixes likely values with extreme ones, within the range of a 32-bit int. The result is 64 bits
// wide to match the member of Action that holds it.
std::int64_t Generator::spinValue()
{
    constexpr std::int64_t maxInt = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t minInt = std::numeric_limits<std::int32_t>::min();
    switch (below(6)) {
    case 0: {
        static const std::array<int, 8> design{33, 3, 1, 8, 21, 4, 6, 25};
        return pick(design);
    }
    case 1:
    case 2:
        // From 0 to 39, drawn two times in six. The next case adds small negative numbers, from -1
        // to -5.
        return below(40);
    case 3:
        return -1 - below(5);
    case 4: {
        static const std::array<std::int64_t, 8> edges{0,     maxInt, minInt, 1000000,
                                                       46341, 65536,  -2,     maxInt - 1};
        return pick(edges);
    }
    default:
        return std::uniform_int_distribution<std::int64_t>(minInt, maxInt)(engine_);
    }
}

// Appends a step that Reach::Window leaves out: a handler called directly, a spin edit set,
// another printer, or CheckBox12 or CheckBox13 switched. Of twelve equal chances the spin edits
// and these check boxes have two each.
void Generator::hiddenHandler(std::vector<Action> &out)
{
    switch (below(12)) {
    case 0:
        out.push_back(callOneOf({HandlerGroup::DivisionDrill}));
        return;
    case 1:
        out.push_back(
            callOneOf({HandlerGroup::Keypad, HandlerGroup::PadPicture, HandlerGroup::PadPressed}));
        return;
    case 2:
        out.push_back(callOneOf({HandlerGroup::Answer}));
        return;
    case 3:
        out.push_back(callOneOf({HandlerGroup::ProblemSet}));
        return;
    case 4:
    case 5: {
        const int spin = 1 + below(4);
        out.push_back({.kind = Action::Kind::Spin, .a = spin, .b = spinValue()});
        // One time in ten a change handler is also called directly. It is drawn from all four, so
        // it need not belong to the spin edit just set.
        if (chance(0.1))
            out.push_back(callOneOf({HandlerGroup::SpinChange}));
        return;
    }
    case 6:
        out.push_back(callOneOf({HandlerGroup::Layout}));
        return;
    case 7:
        out.push_back(callOneOf({HandlerGroup::Worksheet}));
        return;
    case 8:
        out.push_back(callOneOf({HandlerGroup::Command}));
        return;
    case 9: {
        Action a;
        a.kind = Action::Kind::Printer;
        if (chance(0.3)) {
            // PDF files: a page in points and a resolution.
            a.name = QStringLiteral("pdf");
            static const std::array<std::array<int, 2>, 3> pages{
                {{595, 842}, {842, 595}, {480, 680}}};
            if (chance(0.5)) {
                a.a = pick(pages)[0];
                a.b = pick(pages)[1];
            } else {
                // Each side is from 36 to 2435 points, drawn separately, so very narrow pages
                // occur as well.
                a.a = 36 + below(2400);
                a.b = 36 + below(2400);
            }
            static const std::array<int, 6> dpis{72, 96, 150, 300, 600, 1200};
            a.c = pick(dpis);
        } else {
            // Now and then a print system that takes no document.
            a.name = chance(0.1) ? QStringLiteral("refusing") : QStringLiteral("record");
            // Sizes here are in device pixels. Two of the four cases are fixed pages, and the
            // third draws each side from 0 to 19999, so a side of zero can occur.
            switch (below(4)) {
            case 0:
                a.a = 480;
                a.b = 680;
                break;
            case 1:
                a.a = 4961;
                a.b = 7016;
                break;
            case 2:
                a.a = below(20000);
                a.b = below(20000);
                break;
            default:
                // Absurd pages, up to the largest device the arithmetic allows.
                a.a = std::uniform_int_distribution<std::int64_t>(
                    10000000, std::numeric_limits<std::int32_t>::max())(engine_);
                a.b = chance(0.5)
                          ? 7016
                          : std::uniform_int_distribution<std::int64_t>(
                                10000000, std::numeric_limits<std::int32_t>::max())(engine_);
                break;
            }
            static const std::array<int, 8> dpis{72, 96, 300, 600, 1200, 1, 60, 9600};
            a.c = pick(dpis);
        }
        out.push_back(a);
        return;
    }
    default: {
        out.push_back(
            check(chance(0.5) ? QStringLiteral("CheckBox12") : QStringLiteral("CheckBox13")));
        return;
    }
    }
}

// Draws one number and compares it with rising limits, so a branch's weight is its limit less the
// one before: answers take 10 to 29, which is 20 in 100. Changing one limit also changes the
// weight of the next branch. The last 18 go to hiddenHandler or, for Reach::Window, to randomKey,
// whose share grows from 6 to 24.
void Generator::next(std::vector<Action> &out)
{
    // Weights out of 100; what is left over goes to the hidden handlers when
    // the sequence reaches them, and to the keyboard otherwise.
    const int roll = below(100);
    if (roll < 6) { // start a drill
        press(out, QStringLiteral("BitBtn1"));
    } else if (roll < 8) { // stop midway
        press(out, QStringLiteral("BitBtn2"));
    } else if (roll < 10) { // the tile panel
        if (chance(0.5))
            out.push_back(call(QStringLiteral("BitBtn3Click")));
        else
            click(out, QStringLiteral("BitBtn3"));
    } else if (roll < 30) { // answers
        const QString answer = chance(0.8) ? QStringLiteral("right") : QStringLiteral("wrong");
        // The ways are picked by index, so "ops" has to stay last in the list: a draw from three
        // leaves it out for Reach::Window. The step holds no digits, just right or wrong and the
        // way to enter it.
        const int way = below(reach_ == Reach::AllHandlers ? 4 : 3);
        out.push_back({.kind = Action::Kind::Answer,
                       .name = answer,
                       .how = QStringList{"keys", "formkey", "pad", "ops"}[way]});
    } else if (roll < 35) { // FormKeyPress with any character
        out.push_back({.kind = Action::Kind::FormKey, .text = QString(strayCharacter())});
    } else if (roll < 41) { // a real key
        out.push_back(randomKey());
    } else if (roll < 48) { // a click on a pad key
        click(out, padPicture());
    } else if (roll < 53) { // single mouse events, any button, anywhere
        const QString event = QStringList{"press", "release", "move"}[below(3)];
        out.push_back(mouse(event, mouseButton(), chance(0.5) ? padPicture() : anyTarget()));
    } else if (roll < 68) { // timer ticks in bursts
        // Ticks is drawn one time in three and Tick1 otherwise, then Tick2 replaces either 15
        // times in 100. That leaves about 28 in 100 for Ticks and 57 for Tick1.
        Action::Kind timers = below(3) == 0 ? Action::Kind::Ticks : Action::Kind::Tick1;
        if (chance(0.15))
            timers = Action::Kind::Tick2;
        // Six ticks are favoured: 4 in 10 outright, and one in eight of the remaining bursts of 1
        // to 8, about 48 in 100 altogether.
        out.push_back({.kind = timers, .a = chance(0.4) ? 6 : 1 + below(8)});
    } else if (roll < 75) { // the row selection
        // The row is drawn even when the step turns out to be for Button8, which does not use it.
        const int row = 1 + below(11);
        const QString box = QStringLiteral("CheckBox%1").arg(row);
        switch (below(5)) {
        case 0:
        case 1:
            out.push_back(check(box));
            break;
        case 2:
            click(out, box);
            break;
        case 3:
            if (chance(0.5))
                out.push_back(call(QStringLiteral("Button8Click")));
            else
                click(out, QStringLiteral("Button8"));
            break;
        default:
            spaceOn(out, box);
            break;
        }
    } else if (roll < 78) { // the problem count
        // Item 0 comes up half the time outright and in a quarter of the other half, 62.5 in 100.
        // The other three get 12.5 each.
        const int item = chance(0.5) ? 0 : below(4);
        if (chance(0.5)) {
            out.push_back({.kind = Action::Kind::Count, .a = item});
        } else {
            click(out, QStringLiteral("RadioGroup1_item%1").arg(item));
        }
    } else if (roll < 82) { // the focus
        out.push_back({.kind = Action::Kind::Focus, .name = focusTarget()});
    } else if (reach_ == Reach::AllHandlers) {
        hiddenHandler(out);
    } else {
        out.push_back(randomKey());
    }
}

} // namespace

// Gives the same steps for the same seed and count, and a larger count only adds to the end: the
// first 10 of 100 steps are those that a count of 10 gives. A count of 0 gives no steps. It must
// not be negative, as the cast to an unsigned size below would make it huge.
Sequence generate(std::uint64_t seed, int count)
{
    Sequence sequence;
    sequence.seed = seed;
    // One sequence in three keeps to what the window lets a user reach, so
    // that the drill runs undisturbed by the hidden handlers for long.
    const Reach reach = seed % 3 == 0 ? Reach::Window : Reach::AllHandlers;
    Generator generator(seed, reach);
    while (static_cast<int>(sequence.actions.size()) < count)
        generator.next(sequence.actions);
    // The last call of next may have gone up to two steps past count. Cutting them off can leave a
    // sequence that ends with a press and no release.
    sequence.actions.resize(static_cast<std::size_t>(count));
    return sequence;
}

} // namespace fuzz
