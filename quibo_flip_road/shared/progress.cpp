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

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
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
  if (total_ == 0) {
    std::snprintf(
      text, sizeof(text), "%s: %s %u, %.0f messages/s", program_.c_str(), verb_, done, rate);
  } else if (rate > 0.0) {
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
  // A reader never sees half a line: the text goes into a new file of its own beside the named
  // one, which then replaces it in one rename; only a regular file is replaced (the options
  // refuse anything else, and it may have changed since), else the line is given up.
  std::string partial = file_ + ".XXXXXX";
  const int fd = mkstemp(partial.data());
  if (fd < 0) {
    return;
  }
  const std::string line = text + "\n";
  const bool written = write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
  struct stat info {};
  const bool replaceable = lstat(file_.c_str(), &info) != 0 ? errno == ENOENT :
    S_ISREG(info.st_mode);
  if (close(fd) != 0 || !written || !replaceable || rename(partial.c_str(), file_.c_str()) != 0) {
    unlink(partial.c_str());
    enabled_ = replaceable;
  }
}

}  // namespace quibo_demo
