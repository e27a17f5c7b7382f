// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: a class list (名簿). The input's bytes are the file, in
// whatever encoding it came (UTF-8 with or without its byte-order mark,
// Shift_JIS as Windows writes it, anything else), read as --roster and the
// worksheet window read it. What is read is checked: a refusal is one short
// line naming the file and, when a line is at fault, a line of the file that
// is at fault, every line before it reading without a fault; a list that is
// read holds 1 to 50 pupils, their numbers 1 to 999 once each, their names
// printable, no wider than a name may be and written in the file in the
// list's order.
//
// A list that is read makes a class set, a sheet a pupil, of a kind, paper
// and resolution that the input's bytes pick. Up to four of its sheets, for
// pupils in a row from one the input picks, are printed through the
// worksheet engine into a recording printer: besides what every set must
// give (sheet_checks.h), sheet n and its answer sheet name pupil n, once, in
// a text inside the page and clear of everything else on it (九九カード, which
// have no name, name no one), and no text on
// any page holds a character that cannot be printed. Bounded: at most 8 KiB
// and four sheets.
#include "fuzz/sheet_checks.h"

#include "worksheet/class_list.h"
#include "worksheet/sheet_text.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace {

constexpr std::size_t maxInput = 8192;
// Sheets printed for one input, so that it takes milliseconds.
constexpr std::size_t maxPrintedSheets = 4;
// What a refusal may add to the file's name: its longest sentence with a
// name or a number quoted from the list.
constexpr qsizetype longestRefusal = 120;

using fuzzcheck::check;
using fuzzcheck::fail;
using worksheet::ClassListReading;
using worksheet::Pupil;
using Item = RecordingPrinter::Item;

const QString fileName = QStringLiteral("3年2組.csv");

// What a sheet cannot print: controls, format characters, surrogates, a
// maker's own characters, unassigned code points, line and paragraph breaks.
bool printable(const QString &text)
{
    for (const char32_t c : text.toUcs4())
        switch (QChar::category(c)) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Other_Surrogate:
        case QChar::Other_PrivateUse:
        case QChar::Other_NotAssigned:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            return false;
        default:
            break;
        }
    return true;
}

bool isUtf8(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    return !utf8.hasError();
}

bool isAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; });
}

// The file's text: UTF-8 when its bytes are (without the byte-order mark),
// else Shift_JIS as Windows writes it; none when it is neither.
std::optional<QString> textOf(QByteArrayView bytes)
{
    if (isUtf8(bytes))
        return QString::fromUtf8(bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes);
    QStringDecoder sjis("windows-31j", QStringDecoder::Flag::Stateless);
    const QString text = sjis.decode(bytes);
    if (sjis.hasError() || text.contains(QChar::ReplacementCharacter))
        return std::nullopt;
    return text;
}

// The bytes of the lines before line n (the first is 1), each with its end.
QByteArray linesBefore(const QByteArray &bytes, int n)
{
    qsizetype at = 0;
    for (int line = 1; line < n; ++line) {
        at = bytes.indexOf('\n', at);
        if (at < 0)
            return bytes;
        ++at;
    }
    return bytes.left(at);
}

// Line n alone, without its end.
QByteArray lineAlone(const QByteArray &bytes, int n)
{
    QByteArray line = bytes.mid(linesBefore(bytes, n).size());
    if (const qsizetype end = line.indexOf('\n'); end >= 0)
        line.truncate(end);
    return line;
}

// Whether part of the file, cut at the end of a line, is read as the same
// text as the whole: both UTF-8, both not, or nothing but ASCII.
bool readAlike(const QByteArray &part, const QByteArray &whole)
{
    return isUtf8(part) == isUtf8(whole) || isAscii(part);
}

// The line a refusal names, 0 when it is about the whole file; and what it
// says of it.
struct Named {
    int line = 0;
    QString what;
};
Named namedIn(const QString &error)
{
    static const QRegularExpression atLine(QStringLiteral("^名簿 (.*) の ([0-9]+)行目: (.+)$"));
    static const QRegularExpression whole(QStringLiteral("^名簿 (.*): (.+)$"));
    if (const QRegularExpressionMatch match = atLine.match(error); match.hasMatch()) {
        check(match.captured(1) == fileName, "a refusal names the file", error);
        return {match.captured(2).toInt(), match.captured(3)};
    }
    const QRegularExpressionMatch match = whole.match(error);
    check(match.hasMatch() && match.captured(1) == fileName, "a refusal names the file", error);
    return {0, match.captured(2)};
}

// Whether the file is of one encoding and every line of it blank or a
// comment.
bool namesNoOne(const QByteArray &bytes)
{
    const std::optional<QString> text = textOf(bytes);
    if (!text)
        return false;
    for (const QString &line : text->split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty() && !trimmed.startsWith(QLatin1Char('#')) &&
            !trimmed.startsWith(QStringLiteral("＃")))
            return false;
    }
    return true;
}

bool encodingRefusal(const Named &named)
{
    return named.what.startsWith(QStringLiteral("UTF-8 でも Shift_JIS でもない")) ||
           named.what.startsWith(QStringLiteral("UTF-8 と Shift_JIS がまじって"));
}

// A refusal: one short line naming the file; a whole file is refused only
// when it names no one (no input is larger than a list may be); a line named
// is a line of the file, at fault: the lines before it read without a fault,
// and the lines through it meet the same refusal. A line refused for its
// encoding is of neither alone, unless the file mixes the two encodings:
// then the lines before it are of one of them, and the lines through it of
// neither.
void checkRefusal(const QByteArray &bytes, const ClassListReading &reading)
{
    const QString &error = reading.error;
    fuzzcheck::checkOneLine(error, "a refusal is one line");
    check(error.size() <= fileName.size() + longestRefusal, "a refusal is short", error);
    const Named named = namedIn(error);
    if (named.line == 0) {
        check(namesNoOne(bytes), "a whole list is refused when it names no one", error);
        return;
    }
    check(named.line <= bytes.count('\n') + 1, "a refusal names a line of the file", error);
    const QByteArray before = linesBefore(bytes, named.line);
    const QByteArray through = linesBefore(bytes, named.line + 1);
    if (encodingRefusal(named)) {
        check(!textOf(bytes), "a list refused for its encoding is neither encoding", error);
        const QByteArray line = lineAlone(bytes, named.line);
        if (named.what.contains(QStringLiteral("まじって")))
            check(textOf(before) && !textOf(through) && textOf(line),
                  "a list that mixes the encodings is refused at the first line of the other",
                  error);
        else
            check(!textOf(line), "a line refused for its encoding is neither alone", error);
        return;
    }
    check(textOf(bytes).has_value(), "a list refused for a line is of one encoding", error);
    if (!readAlike(before, bytes) || !readAlike(through, bytes))
        return;
    const ClassListReading head = worksheet::parseClassList(before, fileName);
    check(head.ok() || namedIn(head.error).line == 0, "the lines before the one refused are read",
          head.error);
    check(worksheet::parseClassList(through, fileName).error == error,
          "the lines through the one refused meet the same refusal", error);
}

// A list that is read: its pupils, each once by number, with a name that is
// printable, trimmed, within the widest and written in the file, in order.
void checkPupils(const QByteArray &bytes, const std::vector<Pupil> &pupils)
{
    check(!pupils.empty() && std::ssize(pupils) <= worksheet::maxPupils, "1 to 50 pupils",
          QString::number(pupils.size()));
    const std::optional<QString> text = textOf(bytes);
    check(text.has_value(), "a list read is UTF-8 or Shift_JIS");
    std::set<int> numbers;
    qsizetype at = 0;
    for (const Pupil &pupil : pupils) {
        const QString label = worksheet::pupilLabel(pupil);
        check(pupil.number >= 1 && pupil.number <= worksheet::maxPupilNumber,
              "a number from 1 to 999", label);
        check(numbers.insert(pupil.number).second, "a number once", label);
        check(!pupil.name.isEmpty() && pupil.name == pupil.name.trimmed(), "a name, trimmed",
              label);
        check(printable(pupil.name), "a name holds nothing unprintable", label);
        check(worksheet::widestTextUnits(pupil.name) <= worksheet::maxNameUnits,
              "a name no wider than the widest", label);
        at = text->indexOf(pupil.name, at);
        check(at >= 0, "a name as the file writes it, in the file's order", label);
        at += pupil.name.size();
    }
    fuzzcheck::checkOneLine(worksheet::classListSummary(pupils), "the list's summary is one line");
}

// The set the list is printed as: a sheet a pupil, its kind, paper, options
// and problem number picked by the input.
worksheet::SheetRequest requestFor(const std::vector<Pupil> &pupils, std::uint32_t pick)
{
    const auto kinds = worksheet::kindRows();
    const auto papers = worksheet::paperRows();
    const worksheet::KindRow &kind = kinds[pick % kinds.size()];
    pick /= static_cast<std::uint32_t>(kinds.size());
    worksheet::SheetRequest request;
    request.kind = kind.kind;
    request.paper = papers[pick % papers.size()].paper;
    pick /= static_cast<std::uint32_t>(papers.size());
    request.nameField = pick & 1;
    request.answerSheet = kind.hasAnswerSheet && (pick & 2);
    request.readings = kind.takesFactChoices && (pick & 4);
    request.withZero = kind.takesFactChoices && (pick & 8);
    if (kind.takesTarget && (pick & 16))
        request.targetSeconds = 90;
    if (kind.takesFacts)
        request.facts = {{7, 6}, {8, 7}};
    request.seed = pick >> 5;
    request.count = static_cast<int>(pupils.size());
    request.pupils = pupils;
    return request;
}

// Sheet n and its answer sheet name pupil n in one text, on one of its
// pages, inside the page and clear of every other item (九九カード name no
// one); no text anywhere is unprintable.
void checkNames(const worksheet::SheetRequest &request, const RecordingPrinter &printer,
                const fuzzcheck::TestPage &size)
{
    const QString sheet = QStringLiteral("%1 on %2 at %3 dpi")
                              .arg(QLatin1String(worksheet::kindRow(request.kind).word),
                                   QLatin1String(worksheet::paperRow(request.paper).word))
                              .arg(size.dpi);
    const bool namesPupils = request.kind != worksheet::SheetKind::Cards;
    const worksheet::PageBox whole{0, 0, size.width, size.height};
    for (const RecordingPrinter::Doc &doc : printer.documents) {
        const std::size_t perSheet = doc.pages.size() / request.pupils.size();
        check(perSheet * request.pupils.size() == doc.pages.size(), "the pages of a sheet a pupil",
              QString::number(doc.pages.size()));
        for (std::size_t n = 0; n < request.pupils.size(); ++n) {
            const QString label = worksheet::pupilLabel(request.pupils[n]);
            std::vector<std::pair<std::size_t, const Item *>> named;
            for (std::size_t p = n * perSheet; p < (n + 1) * perSheet; ++p)
                for (const Item &item : doc.pages[p].items) {
                    if (item.kind != Item::Kind::Text)
                        continue;
                    check(printable(item.text), "no text holds an unprintable character",
                          fuzzcheck::describe(item));
                    if (fuzzcheck::namesPupil(item))
                        named.emplace_back(p, &item);
                }
            check(named.size() == (namesPupils ? 1u : 0u) &&
                      std::all_of(named.begin(), named.end(),
                                  [&](const auto &text) { return text.second->text == label; }),
                  "sheet n names pupil n, once",
                  QStringLiteral("%1: %2 on sheet %3: %4 names")
                      .arg(sheet, label)
                      .arg(n)
                      .arg(named.size()));
            for (const auto &[p, name] : named) {
                const worksheet::PageBox box = name->box();
                check(!box.empty() && whole.contains(box), "the name inside its page",
                      sheet + QStringLiteral(": ") + fuzzcheck::describe(*name));
                for (const Item &item : doc.pages[p].items)
                    if (&item != name && item.box().intersects(box))
                        fail("the name clear of everything else",
                             QStringLiteral("%1, page %2: %3 over %4")
                                 .arg(sheet)
                                 .arg(p)
                                 .arg(fuzzcheck::describe(*name), fuzzcheck::describe(item)));
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > maxInput)
        return -1;
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const ClassListReading reading = worksheet::parseClassList(bytes, fileName);
    check(reading.ok() != reading.pupils.empty(), "a list gives pupils or a refusal, not both",
          reading.error);
    if (!reading.ok()) {
        checkRefusal(bytes, reading);
        return 0;
    }
    checkPupils(bytes, reading.pupils);

    std::uint32_t pick = 2166136261u;
    for (std::size_t i = 0; i < size; ++i)
        pick = (pick ^ data[i]) * 16777619u;
    worksheet::SheetRequest request = requestFor(reading.pupils, pick);
    check(!worksheet::requestRefusal(request).refused(), "a list read makes a set");

    // The sheets of up to four pupils in a row, from one the input picks,
    // each numbered as in the whole set.
    const std::size_t printed = std::min(reading.pupils.size(), maxPrintedSheets);
    const std::size_t from = (pick >> 16) % (reading.pupils.size() - printed + 1);
    const std::vector<Pupil> pupils(reading.pupils.begin() + std::ptrdiff_t(from),
                                    reading.pupils.begin() + std::ptrdiff_t(from + printed));
    *request.seed += static_cast<std::uint32_t>(from);
    request.count = static_cast<int>(printed);
    request.pupils = pupils;
    fuzzcheck::checkPrintedSet(
        request, [&](const RecordingPrinter &printer, const fuzzcheck::TestPage &page) {
            checkNames(request, printer, page);
        });
    return 0;
}
