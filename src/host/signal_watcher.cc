/*
 * Routes SIGINT and SIGTERM to one watcher thread. block_stop_signals blocks them in every thread,
 * and the watcher takes them synchronously with sigwait. SIGUSR1 sits in the same set so the
 * destructor can wake the thread and make it return.
 */
#include "host/signal_watcher.h"

#include <pthread.h>

#include <csignal>

namespace host {
namespace {

// SIGUSR1 only wakes the watcher up to end it.
constexpr int kWakeSignal = SIGUSR1;

sigset_t watched_signals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, kWakeSignal);
  return signals;
}

}  // namespace

void block_stop_signals() {
  sigset_t signals = watched_signals();
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

SignalWatcher::SignalWatcher(std::function<void()> on_signal) : on_signal_(std::move(on_signal)) {
  thread_ = std::thread([this] {
    sigset_t signals = watched_signals();
    while (true) {
      int received = 0;
      // A sigwait error also ends the thread, without calling on_signal_.
      if (sigwait(&signals, &received) != 0 || received == kWakeSignal) return;
      on_signal_();
    }
  });
}

SignalWatcher::~SignalWatcher() {
  // The wake signal is sent to the watcher thread alone. Because the signal is blocked there,
  // sigwait takes it instead of it ending the process.
  pthread_kill(thread_.native_handle(), kWakeSignal);
  thread_.join();
}

}  // namespace host
