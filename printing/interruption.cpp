// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/interruption.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace printing {

namespace {

constexpr int watched[] = {SIGINT, SIGTERM, SIGHUP};
// The three slots of earlier_ are filled by index from this list, so a fourth signal needs a
// larger array too.
static_assert(std::size(watched) == 3);

// Where the handler writes: the only process-wide state here, as a signal
// handler can reach nothing else. One watch at a time.
volatile std::sig_atomic_t signalPipe = -1;
// Whether the watch has noted a signal not yet delivered.
std::atomic<int> noted{0};
static_assert(std::atomic<int>::is_always_lock_free);

void noteSignal(int signal)
{
    // The write may change errno, and the interrupted code may be about to read its own.
    const int saved = errno;
    noted.store(signal);
    const unsigned char number = static_cast<unsigned char>(signal);
    // The pipe does not block: when it is full this byte is dropped, but earlier ones are still
    // waiting in it.
    if (signalPipe >= 0) [[maybe_unused]]
        const ssize_t written = ::write(signalPipe, &number, 1);
    errno = saved;
}

} // namespace

InterruptWatch::InterruptWatch(std::function<void(int signal)> onSignal)
    : onSignal_(std::move(onSignal))
{
    if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    // The pipe is published before the handlers go in, so the first signal finds a place to write.
    // If pipe2 fails, no handler is installed and the signals keep their earlier handling.
    signalPipe = pipe_[1];
    noted.store(0);
    notifier_ = new QSocketNotifier(pipe_[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { deliver(); });
    struct sigaction note {};
    note.sa_handler = noteSignal;
    sigfillset(&note.sa_mask);
    note.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(watched); ++i)
        ::sigaction(watched[i], &note, &earlier_[i]);
}

InterruptWatch::~InterruptWatch()
{
    if (pipe_[0] >= 0) {
        // Handlers go first: one still installed after the close could write to a closed or reused
        // descriptor.
        for (std::size_t i = 0; i < std::size(watched); ++i)
            ::sigaction(watched[i], &earlier_[i], nullptr);
        signalPipe = -1;
        noted.store(0);
        delete notifier_;
        ::close(pipe_[0]);
        ::close(pipe_[1]);
    }
}

int InterruptWatch::caught()
{
    unsigned char number = 0;
    // Empties the pipe but keeps the first number: SIGTERM then SIGINT yields 15. A read from the
    // empty pipe fails at once, which ends the loop.
    while (pipe_[0] >= 0 && ::read(pipe_[0], &number, 1) == 1)
        if (caught_ == 0)
            caught_ = number;
    return caught_;
}

void InterruptWatch::deliver()
{
    if (caught() == 0 || delivered_)
        return;
    // Set before the call, so an event loop run inside onSignal_ cannot deliver again.
    delivered_ = true;
    if (onSignal_)
        onSignal_(caught_);
}

void InterruptWatch::deliverLast()
{
    sigset_t watchedSet;
    sigemptyset(&watchedSet);
    for (const int signal : watched)
        sigaddset(&watchedSet, signal);
    ::pthread_sigmask(SIG_BLOCK, &watchedSet, nullptr);
    deliver();
}

// Stays true after delivery; noted is cleared only when a watch is set up or ends.
bool InterruptWatch::pending() { return noted.load() != 0; }

namespace {

constexpr int heldSignals[] = {SIGINT, SIGTERM, SIGHUP};
int holds = 0;
struct sigaction beforeHold[std::size(heldSignals)]{};
volatile std::sig_atomic_t heldSignal = 0;

void holdSignal(int signal)
{
    if (heldSignal == 0)
        heldSignal = signal;
}

} // namespace

SignalHold::SignalHold()
{
    // Only the outermost hold installs handlers; a nested one would save holdSignal as the earlier
    // handling and lose the real one.
    if (holds++ > 0)
        return;
    heldSignal = 0;
    struct sigaction hold {};
    hold.sa_handler = holdSignal;
    sigfillset(&hold.sa_mask);
    hold.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(heldSignals); ++i)
        ::sigaction(heldSignals[i], &hold, &beforeHold[i]);
}

SignalHold::~SignalHold()
{
    if (--holds > 0)
        return;
    for (std::size_t i = 0; i < std::size(heldSignals); ++i)
        ::sigaction(heldSignals[i], &beforeHold[i], nullptr);
    // Raised only once the earlier handlers are back, so that it reaches them and not holdSignal.
    if (const int signal = heldSignal) {
        heldSignal = 0;
        ::raise(signal);
    }
}

void InterruptWatch::endAs(int signal)
{
    std::signal(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signal);
    // Reached only if the raise did not end the program: SIGTERM then gives status 128 + 15 = 143.
    std::_Exit(128 + signal);
}

QString InterruptWatch::signalName(int signal)
{
    // The abbreviation comes without its prefix, and is null for an unknown number, which is then
    // written in digits.
    const char *abbreviation = ::sigabbrev_np(signal);
    return abbreviation ? QStringLiteral("SIG") + QString::fromLatin1(abbreviation)
                        : QString::number(signal);
}

} // namespace printing
