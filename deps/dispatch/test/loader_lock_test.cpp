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

// The dispatch lookup holds no lock of its own across the loader's functions or a getter: a
// library's load-time initialiser (which runs with the loader's lock held) and a getter may look up
// through the dispatch while, or because, a first lookup is on its way. The first lookups of an
// entry are cached, so each case runs in fresh child processes, each ended by a watchdog when it
// hangs.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "dispatch_test_maps.hpp"

namespace
{

// Far longer than a case takes on a busy machine; a hung child is ended by SIGALRM.
constexpr unsigned kWatchdogSeconds = 60;
constexpr int kRuns = 20;

std::atomic<pid_t> main_thread{0};
std::atomic<bool> plugin_loading{false};
std::atomic<bool> main_looking_up{false};

// The state letter of a thread of this process ('R' running, 'S' sleeping, ...), '?' unread.
char thread_state(pid_t thread)
{
  std::ifstream stat("/proc/self/task/" + std::to_string(thread) + "/stat");
  const std::string text{std::istreambuf_iterator<char>(stat), std::istreambuf_iterator<char>()};
  const size_t name_end = text.rfind(')');
  return name_end == std::string::npos || name_end + 2 >= text.size() ? '?' : text[name_end + 2];
}

const rosidl_message_type_support_t * lookup(const char * identifier)
{
  const rosidl_message_type_support_t * dispatch = quibo_dispatch_test::main_handle();
  return dispatch->func(dispatch, identifier);
}

bool is_handle_of(const rosidl_message_type_support_t * handle, const char * identifier)
{
  return handle != nullptr && std::strcmp(handle->typesupport_identifier, identifier) == 0;
}

}  // namespace

// Called by the plugin's initialiser, with the loader's lock held: lets the main thread start its
// first lookup and returns once that thread sleeps, waiting for the loader's lock.
extern "C" __attribute__((visibility("default"))) void quibo_dispatch_test__plugin_loading()
{
  plugin_loading = true;
  while (!main_looking_up) {
    std::this_thread::yield();
  }
  while (thread_state(main_thread) == 'R') {
    std::this_thread::yield();
  }
}

namespace
{

// A thread loads the plugin, whose initialiser looks ts_both up, while the main thread makes its
// first lookup of ts_beside. Both must find their handles.
bool lookup_beside_a_loading_plugin()
{
  main_thread = static_cast<pid_t>(gettid());
  const rosidl_message_type_support_t * plugin_found = nullptr;
  std::thread loader(
    [&plugin_found] {
      void * plugin = dlopen(TEST_PLUGIN, RTLD_NOW | RTLD_LOCAL);
      void * symbol =
      plugin != nullptr ? dlsym(plugin, "quibo_dispatch_test__plugin_found") : nullptr;
      if (symbol != nullptr) {
        const rosidl_message_type_support_t * (*found)();
        std::memcpy(&found, &symbol, sizeof(found));
        plugin_found = found();
      }
    });
  while (!plugin_loading) {
    std::this_thread::yield();
  }
  main_looking_up = true;
  const rosidl_message_type_support_t * found = lookup("ts_beside");
  loader.join();
  return is_handle_of(found, "ts_beside") && is_handle_of(plugin_found, "ts_both");
}

// The getter of ts_nested looks ts_both up through the same dispatch, on the same thread, during
// the first lookup of ts_nested.
bool lookup_whose_getter_looks_up()
{
  return is_handle_of(lookup("ts_nested"), "ts_nested") &&
         is_handle_of(lookup("ts_both"), "ts_both");
}

// Runs the case in a child process under a watchdog; returns how the child ended, empty when it
// passed.
std::string run_in_child(bool (* run)())
{
  const pid_t child = fork();
  if (child == 0) {
    alarm(kWatchdogSeconds);
    // exit, not _exit: a sanitizer's exit-time report and status count.
    std::exit(run() ? EXIT_SUCCESS : EXIT_FAILURE);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) {
    return "could not run a child";
  }
  if (WIFSIGNALED(status)) {
    return WTERMSIG(status) == SIGALRM ? "hung: the watchdog ended it" :
           std::string("ended by signal ") + strsignal(WTERMSIG(status));
  }
  return WEXITSTATUS(status) == EXIT_SUCCESS ? "" :
         "found a wrong handle or none (status " + std::to_string(WEXITSTATUS(status)) + ")";
}

TEST(DispatchLoaderLock, LookupsFromInitialisersAndGettersNeverHang)
{
  const struct
  {
    const char * name;
    bool (* run)();
  } cases[] = {
    {"a first lookup beside a plugin that looks up while it loads",
      lookup_beside_a_loading_plugin},
    {"a first lookup whose getter looks up through the same dispatch",
      lookup_whose_getter_looks_up},
  };
  for (const auto & test_case : cases) {
    for (int run = 0; run < kRuns; ++run) {
      const std::string failure = run_in_child(test_case.run);
      ASSERT_EQ(failure, "") << test_case.name << ", run " << run;
    }
  }
}

}  // namespace
