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

// Tests of the dispatch lookup on the test's own maps and type support libraries.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "dispatch_test_maps.hpp"
#include "dispatch_under_test.hpp"
#include "rcutils/error_handling.h"

namespace
{

using quibo_dispatch_test::dispatch_identifier;
using quibo_dispatch_test::dispatch_lookup;
using quibo_dispatch_test::map_of;

// Looks the identifier up as a middleware does: through the handle's own lookup function.
const rosidl_message_type_support_t * lookup(
  const rosidl_message_type_support_t * handle, const char * identifier)
{
  return handle->func(handle, identifier);
}

// Index of the map entry with this identifier.
size_t entry_index(const type_support_map_t * map, const std::string & identifier)
{
  for (size_t index = 0; index < map->size; ++index) {
    if (identifier == map->typesupport_identifier[index]) {
      return index;
    }
  }
  ADD_FAILURE() << "no test entry " << identifier;
  return 0;
}

// How often the getter of the loaded test library "libquibo_dispatch_test__<name>.so" has run.
unsigned getter_calls(const std::string & name)
{
  const std::string file = "libquibo_dispatch_test__" + name + ".so";
  void * library = dlopen(file.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (library == nullptr) {
    ADD_FAILURE() << file << " is not loaded";
    return 0;
  }
  void * symbol = dlsym(library, (name + "__getter_calls").c_str());
  unsigned calls = 0;
  if (symbol != nullptr) {
    unsigned (* count)();
    std::memcpy(&count, &symbol, sizeof(count));
    calls = count();
  }
  dlclose(library);
  return calls;
}

// The text of the location that a test library records in its handle's data.
std::string location_of(const rosidl_message_type_support_t * handle)
{
  return static_cast<const char *>(handle->data);
}

TEST(DispatchLookup, FindsLoadsOnceAndCachesEachEntry)
{
  struct Case
  {
    const char * identifier;
    const char * location;  // which copy of the library must have been loaded
  };
  const Case cases[] = {
    {"ts_beside", "beside"},  // only in the folder of the map's library
    {"ts_on_path", "on_path"},  // only on the loader's search path
    {"ts_both", "beside"},  // in both: the map's folder comes first
  };
  const rosidl_message_type_support_t * dispatch = quibo_dispatch_test::main_handle();
  const type_support_map_t * map = map_of(dispatch);
  for (const Case & c : cases) {
    SCOPED_TRACE(c.identifier);
    const size_t index = entry_index(map, c.identifier);
    EXPECT_EQ(map->data[index], nullptr);

    const rosidl_message_type_support_t * found = lookup(dispatch, c.identifier);
    ASSERT_NE(found, nullptr) << rcutils_get_error_string().str;
    EXPECT_STREQ(found->typesupport_identifier, c.identifier);
    EXPECT_EQ(location_of(found), c.location);
    EXPECT_NE(map->data[index], nullptr);

    EXPECT_EQ(lookup(dispatch, c.identifier), found);
    EXPECT_EQ(getter_calls(c.identifier), 1u);
  }
}

TEST(DispatchLookup, ReturnsAHandleThatHasTheIdentifierAskedFor)
{
  // Equal texts at other addresses: the match is by text.
  const std::string dispatch_id = dispatch_identifier();
  const std::string foreign_id = "foreign";
  const rosidl_message_type_support_t foreign = {"foreign", nullptr, nullptr};
  const rosidl_message_type_support_t * dispatch = quibo_dispatch_test::main_handle();

  EXPECT_EQ(lookup(dispatch, dispatch_id.c_str()), dispatch);
  EXPECT_EQ(dispatch_lookup(&foreign, foreign_id.c_str()), &foreign);
}

TEST(DispatchLookup, FailsWithNullAndAMessageNamingWhatIsMissing)
{
  // The data of a handle that is not a dispatch handle must never be read as a map.
  const rosidl_message_type_support_t foreign = {
    "foreign", reinterpret_cast<const void *>(uintptr_t{1}), nullptr};
  const rosidl_message_type_support_t no_identifier = {nullptr, nullptr, nullptr};
  // Only the dispatch's own identifier pointer marks a dispatch handle, not an equal text.
  const std::string dispatch_text = dispatch_identifier();
  const rosidl_message_type_support_t lookalike = {
    dispatch_text.c_str(), reinterpret_cast<const void *>(uintptr_t{1}), nullptr};
  const rosidl_message_type_support_t no_map = {dispatch_identifier(), nullptr, nullptr};
  const std::string not_dispatch = "is not a '" + dispatch_text + "' dispatch handle";
  const std::string near_miss = dispatch_text + "_";
  const rosidl_message_type_support_t * dispatch = quibo_dispatch_test::main_handle();
  const rosidl_message_type_support_t * bad_symbol = quibo_dispatch_test::bad_symbol_handle();
  struct Case
  {
    const rosidl_message_type_support_t * handle;
    const char * identifier;
    std::string message;  // part of the error message
  };
  const Case cases[] = {
    {nullptr, "ts_beside", "handle is null"},
    {dispatch, nullptr, "identifier is null"},
    {&no_identifier, "ts_beside", "null identifier"},
    {&foreign, "ts_beside", "'foreign' " + not_dispatch},
    {&lookalike, "ts_beside", not_dispatch},
    {&no_map, "ts_beside", "no type support map"},
    {dispatch, "ts_unknown", "no type support 'ts_unknown'"},
    {dispatch, near_miss.c_str(), "no type support '" + near_miss + "'"},
    {dispatch, "ts_missing", "'libquibo_dispatch_test__ts_missing.so' not found"},
    {bad_symbol, "ts_beside", "'ts_beside__no_such_getter' not found"},
    {dispatch, "ts_null", "'ts_null__get_handle' of type support library"},
  };
  // Each case runs twice, over the error message left by the one before: rcutils must not
  // report the overwritten message on the standard streams.
  for (int round = 0; round < 2; ++round) {
    for (const Case & c : cases) {
      SCOPED_TRACE(c.message);
      testing::internal::CaptureStdout();
      testing::internal::CaptureStderr();
      const rosidl_message_type_support_t * found = dispatch_lookup(c.handle, c.identifier);
      const std::string printed = testing::internal::GetCapturedStdout() +
        testing::internal::GetCapturedStderr();
      EXPECT_EQ(found, nullptr);
      ASSERT_TRUE(rcutils_error_is_set());
      EXPECT_NE(std::string(rcutils_get_error_string().str).find(c.message), std::string::npos)
        << rcutils_get_error_string().str;
      EXPECT_EQ(printed, "");
    }
  }
  const type_support_map_t * map = map_of(dispatch);
  EXPECT_EQ(map->data[entry_index(map, "ts_missing")], nullptr);
  EXPECT_EQ(map->data[entry_index(map, "ts_null")], nullptr);
  EXPECT_EQ(map_of(bad_symbol)->data[0], nullptr);
  rcutils_reset_error();
}

TEST(DispatchLookup, AFailedLookupDoesNotHideALaterSuccess)
{
  namespace fs = std::filesystem;
  const fs::path beside = fs::path(TEST_MAPS_DIR) / fs::path(TEST_LATE_LIBRARY).filename();
  fs::remove(beside);
  const rosidl_message_type_support_t * dispatch = quibo_dispatch_test::main_handle();

  EXPECT_EQ(lookup(dispatch, "ts_late"), nullptr);
  fs::copy_file(TEST_LATE_LIBRARY, beside);
  const rosidl_message_type_support_t * found = lookup(dispatch, "ts_late");
  fs::remove(beside);
  ASSERT_NE(found, nullptr) << rcutils_get_error_string().str;
  EXPECT_STREQ(found->typesupport_identifier, "ts_late");
}

// Racing threads may each load the library and call its getter (no lock is held across them),
// but they all get the one handle that was published first.
TEST(DispatchLookup, ThreadsRacingOnAFirstLookupAgreeOnOneHandle)
{
  constexpr size_t kThreads = 16;
  const rosidl_message_type_support_t * dispatch = quibo_dispatch_test::main_handle();
  std::vector<const rosidl_message_type_support_t *> found(kThreads, nullptr);
  std::atomic<size_t> waiting{kThreads};
  std::vector<std::thread> threads;
  for (size_t i = 0; i < kThreads; ++i) {
    threads.emplace_back(
      [&, i] {
        waiting.fetch_sub(1);
        while (waiting.load() != 0) {
          std::this_thread::yield();
        }
        found[i] = lookup(dispatch, "ts_race");
      });
  }
  for (std::thread & thread : threads) {
    thread.join();
  }
  ASSERT_NE(found[0], nullptr);
  EXPECT_STREQ(found[0]->typesupport_identifier, "ts_race");
  for (const rosidl_message_type_support_t * handle : found) {
    EXPECT_EQ(handle, found[0]);
  }
  EXPECT_GE(getter_calls("ts_race"), 1u);
  EXPECT_LE(getter_calls("ts_race"), kThreads);
}

}  // namespace
