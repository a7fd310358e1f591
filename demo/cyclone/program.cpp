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

}  // namespace

int start(
  const char * program, const char * purpose, int argc, char ** argv, Options & options,
  IntrospectionLibrary & library, IntrospectedType & type)
{
  const int code = parse_command_line(program, purpose, argc, argv, options);
  if (code >= 0) {
    return code;
  }
  if (options.transport != Transport::udp) {
    return fail(program, "Cyclone DDS meets Fast DDS over UDP only: use --transport udp", 2);
  }
  // The Cyclone DDS road is one publisher and one subscriber on this host.
  if (!options.peers.empty()) {
    return fail(
      program, "--peer is not offered over Cyclone DDS, which talks on 127.0.0.1 only", 2);
  }
  if (options.subscribers > 1) {
    return fail(
      program, "--subscribers is not offered over Cyclone DDS beyond 1: one subscriber only", 2);
  }
  std::string error;
  if (!load_introspection(options.package, kMessage, library, error) ||
    !type.build(*library.members, error))
  {
    return fail(program, error);
  }
  return -1;
}

std::string type_route(const IntrospectionLibrary & library, const IntrospectedType & type)
{
  const dds_topic_descriptor_t & descriptor = *type.descriptor();
  return "C introspection (" + file_of(library.members, library.file_name) + ", loaded by " +
         "file name, " + library.getter + ") -> Cyclone DDS topic descriptor " +
         descriptor.m_typename + " (size " + std::to_string(descriptor.m_size) + ", " +
         std::to_string(descriptor.m_nops) + " ops computed from " +
         std::to_string(library.members->member_count_) + " member" +
         (library.members->member_count_ == 1 ? "" : "s") + ")";
}

}  // namespace quibo_demo::cyclone
