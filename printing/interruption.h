// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// SIGINT, SIGTERM and SIGHUP turned into an event, and held off while a
// sheet and its answer sheet are put in place or handed to the print system:
// the program that is asked to end does so before the pair is touched or
// after all of it is done, says which, and then ends as the signal asks.
#pragma once

#include <QObject>

#include <signal.h>

#include <array>
#include <functional>

class QSocketNotifier;

namespace printing {

class InterruptWatch : public QObject {
public:
    // onSignal runs in the event loop with the signal's number, once for the
    // first signal that came.
    explicit InterruptWatch(std::function<void(int signal)> onSignal);
    // The earlier handling of the signals comes back.
    ~InterruptWatch() override;
    InterruptWatch(const InterruptWatch &) = delete;
    InterruptWatch &operator=(const InterruptWatch &) = delete;

    // The signal that came, or 0; also before the event loop has run.
    int caught();
    // Runs onSignal now if a signal came and it has not run yet.
    void deliver();
    // For the end of the work: the watched signals are blocked for the rest
    // of the program, which ends as it would have anyway, and a signal that
    // came before is delivered now. A signal can then no longer end the
    // program unseen after its work was done.
    void deliverLast();
    // Whether the watch installed has noted a signal (safe in any thread).
    // Work that must not begin once the program is asked to end looks here
    // first.
    static bool pending();

    // Ends the program as signal would have ended it had it not been
    // watched.
    [[noreturn]] static void endAs(int signal);
    // The signal's name, such as "SIGTERM".
    static QString signalName(int signal);

private:
    std::function<void(int)> onSignal_;
    int pipe_[2] = {-1, -1};
    QSocketNotifier *notifier_ = nullptr;
    int caught_ = 0;
    bool delivered_ = false;
    std::array<struct sigaction, 3> earlier_{}; // SIGINT, SIGTERM, SIGHUP
};

// While one lives, SIGINT, SIGTERM and SIGHUP are noted and not acted on;
// when the last one ends, the earlier handling comes back and the first
// signal that came meanwhile is raised again (to a watch, if one is
// installed, or to the default action). For the GUI thread only.
class SignalHold {
public:
    SignalHold();
    ~SignalHold();
    SignalHold(const SignalHold &) = delete;
    SignalHold &operator=(const SignalHold &) = delete;
};

} // namespace printing
