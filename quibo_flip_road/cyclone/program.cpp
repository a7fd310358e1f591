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

// Start-up of the demo's Cyclone DDS programs.
#include "program.hpp"

#include <dlfcn.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

namespace quibo_demo::cyclone
{

namespace
{

// Returns the path of the shared library that holds the address, or the fallback.
std::string file_of(const void * address, const std::string & fallback)
{
  Dl_info info{};
  if (dladdr(address, &info) == 0 || info.dli_fname == nullptr) {
    return fallback;
  }
  char resolved[PATH_MAX];
  return realpath(info.dli_fname, resolved) != nullptr ? resolved : info.dli_fname;
}

// Each package that the demo was built for, with the folder of its C introspection library: where
// the build found it, and where the installed programs find it, relative to their own folder (or
// absolute, when it lies outside the install).
struct InstalledPackage
{
  const char * package;
  const char * build_folder;
  const char * installed_folder;
};
constexpr InstalledPackage kInstalled[] = {QUIBO_DEMO_INTROSPECTION_FOLDERS};

// Returns the folder of the running program with every link resolved, or an empty text.
std::string own_folder()
{
  char resolved[PATH_MAX];
  if (realpath("/proc/self/exe", resolved) == nullptr) {
    return "";
  }
  const std::string path = resolved;
  return path.substr(0, path.rfind('/'));
}

// True when the folder is the build tree or lies below it.
bool in_build_tree(const std::string & folder)
{
  const std::string tree = QUIBO_DEMO_BUILD_TREE;
  return folder.compare(0, tree.size(), tree) == 0 &&
         (folder.size() == tree.size() || folder[tree.size()] == '/');
}

}  // namespace

std::string introspection_folder(const std::string & package)
{
  for (const InstalledPackage & installed : kInstalled) {
    if (package != installed.package) {
      continue;
    }
    const std::string folder = own_folder();
    if (in_build_tree(folder)) {
      return installed.build_folder;
    }
    if (installed.installed_folder[0] == '/') {
      return installed.installed_folder;
    }
    return folder.empty() ? "" : folder + "/" + installed.installed_folder;
  }
  return "";
}

int start(
  const Program & program, int argc, char ** argv, Options & options,
  IntrospectionLibrary & library, IntrospectedType & type)
{
  // Only a known name: the name becomes part of a file path and a symbol name.
  std::vector<std::string> packages;
  for (const InstalledPackage & installed : kInstalled) {
    packages.emplace_back(installed.package);
  }
  const int code = parse_command_line(program, argc, argv, packages, options);
  if (code >= 0) {
    return code;
  }
  const std::string folder = introspection_folder(options.package);
  if (folder.empty()) {
    return fail(program.name, "cannot find the folder of the running program (/proc/self/exe)");
  }
  std::string error;
  if (!load_introspection(folder, options.package, kMessage, library, error) ||
    !type.build(*library.members, error))
  {
    return fail(program.name, error);
  }
  return -1;
}

std::string type_route(const IntrospectionLibrary & library, const IntrospectedType & type)
{
  const dds_topic_descriptor_t & descriptor = *type.descriptor();
  return "C introspection (" + file_of(library.members, library.path) + ", loaded from the " +
         "install, " + library.getter + ") -> Cyclone DDS topic descriptor " +
         descriptor.m_typename + " (size " + std::to_string(descriptor.m_size) + ", " +
         std::to_string(descriptor.m_nops) + " ops computed from " +
         std::to_string(library.members->member_count_) + " member" +
         (library.members->member_count_ == 1 ? "" : "s") + ")";
}

}  // namespace quibo_demo::cyclone
