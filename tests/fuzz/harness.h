// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Runs fuzz actions against a fresh main window and checks the window's
// invariants after each one.
//
// Each Harness builds its own TForm1 with a seeded random source, cuts the
// window's two timers off from their handlers (actions tick them by calling
// the handlers; the window still starts and stops the timers), shows the
// window on the current platform (offscreen in tests) and gives it a
// recording printer, so that nothing reaches a real print system.
#pragma once

#include "fuzz/actions.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class TForm1;

namespace fuzz {

struct Failure {
    int action = -1;   // index of the action after which the invariant broke
    QString invariant; // a short name: the same fault gives the same name
    QString detail;

    QString toString() const;
};

class Harness {
public:
    // pdfDirectory receives the documents of the PDF printers.
    Harness(std::uint64_t seed, const QString &pdfDirectory);
    ~Harness();
    Harness(const Harness &) = delete;
    Harness &operator=(const Harness &) = delete;

    // Applies the action, then checks every invariant.
    std::optional<Failure> step(const Action &action, int index);
    // Lets go of any mouse button still held and checks once more.
    std::optional<Failure> finish(int index);

    TForm1 &form1();

    // Invariants by name that are not reported (faults known and not yet mended).
    void ignore(const QStringList &invariants);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

struct RunResult {
    std::optional<Failure> failure;
    int actionsRun = 0;
};

struct RunOptions {
    QString pdfDirectory;                  // receives the documents of the PDF printers
    QStringList ignored;                   // invariants not reported
    std::function<void(int)> beforeAction; // told the index of each action before it runs
};

// Runs a whole sequence on a fresh window.
RunResult run(const Sequence &sequence, const RunOptions &options);

// Delta debugging: a shortest sequence (by removing actions) for which
// stillFails holds. stillFails must hold for the sequence given.
Sequence shrink(const Sequence &sequence, const std::function<bool(const Sequence &)> &stillFails);

} // namespace fuzz
