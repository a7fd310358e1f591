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

// The progress line of a long run.
#include "progress.hpp"

#include <unistd.h>

#include <cstdio>
#include <string>

namespace quibo_demo
{

namespace
{

// Time before the line first appears, and between two updates.
constexpr std::chrono::milliseconds kFirstShown(1000);
constexpr std::chrono::milliseconds kPeriod(250);

}  // namespace

Progress::Progress(
  const char * program, const char * verb, uint32_t total, const std::string & file)
: program_(program), verb_(verb), total_(total), file_(file),
  enabled_(!file.empty() || isatty(STDERR_FILENO) == 1), start_(Clock::now()),
  next_(start_ + kFirstShown)
{
}

Progress::~Progress()
{
  if (drawn_) {
    draw("");
  }
}

void Progress::show(uint32_t done, bool force)
{
  const Clock::time_point now = Clock::now();
  if (now < next_ && !(force && drawn_)) {
    return;
  }
  next_ = now + kPeriod;
  const double seconds = std::chrono::duration<double>(now - start_).count();
  const double rate = seconds > 0.0 ? done / seconds : 0.0;
  char text[160];
  if (rate > 0.0) {
    std::snprintf(
      text, sizeof(text), "%s: %s %u of %u, %.0f messages/s, %.0f s left",
      program_.c_str(), verb_, done, total_, rate, (total_ - done) / rate);
  } else {
    std::snprintf(text, sizeof(text), "%s: %s %u of %u", program_.c_str(), verb_, done, total_);
  }
  draw(text);
}

void Progress::draw(const std::string & text)
{
  drawn_ = !text.empty();
  if (file_.empty()) {
    // Back to the start of the line, the text, then clear what an older, longer text left.
    std::fprintf(stderr, "\r%s\033[K", text.c_str());
    std::fflush(stderr);
    return;
  }
  // A reader never sees half a line: the new text replaces the file in one rename.
  const std::string partial = file_ + ".new";
  std::FILE * out = std::fopen(partial.c_str(), "w");
  if (out == nullptr) {
    return;
  }
  std::fprintf(out, "%s\n", text.c_str());
  if (std::fclose(out) == 0) {
    std::rename(partial.c_str(), file_.c_str());
  }
}

}  // namespace quibo_demo
