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

// Test that the dispatch loads a type support from the folder of the file that the map's library
// was really loaded from, whatever name the loader keeps for it: a relative name after the working
// directory has changed (MAPS_LIBRARY_NAME, directly or through a relative search path), or an
// absolute name through a symlinked folder re-pointed since the load (SYMLINKED_FOLDER). A
// library planted under the same name where that name now leads must not be loaded.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "dispatch_test_maps.hpp"
#include "rcutils/error_handling.h"

namespace
{

namespace fs = std::filesystem;
using handle_getter_t = const rosidl_message_type_support_t * (*)();

// Opens the map library under the name and returns its main dispatch handle; null after a
// failure.
const rosidl_message_type_support_t * load_main_handle(const std::string & name)
{
  void * library = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    ADD_FAILURE() << dlerror();
    return nullptr;
  }
  void * symbol = dlsym(library, "quibo_dispatch_test__main_handle");
  if (symbol == nullptr) {
    ADD_FAILURE() << dlerror();
    return nullptr;
  }
  handle_getter_t getter;
  std::memcpy(&getter, &symbol, sizeof(getter));
  return getter();
}

// The name that the loader keeps for the library holding the address.
std::string loaded_name_of(const void * address)
{
  Dl_info info{};
  return dladdr(address, &info) != 0 && info.dli_fname != nullptr ? info.dli_fname : "";
}

TEST(DispatchLookup, LoadsBesideTheFileOfTheMapLibraryNotWhereItsNameNowLeads)
{
  ASSERT_EQ(chdir(TEST_DIR), 0);
#ifdef SYMLINKED_FOLDER
  // TEST_DIR/SYMLINKED_FOLDER leads to beside at the load, to decoy/beside at the lookup.
  const fs::path link = fs::path(TEST_DIR) / SYMLINKED_FOLDER;
  fs::remove(link);
  fs::create_directory_symlink("beside", link);
  const std::string name = link.string() + "/libquibo_dispatch_test__maps.so";
  const rosidl_message_type_support_t * dispatch = load_main_handle(name);
  fs::remove(link);
  fs::create_directory_symlink("decoy/beside", link);
#else
  const std::string name = MAPS_LIBRARY_NAME;
  const rosidl_message_type_support_t * dispatch = load_main_handle(name);
  // decoy/beside is where the relative name leads from the new working directory.
  ASSERT_EQ(chdir("decoy"), 0);
#endif
  ASSERT_NE(dispatch, nullptr);
  const type_support_map_t * map = quibo_dispatch_test::map_of(dispatch);
  // The case only shows the fault when the loader keeps the name it was given.
  const std::string kept = loaded_name_of(map);
  const rosidl_message_type_support_t * found = dispatch->func(dispatch, "ts_beside");
  ASSERT_EQ(chdir(TEST_DIR), 0);
#ifdef SYMLINKED_FOLDER
  fs::remove(link);
  EXPECT_EQ(kept, name);
#else
  EXPECT_EQ(kept, "beside/libquibo_dispatch_test__maps.so");
#endif

  // decoy/beside/libquibo_dispatch_test__ts_beside.so is a planted ts_beside.
  ASSERT_NE(found, nullptr) << rcutils_get_error_string().str;
  EXPECT_STREQ(static_cast<const char *>(found->data), "beside");
  const char decoy[] = TEST_DIR "/decoy/beside/libquibo_dispatch_test__ts_beside.so";
  EXPECT_EQ(dlopen(decoy, RTLD_LAZY | RTLD_NOLOAD), nullptr);
}

}  // namespace
