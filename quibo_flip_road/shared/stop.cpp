// Copyright 2026 quibo maintainers
//
// Licensed under the Apache License, Version 2.0 (the "License");
// you may not use this file except in compliance with the License.
// You may obtain a copy of the License at
//
//     http://www.apache.org/licenses/LICENSE-2.0
//
// Unless required by applicable law or agreed to in writing, software
// distributed under the License is distributed on an "AS IS" BASIS,
// WITHOUT WARRANTIES OR CONDITIONS OF ANY KIND, either express or implied.
// See the License for the specific language governing permissions and
// limitations under the License.

// The demo's stop on SIGINT, SIGTERM, SIGHUP and SIGQUIT.
#include "stop.hpp"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <thread>

#include "options.hpp"

namespace quibo_demo
{

namespace
{

// The signal that asked for a stop, 0 before one came; set by the handler, read by the waits.
std::atomic<int> stop_signal{0};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs a lock-free flag");
// Set once a run until stopped has written its report.
std::atomic<bool> report_done{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler needs a lock-free flag");
// Set once the line of a stop has been written, so that it is written once.
std::atomic<bool> stop_reported{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler needs a lock-free flag");

// A line of a stop, made before any signal can come, so that a signal handler can write it.
struct StopLine
{
  char text[256];
  size_t length;
};

// A signal that stops a program, and the line of its stop.
struct StopSignal
{
  int number;
  const char * name;
  StopLine line;
};
StopSignal stop_signals[] = {
  {SIGINT, "SIGINT", {}}, {SIGTERM, "SIGTERM", {}}, {SIGHUP, "SIGHUP", {}},
  {SIGQUIT, "SIGQUIT", {}}};

// Makes "<program>: stopped by <signal name>" and its newline, cut to fit.
void make_stop_line(StopLine & line, const char * program, const char * signal_name)
{
  const int length =
    std::snprintf(line.text, sizeof(line.text), "%s: stopped by %s\n", program, signal_name);
  line.length = length < 0 ? 0 : std::min(static_cast<size_t>(length), sizeof(line.text) - 1);
}

// Seconds that a stopped program has to end by itself. Fast DDS 2.9 can deadlock when a reader
// leaves a writer that still holds unacknowledged samples: the removal of the match takes the
// writer's lock and then its flow controller's, while the flow controller's sending thread takes
// them the other way round. Calls into Fast DDS and the deletion of the participant then never
// end, and the shared-memory files of the participant stay behind.
constexpr unsigned kStopBoundSeconds = 4;

// Writes the line of the stop, unless already written; returns the exit code of the stop. Safe
// in a signal handler.
int report_stop()
{
  const int signal = stop_signal.load();
  if (!stop_reported.exchange(true)) {
    for (const StopSignal & stop : stop_signals) {
      if (stop.number == signal && write(STDERR_FILENO, stop.line.text, stop.line.length) < 0) {
        // Nothing else could report it.
      }
    }
  }
  return 128 + signal;
}

// Records the first signal that asked for a stop, and bounds the time the program has left.
extern "C" void request_stop(int signal)
{
  int none = 0;
  if (stop_signal.compare_exchange_strong(none, signal)) {
    alarm(kStopBoundSeconds);
  }
}

// Ends a stopped program that did not end by itself in time, with the stop's line and exit code.
// A SIGALRM from elsewhere (sent before a stop, or while the stop's alarm is still pending) is
// not the bound: it is ignored, and the pending alarm set again for the time it had left.
extern "C" void end_stopped(int alarm_signal)
{
  static_cast<void>(alarm_signal);
  if (stop_signal.load() == 0) {
    return;
  }
  const unsigned left = alarm(0);
  if (left != 0) {
    alarm(left);
    return;
  }
  _exit(report_done.load() ? 0 : report_stop());
}

// Makes handler the action of each of the signals.
void handle(std::initializer_list<int> signals, void (* handler)(int))
{
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  for (const int signal : signals) {
    sigaction(signal, &action, nullptr);
  }
}

}  // namespace

void stop_on_signals(const char * program)
{
  handle({SIGALRM}, end_stopped);
  for (StopSignal & stop : stop_signals) {
    make_stop_line(stop.line, program, stop.name);
    handle({stop.number}, request_stop);
  }
}

bool stop_requested()
{
  return stop_signal.load() != 0;
}

bool stopped_to_end()
{
  const int signal = stop_signal.load();
  return signal == SIGINT || signal == SIGTERM;
}

const char * stop_signal_name()
{
  const int signal = stop_signal.load();
  for (const StopSignal & stop : stop_signals) {
    if (stop.number == signal) {
      return stop.name;
    }
  }
  return "";
}

void report_written()
{
  report_done = true;
}

Pacer::Pacer(double rate)
: rate_(rate)
{
}

bool Pacer::wait_turn()
{
  if (rate_ <= 0.0) {
    return !stop_requested();
  }
  // The first message is due at once, and the pace starts with it.
  if (turn_ == 0) {
    start_ = std::chrono::steady_clock::now();
  }
  const std::chrono::duration<double> offset(static_cast<double>(turn_++) / rate_);
  const auto due = start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(offset);
  // Slices of at most 50 ms, so that a stop cuts a slow pace short.
  while (!stop_requested()) {
    const auto now = std::chrono::steady_clock::now();
    if (now >= due) {
      return true;
    }
    std::this_thread::sleep_for(
      std::min<std::chrono::steady_clock::duration>(
        due - now, std::chrono::milliseconds(50)));
  }
  return false;
}

int fail_run(const char * program, const std::string & reason)
{
  const int signal = stop_signal.load();
  if (signal == 0) {
    return fail(program, reason);
  }
  return report_stop();
}

}  // namespace quibo_demo
