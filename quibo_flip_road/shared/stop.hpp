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

// Stopping on SIGINT, SIGTERM, SIGHUP and SIGQUIT, and waits that a stop cuts short, for every
// program of the demo.
#ifndef QUIBO_FLIP_ROAD__SHARED__STOP_HPP_
#define QUIBO_FLIP_ROAD__SHARED__STOP_HPP_

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>

namespace quibo_demo
{

/// Makes SIGINT, SIGTERM, SIGHUP and SIGQUIT request a stop instead of ending the process at
/// once, so that the waits below return and the middleware cleans up on the way out (Fast DDS
/// removes its shared-memory files, Cyclone DDS tells its peers that its endpoints are gone).
/// Should the program not have ended 4 s after the first signal, it ends then with the line and
/// exit code of fail_run; a SIGALRM from elsewhere is ignored.
void stop_on_signals(const char * program);

/// True once one of those signals has arrived.
bool stop_requested();

/// True when the stop came by SIGINT or SIGTERM, which end a run until stopped well.
bool stopped_to_end();

/// The name of the signal that asked for a stop ("SIGINT"), or "" before one came.
const char * stop_signal_name();

/// Records that a run until stopped has written its report: should the middleware's clean-up
/// then outlast the bound on a stop, the program ends with status 0, not as stopped.
void report_written();

/// Ends main after a failure of the run, or after a stop: writes one line to stderr, "<program>:
/// stopped by SIGINT" (or SIGTERM, SIGHUP, SIGQUIT) when a stop was requested, else
/// "<program>: <reason>".
/**
 * \return the exit code: 128 + the signal number after a stop (130, 143, 129, 131), otherwise 1.
 */
int fail_run(const char * program, const std::string & reason);

/// Calls ready(slice) until it returns true, the timeout has passed or a stop is requested;
/// ready may block for at most slice (50 ms or what remains of the timeout).
/**
 * \return true when ready returned true.
 */
template<typename Ready>
bool wait_until(std::chrono::duration<double> timeout, Ready ready)
{
  using Clock = std::chrono::steady_clock;
  const std::chrono::duration<double> most(0.05);
  const Clock::time_point deadline =
    Clock::now() + std::chrono::duration_cast<Clock::duration>(timeout);
  while (!stop_requested()) {
    const std::chrono::duration<double> remaining = deadline - Clock::now();
    if (ready(std::clamp(remaining, std::chrono::duration<double>(0.0), most))) {
      return true;
    }
    if (remaining.count() <= 0.0) {
      break;
    }
  }
  return false;
}

/// Paces the messages of a run at a rate: the n-th (from 0) is due n / rate after the first, so
/// that the pace does not drift with the time each write takes.
class Pacer
{
public:
  /// Prepares the pace; a rate of 0 is no pace.
  explicit Pacer(double rate);

  /// Waits until the next message is due (at once without a rate); false when a stop was
  /// requested first.
  bool wait_turn();

private:
  std::chrono::steady_clock::time_point start_;
  double rate_;
  uint64_t turn_ = 0;
};

}  // namespace quibo_demo

#endif  // QUIBO_FLIP_ROAD__SHARED__STOP_HPP_
