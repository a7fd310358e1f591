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

// The lookup of dispatch handles, compiled into the C and the C++ dispatch library alike: finds,
// loads once and caches the type support named by a map entry.
#include "type_support_lookup.hpp"

#include <dlfcn.h>
#include <limits.h>

#include <cinttypes>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "rcutils/error_handling.h"
#include "rosidl_typesupport_c/type_support_map.h"

namespace
{

using handle_getter_t = const rosidl_message_type_support_t * (*)();

const rosidl_message_type_support_t * load_entry(const type_support_map_t * map, size_t index);
void * open_library(const type_support_map_t * map, const char * file_name);
bool map_library_folder(const type_support_map_t * map, char (& folder)[PATH_MAX]);
bool mapped_file_folder(uintptr_t address, char (& folder)[PATH_MAX]);
const char * mapped_file_at(char * line, uintptr_t address);
bool is_plain_file_path(const char * path);
bool copy_folder(const char * path, char (& folder)[PATH_MAX]);
const rosidl_message_type_support_t * publish(
  void ** slot, const rosidl_message_type_support_t * found);
void set_error(const char * format, ...) __attribute__((format(printf, 1, 2)));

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
  char folder[PATH_MAX];
  if (map_library_folder(map, folder)) {
    char path[PATH_MAX];
    const int length = std::snprintf(path, sizeof(path), "%s/%s", folder, file_name);
    if (length > 0 && static_cast<size_t>(length) < sizeof(path)) {
      void * library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
      if (library != nullptr) {
        return library;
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

// Loads the library of map entry index, resolves and calls its getter and publishes the handle in
// the entry's data slot. Holds no lock: dladdr, dlopen and the getter take the loader's lock, and a
// lock of ours held across them could meet a thread that holds the loader's lock (in a library's
// load-time initialiser) and asks the dispatch for a type support, or a getter that does so itself.
// Threads that race on a first lookup may each load the library, which the loader only counts.
// Returns null with an error message on failure, leaving the slot empty so that a later lookup
// tries again.
const rosidl_message_type_support_t * load_entry(const type_support_map_t * map, size_t index)
{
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
  return publish(&map->data[index], found);
}

// Stores the handle into the empty slot, in one compare-and-swap, and returns it; when another
// thread has published one first, returns that one, so that every lookup of the entry agrees.
const rosidl_message_type_support_t * publish(
  void ** slot, const rosidl_message_type_support_t * found)
{
  void * published = nullptr;
  void * handle = const_cast<rosidl_message_type_support_t *>(found);
  if (__atomic_compare_exchange_n(
      slot, &published, handle, false, __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE))
  {
    return found;
  }
  return static_cast<const rosidl_message_type_support_t *>(published);
}

// ---- The folder of the map's library --------------------------------------------------------

// Finds the folder that the library holding the map was loaded from; false when it has none (the
// map lies in the main program). The folder is taken from the kernel's record of the mapped file,
// whatever name the loader keeps: a relative name (a relative dlopen name or search path) would be
// read against the working directory of now, and an absolute one may pass through a symlink that
// has been re-pointed since the load; either could lead to a library planted elsewhere.
bool map_library_folder(const type_support_map_t * map, char (& folder)[PATH_MAX])
{
  Dl_info info;
  if (dladdr(map, &info) == 0 || info.dli_fname == nullptr ||
    std::strchr(info.dli_fname, '/') == nullptr)
  {
    return false;
  }
  // The start of the library's image maps the beginning of its file.
  return mapped_file_folder(reinterpret_cast<uintptr_t>(info.dli_fbase), folder);
}

// Finds, in /proc/self/maps, the file mapped at the address and copies its folder: an absolute path
// that does not depend on the working directory. False when the list cannot be read or does not
// name the file plainly (see is_plain_file_path).
bool mapped_file_folder(uintptr_t address, char (& folder)[PATH_MAX])
{
  std::FILE * maps = std::fopen("/proc/self/maps", "re");
  if (maps == nullptr) {
    return false;
  }
  char * line = nullptr;
  size_t capacity = 0;
  const char * path = nullptr;
  while (path == nullptr && getline(&line, &capacity, maps) != -1) {
    path = mapped_file_at(line, address);
  }
  const bool found = path != nullptr && is_plain_file_path(path) && copy_folder(path, folder);
  std::free(line);
  std::fclose(maps);
  return found;
}

// Returns the file name of a line of /proc/self/maps ("start-end perms offset device inode name"),
// cut at its end of line, when the line's range holds the address; null otherwise.
const char * mapped_file_at(char * line, uintptr_t address)
{
  uintptr_t start = 0;
  uintptr_t end = 0;
  int name_offset = -1;
  if (std::sscanf(
      line, "%" SCNxPTR "-%" SCNxPTR " %*s %*s %*s %*s %n", &start, &end,
      &name_offset) != 2 || name_offset < 0 || address < start || address >= end)
  {
    return nullptr;
  }
  char * name = line + name_offset;
  name[std::strcspn(name, "\n")] = '\0';
  return name;
}

// Tells whether a file name from /proc/self/maps is the file's absolute path as it is: the kernel
// writes a newline in a name as a backslash escape and marks a removed file with " (deleted)",
// and a name with either cannot be told apart from another file's.
bool is_plain_file_path(const char * path)
{
  static const char deleted[] = " (deleted)";
  const size_t length = std::strlen(path);
  const size_t deleted_length = sizeof(deleted) - 1;
  return path[0] == '/' && std::strchr(path, '\\') == nullptr &&
         (length < deleted_length || std::strcmp(path + length - deleted_length, deleted) != 0);
}

// Copies everything before the last slash of path into folder; false when path has no slash or
// the folder does not fit.
bool copy_folder(const char * path, char (& folder)[PATH_MAX])
{
  const char * slash = std::strrchr(path, '/');
  if (slash == nullptr || static_cast<size_t>(slash - path) >= sizeof(folder)) {
    return false;
  }
  const size_t length = static_cast<size_t>(slash - path);
  std::memcpy(folder, path, length);
  folder[length] = '\0';
  return true;
}

}  // namespace

namespace quibo_dispatch
{

const rosidl_message_type_support_t * lookup(
  const rosidl_message_type_support_t * handle, const char * identifier,
  const char * dispatch_identifier)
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
  if (handle->typesupport_identifier != dispatch_identifier) {
    set_error(
      "type support handle of '%s' is not a '%s' dispatch handle, so it has no '%s'",
      handle->typesupport_identifier, dispatch_identifier, identifier);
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
    return load_entry(map, index);
  }
  set_error(
    "no type support '%s' in the dispatch map of package '%s'", identifier, map->package_name);
  return nullptr;
}

}  // namespace quibo_dispatch
