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

// The DDS domains of test and benchmark runs: a block of domains that one process holds alone on
// this machine, apart from the runs of other architectures.
#ifndef TEST_DOMAIN_HPP_
#define TEST_DOMAIN_HPP_

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <string>

namespace quibo_demo
{

/// The test domains of this architecture: the first and how many. The processes of a domain
/// share Fast DDS's shared-memory ports, whose layout differs between architectures, and a port
/// that a killed program left in /dev/shm aborts a program of another architecture that opens
/// it. So each architecture has domains of its own: x86-64 10 to 79, 64-bit Arm (under qemu on
/// a build machine) 80 to 109, 32-bit targets 110 to 209. The documentation's examples, run on
/// the build machine alone, hold theirs in 210 to 230.
struct DomainRange
{
  uint32_t first;
  uint32_t count;
};

constexpr DomainRange architecture_test_domains()
{
#if defined(__aarch64__)
  return {80, 30};
#else
  return sizeof(void *) == 4 ? DomainRange{110, 100} : DomainRange{10, 70};
#endif
}

/// The domains that one process holds: more than the runs that a test starts at once, so that
/// each of those has a domain of its own; Fast DDS finds peers on 127.0.0.1 and over shared
/// memory only among the first participants of a domain.
constexpr uint32_t kTestDomainBlock = 7;

/// Opens the file whose byte ranges stand for the domains, shared by every user; -1 when it
/// cannot. A file that another user made is opened, not created, as a sticky /dev/shm requires.
inline int open_domain_locks()
{
  const char * path = "/dev/shm/quibo_test_domains";
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int fd = open(path, O_RDWR | O_CLOEXEC);
    if (fd >= 0 || errno != ENOENT) {
      return fd;
    }
    const int made = open(path, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (made >= 0) {
      fchmod(made, 0666);
      return made;
    }
  }
  return -1;
}

/// Takes the write lock of the byte range of the domain block that starts at first: at once, or,
/// when wait, once its holder has ended. The lock lasts as long as the process, however it ends.
inline bool lock_domain_block(int fd, uint32_t first, bool wait)
{
  struct flock range = {};
  range.l_type = F_WRLCK;
  range.l_whence = SEEK_SET;
  range.l_start = static_cast<off_t>(first);
  range.l_len = kTestDomainBlock;
  return fcntl(fd, wait ? F_SETLKW : F_SETLK, &range) == 0;
}

/// Removes the files of the shared-memory ports on the domains of a block that no process listens
/// on: a port of another architecture's layout that a killed program left aborts the programs
/// that open it. Fast DDS names a port's files by its number (RTPS gives domain d the 250 ports
/// from 7400 + 250 d), and its listeners hold a file lock on its companion file, <port>_el, or
/// <port>_sl for a domain's multicast port, for as long as they run.
inline void remove_dead_ports(uint32_t first)
{
  for (uint32_t port = 7400 + 250 * first; port < 7400 + 250 * (first + kTestDomainBlock);
    ++port)
  {
    const std::string base = "/dev/shm/fastrtps_port" + std::to_string(port);
    if (access(base.c_str(), F_OK) != 0) {
      continue;
    }
    bool listened = false;
    for (const char * companion : {"_el", "_sl"}) {
      const int fd = open((base + companion).c_str(), O_RDONLY | O_CLOEXEC);
      if (fd >= 0) {
        listened = listened || flock(fd, LOCK_EX | LOCK_NB) != 0;
        close(fd);
      }
    }
    if (!listened) {
      for (const char * suffix : {"", "_el", "_sl"}) {
        unlink((base + suffix).c_str());
      }
      unlink(("/dev/shm/sem.fastrtps_port" + std::to_string(port) + "_mutex").c_str());
    }
  }
}

/// Returns the first domain of a block that this process holds alone: the first free block of
/// the architecture's domains, starting from one chosen by the process id; when every block is
/// held, the chosen one once it is free. Without the lock file, the chosen block unheld. What
/// dead programs left on the block's domains goes.
inline uint32_t claim_domain_block()
{
  constexpr DomainRange range = architecture_test_domains();
  constexpr uint32_t blocks = range.count / kTestDomainBlock;
  const uint32_t chosen = static_cast<uint32_t>(getpid()) % blocks;
  const int fd = open_domain_locks();
  for (uint32_t i = 0; fd >= 0 && i < blocks; ++i) {
    const uint32_t first = range.first + (chosen + i) % blocks * kTestDomainBlock;
    if (lock_domain_block(fd, first, false)) {
      remove_dead_ports(first);
      return first;
    }
  }
  const uint32_t first = range.first + chosen * kTestDomainBlock;
  if (fd >= 0 && lock_domain_block(fd, first, true)) {
    remove_dead_ports(first);
  }
  return first;
}

/// Returns a domain for a test or benchmark run: the next of this process's block, in turn.
inline uint32_t test_domain()
{
  static const uint32_t first = claim_domain_block();
  static std::atomic<uint32_t> next{0};
  return first + next++ % kTestDomainBlock;
}

}  // namespace quibo_demo

#endif  // TEST_DOMAIN_HPP_
