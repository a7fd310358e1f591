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

// The demo's stop on SIGINT and SIGTERM.
#include "stop.hpp"

#include <atomic>
#include <csignal>
#include <string>

#include "options.hpp"

namespace quibo_demo
{

namespace
{

// The signal that asked for a stop, 0 before one came; set by the handler, read by the waits.
std::atomic<int> stop_signal{0};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs a lock-free flag");

// Records that a stop was asked for, and by which signal.
extern "C" void request_stop(int signal)
{
  stop_signal.store(signal);
}

}  // namespace

void stop_on_signals()
{
  struct sigaction action {};
  action.sa_handler = request_stop;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

bool stop_requested()
{
  return stop_signal.load() != 0;
}

int fail_run(const char * program, const std::string & reason)
{
  const int signal = stop_signal.load();
  if (signal == 0) {
    return fail(program, reason);
  }
  return fail(
    program, signal == SIGINT ? "stopped by SIGINT" : "stopped by SIGTERM",
    128 + signal);
}

}  // namespace quibo_demo
