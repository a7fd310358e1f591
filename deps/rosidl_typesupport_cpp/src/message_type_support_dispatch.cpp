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

// The lookup of dispatch handles: finds, loads once and caches the type support named by a map
// entry.
#include "rosidl_typesupport_cpp/message_type_support_dispatch.hpp"

#include <dlfcn.h>
#include <limits.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "rcutils/error_handling.h"
#include "rosidl_typesupport_c/type_support_map.h"
#include "rosidl_typesupport_cpp/identifier.hpp"

namespace
{

using handle_getter_t = const rosidl_message_type_support_t * (*)();

const rosidl_message_type_support_t * load_entry(const type_support_map_t * map, size_t index);
void * open_library(const type_support_map_t * map, const char * file_name);
void set_error(const char * format, ...) __attribute__((format(printf, 1, 2)));

// Serialises first lookups, so that each entry's library is loaded and resolved once. A cached
// lookup never takes it.
std::mutex first_lookup_mutex;

// ---- Error reporting ------------------------------------------------------------------------

// Replaces this thread's rcutils error message; resetting first keeps rcutils from printing the
// message it overwrites.
void set_error(const char * format, ...)
{
  char message[RCUTILS_ERROR_MESSAGE_MAX_LENGTH];
  va_list args;
  va_start(args, format);
  std::vsnprintf(message, sizeof(message), format, args);
  va_end(args);
  rcutils_reset_error();
  RCUTILS_SET_ERROR_MSG(message);
}

// ---- Loading ----------------------------------------------------------------------------------

// Opens the library file_name: first in the folder of the library that holds the map, then through
// the loader's search path. Returns null with an error message naming the file when neither works.
void * open_library(const type_support_map_t * map, const char * file_name)
{
  Dl_info info;
  if (dladdr(map, &info) != 0 && info.dli_fname != nullptr) {
    const char * slash = std::strrchr(info.dli_fname, '/');
    if (slash != nullptr) {
      char path[PATH_MAX];
      const int folder_length = static_cast<int>(slash - info.dli_fname);
      const int length =
        std::snprintf(path, sizeof(path), "%.*s/%s", folder_length, info.dli_fname, file_name);
      if (length > 0 && static_cast<size_t>(length) < sizeof(path)) {
        void * library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
        if (library != nullptr) {
          return library;
        }
      }
    }
  }
  void * library = dlopen(file_name, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char * reason = dlerror();
    set_error(
      "type support library '%s' not found beside the dispatch map nor on the loader's search "
      "path: %s", file_name, reason != nullptr ? reason : "unknown reason");
  }
  return library;
}

// Loads the library of map entry index, resolves and calls its getter and caches the handle in the
// entry's data slot. Runs under first_lookup_mutex. Returns null with an error message on failure,
// leaving the slot empty so that a later lookup tries again.
const rosidl_message_type_support_t * load_entry(const type_support_map_t * map, size_t index)
{
  void ** slot = &map->data[index];
  void * cached = __atomic_load_n(slot, __ATOMIC_ACQUIRE);
  if (cached != nullptr) {
    return static_cast<const rosidl_message_type_support_t *>(cached);
  }

  const char * identifier = map->typesupport_identifier[index];
  char file_name[NAME_MAX + 1];
  const int length =
    std::snprintf(file_name, sizeof(file_name), "lib%s__%s.so", map->package_name, identifier);
  if (length < 0 || static_cast<size_t>(length) >= sizeof(file_name)) {
    set_error(
      "type support library name of package '%s' and identifier '%s' is too long",
      map->package_name, identifier);
    return nullptr;
  }

  void * library = open_library(map, file_name);
  if (library == nullptr) {
    return nullptr;
  }
  const char * symbol_name = map->symbol_name[index];
  void * symbol = dlsym(library, symbol_name);
  if (symbol == nullptr) {
    set_error("symbol '%s' not found in type support library '%s'", symbol_name, file_name);
    dlclose(library);
    return nullptr;
  }
  handle_getter_t getter;
  static_assert(sizeof(getter) == sizeof(symbol), "function and object pointers differ in size");
  std::memcpy(&getter, &symbol, sizeof(getter));
  const rosidl_message_type_support_t * found = getter();
  if (found == nullptr) {
    set_error("getter '%s' of type support library '%s' returned null", symbol_name, file_name);
    dlclose(library);
    return nullptr;
  }
  // The library stays loaded for the life of the process: the cached handle lives in it.
  __atomic_store_n(slot, const_cast<rosidl_message_type_support_t *>(found), __ATOMIC_RELEASE);
  return found;
}

}  // namespace

namespace rosidl_typesupport_cpp
{

// Returns the handle itself when it has the identifier asked for; otherwise looks the identifier
// up in the map of a dispatch handle and returns the handle of that entry's type support.
const rosidl_message_type_support_t * get_message_typesupport_handle_function(
  const rosidl_message_type_support_t * handle, const char * identifier)
{
  if (handle == nullptr) {
    set_error("type support handle is null");
    return nullptr;
  }
  if (identifier == nullptr) {
    set_error("type support identifier is null");
    return nullptr;
  }
  if (handle->typesupport_identifier == nullptr) {
    set_error("type support handle has a null identifier");
    return nullptr;
  }
  if (std::strcmp(handle->typesupport_identifier, identifier) == 0) {
    return handle;
  }
  if (handle->typesupport_identifier != typesupport_identifier) {
    set_error(
      "type support handle of '%s' is not a '%s' dispatch handle, so it has no '%s'",
      handle->typesupport_identifier, typesupport_identifier, identifier);
    return nullptr;
  }
  const type_support_map_t * map = static_cast<const type_support_map_t *>(handle->data);
  if (map == nullptr) {
    set_error("dispatch handle has no type support map");
    return nullptr;
  }

  for (size_t index = 0; index < map->size; ++index) {
    if (std::strcmp(map->typesupport_identifier[index], identifier) != 0) {
      continue;
    }
    void * cached = __atomic_load_n(&map->data[index], __ATOMIC_ACQUIRE);
    if (cached != nullptr) {
      return static_cast<const rosidl_message_type_support_t *>(cached);
    }
    std::lock_guard<std::mutex> lock(first_lookup_mutex);
    return load_entry(map, index);
  }
  set_error(
    "no type support '%s' in the dispatch map of package '%s'", identifier, map->package_name);
  return nullptr;
}

}  // namespace rosidl_typesupport_cpp
