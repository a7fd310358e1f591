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

// The progress line of a long run: how many messages so far, the rate and the time left.
#ifndef QUIBO_FLIP_ROAD__SHARED__PROGRESS_HPP_
#define QUIBO_FLIP_ROAD__SHARED__PROGRESS_HPP_

#include <chrono>
#include <cstdint>
#include <string>

namespace quibo_demo
{

/// One line that a run keeps up to date while it lasts: "<program>: <verb> D of N, R messages/s,
/// T s left". It goes to stderr when that is a terminal, rewritten in place, or into a file that
/// a launcher shows; otherwise nowhere, so that logs and tests see nothing of it. It appears once
/// the run has lasted a second and changes at most four times a second.
class Progress
{
public:
  /// Prepares the line of program; verb says what is counted ("sent", "received"); a total of 0
  /// is a run until stopped, whose line gives no total and no time left.
  /**
   * \param file file to rewrite with the line; empty: stderr if it is a terminal.
   */
  Progress(const char * program, const char * verb, uint32_t total, const std::string & file);

  /// Erases the line.
  ~Progress();

  Progress(const Progress &) = delete;
  Progress & operator=(const Progress &) = delete;

  /// Records that done messages are through; cheap enough to call for every message.
  void update(uint32_t done)
  {
    if (enabled_ && (++calls_ & 63u) == 0) {
      show(done, false);
    }
  }

  /// Shows done now, when the line is showing at all; for a wait that makes no calls of update.
  void refresh(uint32_t done)
  {
    if (enabled_) {
      show(done, true);
    }
  }

private:
  using Clock = std::chrono::steady_clock;

  // Draws the line when a quarter second has passed since the last one (or always when forced).
  void show(uint32_t done, bool force);

  // Writes the text as the current line, or erases it when the text is empty.
  void draw(const std::string & text);

  std::string program_;
  const char * verb_;
  uint32_t total_;
  std::string file_;
  bool enabled_;
  bool drawn_ = false;
  uint32_t calls_ = 0;
  Clock::time_point start_;
  Clock::time_point next_;
};

}  // namespace quibo_demo

#endif  // QUIBO_FLIP_ROAD__SHARED__PROGRESS_HPP_
