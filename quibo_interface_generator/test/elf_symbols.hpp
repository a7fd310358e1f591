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

// Reads the symbol tables of built ELF files, so that tests can check what the loader sees: the
// functions a library exports, and the names and storage of the records it holds.
#ifndef ELF_SYMBOLS_HPP_
#define ELF_SYMBOLS_HPP_

#include <cxxabi.h>
#include <dlfcn.h>
#include <elf.h>
#include <link.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace quibo_test
{

/// A symbol that an ELF file defines: kind, binding, visibility, value and its section's name.
struct ElfSymbol
{
  int type;
  int bind;
  int visibility;
  uint64_t value;
  std::string section;
};

/// The demangled form of a C++ symbol name; any other name as it is.
inline std::string demangled(const char * name)
{
  if (std::strncmp(name, "_Z", 2) != 0) {
    return name;
  }
  int status = 0;
  char * text = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  const std::string result = status == 0 && text != nullptr ? text : name;
  std::free(text);
  return result;
}

/// The symbols that the 64-bit ELF file at path defines in its tables of the given type
/// (SHT_DYNSYM or SHT_SYMTAB), by demangled name; empty when the file cannot be read as one.
inline std::map<std::string, ElfSymbol> defined_symbols(
  const std::string & path, uint32_t table_type)
{
  std::ifstream file(path, std::ios::binary);
  const std::vector<char> image{std::istreambuf_iterator<char>(file), {}};
  std::map<std::string, ElfSymbol> symbols;
  // Copies a record from the image at offset; false when it would read past the end.
  auto read = [&image](size_t offset, auto & record) {
      if (offset > image.size() || image.size() - offset < sizeof(record)) {
        return false;
      }
      std::memcpy(&record, image.data() + offset, sizeof(record));
      return true;
    };
  // The text at offset within a string table section; "" when it lies outside.
  auto text = [&image](const Elf64_Shdr & table, size_t offset) {
      if (table.sh_offset > image.size() || image.size() - table.sh_offset < table.sh_size ||
        offset >= table.sh_size)
      {
        return std::string();
      }
      const char * start = image.data() + table.sh_offset + offset;
      return std::string(start, strnlen(start, table.sh_size - offset));
    };
  Elf64_Ehdr header;
  Elf64_Shdr section_names;
  if (!read(0, header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
    !read(header.e_shoff + header.e_shstrndx * header.e_shentsize, section_names))
  {
    return symbols;
  }
  for (size_t index = 0; index < header.e_shnum; ++index) {
    Elf64_Shdr table;
    Elf64_Shdr names;
    if (!read(header.e_shoff + index * header.e_shentsize, table) || table.sh_type != table_type ||
      !read(header.e_shoff + table.sh_link * header.e_shentsize, names))
    {
      continue;
    }
    const size_t count = table.sh_size / sizeof(Elf64_Sym);
    for (size_t entry = 0; entry < count; ++entry) {
      Elf64_Sym symbol;
      Elf64_Shdr section;
      if (!read(table.sh_offset + entry * sizeof(Elf64_Sym), symbol) ||
        symbol.st_shndx == SHN_UNDEF || symbol.st_shndx >= header.e_shnum ||
        !read(header.e_shoff + symbol.st_shndx * header.e_shentsize, section))
      {
        continue;
      }
      const std::string name = text(names, symbol.st_name);
      if (!name.empty()) {
        symbols[demangled(name.c_str())] = {
          ELF64_ST_TYPE(symbol.st_info), ELF64_ST_BIND(symbol.st_info),
          ELF64_ST_VISIBILITY(symbol.st_other), symbol.st_value,
          text(section_names, section.sh_name)};
      }
    }
  }
  return symbols;
}

/// A data object of a loaded library: where the process holds it, and its symbol.
struct LoadedObject
{
  const void * address;
  ElfSymbol symbol;
};

/// The data object of that demangled name, file-local ones included, in the loaded library of that
/// file name; a null address when the library is not loaded or its file has no such object. It
/// loads nothing and calls no function of the library.
inline LoadedObject loaded_object(const char * library_file_name, const std::string & name)
{
  void * library = dlopen(library_file_name, RTLD_LAZY | RTLD_NOLOAD);
  if (library == nullptr) {
    return {nullptr, {}};
  }
  link_map * loaded = nullptr;
  const bool found = dlinfo(library, RTLD_DI_LINKMAP, &loaded) == 0 && loaded != nullptr;
  const std::string path = found ? loaded->l_name : "";
  const uintptr_t base = found ? loaded->l_addr : 0;
  dlclose(library);
  const std::map<std::string, ElfSymbol> symbols = defined_symbols(path, SHT_SYMTAB);
  const auto symbol = symbols.find(name);
  if (symbol == symbols.end() || symbol->second.type != STT_OBJECT) {
    return {nullptr, {}};
  }
  return {reinterpret_cast<const void *>(base + symbol->second.value), symbol->second};
}

/// Whether the symbol lies in a section that is read-only once the library is loaded and
/// relocated: constant data, with or without relocations.
inline bool read_only_after_load(const ElfSymbol & symbol)
{
  return symbol.section.rfind(".rodata", 0) == 0 || symbol.section.rfind(".data.rel.ro", 0) == 0;
}

}  // namespace quibo_test

#endif  // ELF_SYMBOLS_HPP_
