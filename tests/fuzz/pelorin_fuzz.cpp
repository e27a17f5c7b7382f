// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// pelorin_fuzz: random sequences of events over every handler of the main
// window, with the window's invariants checked after each event.
//
//   pelorin_fuzz [--seeds A-B | --seeds A-] [--seconds N] [--actions K] [--out DIR]
//       runs the sequences of seeds A … B (or from A on, for N seconds),
//       K actions each; a failing sequence is printed with its seed, saved to
//       DIR/fuzz-seed-S.actions and shrunk to DIR/fuzz-seed-S.min.actions
//   pelorin_fuzz --replay FILE [--verbose]
//       runs one saved sequence; exit status 1 when an invariant breaks
//   --ignore INVARIANT (repeatable) leaves a known, not yet mended fault
//       unreported, so that a run looks for others
//   pelorin_fuzz --shrink FILE
//       shrinks a saved sequence that fails (an invariant or a crash) by
//       replaying candidates in child processes; writes FILE.min
//
// The window runs on Qt's offscreen platform unless QT_QPA_PLATFORM says
// otherwise; printing goes only to recording printers and PDF files.
#include "fuzz/actions.h"
#include "fuzz/harness.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <string>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

QTextStream out(stdout);

// What a crash report needs, kept ready before each sequence runs: a signal
// handler may only write what is already there.
struct CrashNote {
    std::string seedLine;
    std::string savedAs;
    volatile int action = -1;
    volatile bool active = false;
};
CrashNote crashNote;

void writeAll(int fd, const char *text, std::size_t length)
{
    while (length > 0) {
        const ssize_t n = ::write(fd, text, length);
        if (n <= 0)
            return;
        text += n;
        length -= static_cast<std::size_t>(n);
    }
}

void writeText(int fd, const std::string &text) { writeAll(fd, text.data(), text.size()); }

void reportCrash()
{
    if (!crashNote.active)
        return;
    crashNote.active = false;
    char line[64];
    const int n = std::snprintf(line, sizeof line, " crashed at action %d\n", crashNote.action + 1);
    writeText(2, "\npelorin_fuzz: " + crashNote.seedLine);
    writeAll(2, line, static_cast<std::size_t>(std::max(n, 0)));
    writeText(2, "pelorin_fuzz: the sequence is in " + crashNote.savedAs +
                     "; replay it with --replay, shrink it with --shrink\n");
}

void onSignal(int signal)
{
    reportCrash();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void installCrashReport()
{
    for (int s : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
        std::signal(s, onSignal);
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(reportCrash);
#endif
}

bool saveText(const QString &path, const QString &text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write(text.toUtf8());
    return true;
}

std::optional<fuzz::Sequence> loadSequence(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        out << "cannot read " << path << Qt::endl;
        return std::nullopt;
    }
    QString error;
    auto sequence = fuzz::Sequence::parse(QString::fromUtf8(file.readAll()), &error);
    if (!sequence)
        out << path << ": " << error << Qt::endl;
    return sequence;
}

QString withHeader(const fuzz::Sequence &sequence, const QString &comment)
{
    QString text;
    for (const QString &line : comment.split(QLatin1Char('\n')))
        text += QStringLiteral("# ") + line + QLatin1Char('\n');
    return text + sequence.toText();
}

fuzz::Sequence prefix(const fuzz::Sequence &sequence, int count)
{
    fuzz::Sequence cut = sequence;
    if (count < static_cast<int>(cut.actions.size()))
        cut.actions.resize(static_cast<std::size_t>(count));
    return cut;
}

// ---- fuzzing ---------------------------------------------------------------

int fuzzRun(std::uint64_t first, std::optional<std::uint64_t> last, double seconds, int actions,
            const QString &outDir, const QStringList &ignored)
{
    QTemporaryDir pdfDir;
    fuzz::RunOptions options{pdfDir.path(), ignored, {}};
    QDir().mkpath(outDir);
    const QString current = QDir(outDir).filePath(QStringLiteral("fuzz-current.actions"));
    crashNote.savedAs = QDir::toNativeSeparators(current).toStdString();

    out << "pelorin_fuzz: " << actions << " actions a sequence from seed " << first
        << "; a crash leaves the sequence it ran in " << current << Qt::endl;
    QElapsedTimer clock;
    clock.start();
    std::uint64_t sequences = 0;
    std::int64_t actionsRun = 0;
    int failures = 0;
    std::map<QString, int> shrunkPerInvariant;
    std::uint64_t seed = first;
    for (;; ++seed) {
        if (last && seed > *last)
            break;
        if (seconds >= 0 && clock.elapsed() >= seconds * 1000)
            break;
        const fuzz::Sequence sequence = fuzz::generate(seed, actions);

        // Kept on disk while it runs, so that a crash leaves it behind.
        saveText(current, sequence.toText());
        crashNote.seedLine = "seed " + std::to_string(seed);
        crashNote.active = true;
        options.beforeAction = [](int i) { crashNote.action = i; };
        const fuzz::RunResult result = fuzz::run(sequence, options);
        options.beforeAction = nullptr;
        crashNote.active = false;
        ++sequences;
        actionsRun += result.actionsRun;
        if (!result.failure)
            continue;

        ++failures;
        const fuzz::Failure failure = *result.failure;
        const fuzz::Sequence failing = prefix(sequence, failure.action + 1);
        const QString base = QDir(outDir).filePath(QStringLiteral("fuzz-seed-%1").arg(seed));
        saveText(base + QStringLiteral(".actions"), withHeader(failing, failure.toString()));
        out << "FAIL seed " << seed << " " << failure.toString() << Qt::endl;
        out << "  saved as " << base << ".actions" << Qt::endl;

        // Shrink the first two failures of each invariant.
        if (++shrunkPerInvariant[failure.invariant] > 2)
            continue;
        const fuzz::Sequence shortest = fuzz::shrink(failing, [&](const fuzz::Sequence &candidate) {
            const fuzz::RunResult r = fuzz::run(candidate, options);
            return r.failure && r.failure->invariant == failure.invariant;
        });
        const fuzz::RunResult again = fuzz::run(shortest, options);
        const QString note = again.failure ? again.failure->toString() : failure.toString();
        saveText(base + QStringLiteral(".min.actions"), withHeader(shortest, note));
        out << "  shrunk to " << shortest.actions.size() << " actions (" << base
            << ".min.actions):" << Qt::endl;
        for (const fuzz::Action &action : shortest.actions)
            out << "    " << action.toString() << Qt::endl;
    }
    QFile::remove(current);

    const double elapsed = clock.elapsed() / 1000.0;
    out << QStringLiteral(
               "pelorin_fuzz: %1 sequences (seeds %2-%3), %4 actions in %5 s: %6 actions/s; "
               "%7 failing")
               .arg(sequences)
               .arg(first)
               .arg(sequences ? seed - 1 : first)
               .arg(actionsRun)
               .arg(elapsed, 0, 'f', 1)
               .arg(elapsed > 0 ? actionsRun / elapsed : 0.0, 0, 'f', 0)
               .arg(failures)
        << Qt::endl;
    return failures ? 1 : 0;
}

// ---- replay and shrink -------------------------------------------------------

int replay(const QString &path, bool verbose, const QStringList &ignored)
{
    const auto sequence = loadSequence(path);
    if (!sequence)
        return 2;
    QTemporaryDir pdfDir;
    crashNote.seedLine = "replay of " + path.toStdString();
    crashNote.savedAs = path.toStdString();
    crashNote.active = true;
    const fuzz::RunOptions options{
        pdfDir.path(), ignored, [&](int i) {
            crashNote.action = i;
            if (verbose)
                out << (i + 1) << ": " << sequence->actions[static_cast<std::size_t>(i)].toString()
                    << Qt::endl;
        }};
    const fuzz::RunResult result = fuzz::run(*sequence, options);
    crashNote.active = false;
    if (result.failure) {
        out << "FAIL: " << result.failure->invariant << Qt::endl;
        out << result.failure->toString() << Qt::endl;
        return 1;
    }
    out << "ok: " << result.actionsRun << " actions, no invariant broken" << Qt::endl;
    return 0;
}

// How a replay in a child process ended: the invariant that broke, "crash"
// for a death by signal or sanitizer, or empty when it passed.
QString childOutcome(const QString &program, const QString &file)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(program, {QStringLiteral("--replay"), file});
    if (!child.waitForFinished(600000)) {
        child.kill();
        child.waitForFinished();
        return QStringLiteral("hang");
    }
    const QString text = QString::fromUtf8(child.readAllStandardOutput());
    static const QRegularExpression failLine(QStringLiteral("^FAIL: (.*)$"),
                                             QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = failLine.match(text);
    if (child.exitStatus() == QProcess::NormalExit && child.exitCode() == 1 && m.hasMatch())
        return m.captured(1);
    if (child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0)
        return {};
    return QStringLiteral("crash");
}

int shrinkFile(const QString &program, const QString &path)
{
    const auto sequence = loadSequence(path);
    if (!sequence)
        return 2;
    QTemporaryDir dir;
    const QString candidateFile = dir.filePath(QStringLiteral("candidate.actions"));
    auto outcome = [&](const fuzz::Sequence &s) {
        saveText(candidateFile, s.toText());
        return childOutcome(program, candidateFile);
    };
    const QString expected = outcome(*sequence);
    if (expected.isEmpty()) {
        out << path << " does not fail" << Qt::endl;
        return 1;
    }
    out << "shrinking a sequence of " << sequence->actions.size()
        << " actions that fails with: " << expected << Qt::endl;
    const fuzz::Sequence shortest =
        fuzz::shrink(*sequence, [&](const fuzz::Sequence &s) { return outcome(s) == expected; });
    saveText(path + QStringLiteral(".min"), withHeader(shortest, expected));
    out << "shrunk to " << shortest.actions.size() << " actions (" << path << ".min):" << Qt::endl;
    for (const fuzz::Action &action : shortest.actions)
        out << "  " << action.toString() << Qt::endl;
    return 0;
}

int usage()
{
    out << "usage: pelorin_fuzz [--seeds A-B | --seeds A-] [--seconds N] [--actions K] [--out "
           "DIR]\n"
           "                    [--ignore INVARIANT]...\n"
           "       pelorin_fuzz --replay FILE [--verbose] [--ignore INVARIANT]...\n"
           "       pelorin_fuzz --shrink FILE"
        << Qt::endl;
    return 2;
}

// The offscreen platform says so whenever a window is raised or grabs the
// keyboard, and the font engine when a typed character of another script is
// drawn; nothing the fuzzer looks for.
QtMessageHandler standardHandler = nullptr;
void quietPlatformNotes(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("This plugin does not support")) ||
        message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")) ||
        message.contains(QLatin1String("OpenType support missing")))
        return;
    standardHandler(type, context, message);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    standardHandler = qInstallMessageHandler(quietPlatformNotes);
    QApplication app(argc, argv);
    installCrashReport();

    QStringList args = QCoreApplication::arguments().mid(1);
    std::uint64_t first = 1;
    std::optional<std::uint64_t> last;
    double seconds = -1;
    int actions = 300;
    QString outDir = QDir::currentPath();
    QString replayFile, shrinkTarget;
    QStringList ignored;
    bool verbose = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == QLatin1String("--seeds") && hasValue) {
            static const QRegularExpression range(QStringLiteral("^(\\d+)-(\\d*)$"));
            const QRegularExpressionMatch m = range.match(args[++i]);
            if (!m.hasMatch())
                return usage();
            first = m.captured(1).toULongLong();
            if (!m.captured(2).isEmpty())
                last = m.captured(2).toULongLong();
        } else if (a == QLatin1String("--seconds") && hasValue) {
            seconds = args[++i].toDouble();
        } else if (a == QLatin1String("--actions") && hasValue) {
            actions = args[++i].toInt();
        } else if (a == QLatin1String("--out") && hasValue) {
            outDir = args[++i];
        } else if (a == QLatin1String("--replay") && hasValue) {
            replayFile = args[++i];
        } else if (a == QLatin1String("--shrink") && hasValue) {
            shrinkTarget = args[++i];
        } else if (a == QLatin1String("--ignore") && hasValue) {
            ignored << args[++i];
        } else if (a == QLatin1String("--verbose")) {
            verbose = true;
        } else {
            return usage();
        }
    }
    if (!replayFile.isEmpty())
        return replay(replayFile, verbose, ignored);
    if (!shrinkTarget.isEmpty())
        return shrinkFile(QCoreApplication::applicationFilePath(), shrinkTarget);
    if (actions < 1)
        return usage();
    if (!last && seconds < 0)
        last = first + 99; // a hundred sequences unless told otherwise
    return fuzzRun(first, last, seconds, actions, outDir, ignored);
}
