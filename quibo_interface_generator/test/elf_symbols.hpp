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

/// The symbols that an ELF file defines in one kind of table, by demangled name, or why it could
/// not be read.
struct ElfSymbols
{
  std::map<std::string, ElfSymbol> symbols;
  std::string error;  ///< Empty when the file was read.
};

/// The record types and symbol-info accessors of one ELF class.
struct Elf32
{
  using Header = Elf32_Ehdr;
  using Section = Elf32_Shdr;
  using Symbol = Elf32_Sym;
  static int type(unsigned char info) {return ELF32_ST_TYPE(info);}
  static int bind(unsigned char info) {return ELF32_ST_BIND(info);}
  static int visibility(unsigned char other) {return ELF32_ST_VISIBILITY(other);}
};

struct Elf64
{
  using Header = Elf64_Ehdr;
  using Section = Elf64_Shdr;
  using Symbol = Elf64_Sym;
  static int type(unsigned char info) {return ELF64_ST_TYPE(info);}
  static int bind(unsigned char info) {return ELF64_ST_BIND(info);}
  static int visibility(unsigned char other) {return ELF64_ST_VISIBILITY(other);}
};

/// The symbols of the given table type in an ELF image of the class Elf, whose identification
/// has been checked; records that lie outside the image are skipped.
template<class Elf>
std::map<std::string, ElfSymbol> image_symbols(const std::vector<char> & image, uint32_t table_type)
{
  using Section = typename Elf::Section;
  using Symbol = typename Elf::Symbol;
  std::map<std::string, ElfSymbol> symbols;
  // Copies a record from the image at offset; false when it would read past the end.
  auto read = [&image](uint64_t offset, auto & record) {
      if (offset > image.size() || image.size() - offset < sizeof(record)) {
        return false;
      }
      std::memcpy(&record, image.data() + static_cast<size_t>(offset), sizeof(record));
      return true;
    };
  // The text at offset within a string table section; "" when it lies outside.
  auto text = [&image](const Section & table, uint64_t offset) {
      if (table.sh_offset > image.size() || image.size() - table.sh_offset < table.sh_size ||
        offset >= table.sh_size)
      {
        return std::string();
      }
      const char * start = image.data() + static_cast<size_t>(table.sh_offset + offset);
      return std::string(start, strnlen(start, static_cast<size_t>(table.sh_size - offset)));
    };
  typename Elf::Header header;
  // Copies the header of the section of that index; false when it lies outside the image.
  auto section_at = [&read, &header](uint64_t index, Section & section) {
      return read(header.e_shoff + index * header.e_shentsize, section);
    };
  Section section_names;
  if (!read(0, header) || !section_at(header.e_shstrndx, section_names)) {
    return symbols;
  }
  for (uint64_t index = 0; index < header.e_shnum; ++index) {
    Section table;
    Section names;
    if (!section_at(index, table) || table.sh_type != table_type ||
      !section_at(table.sh_link, names))
    {
      continue;
    }
    const uint64_t count = table.sh_size / sizeof(Symbol);
    for (uint64_t entry = 0; entry < count; ++entry) {
      Symbol symbol;
      Section section;
      if (!read(table.sh_offset + entry * sizeof(Symbol), symbol) ||
        symbol.st_shndx == SHN_UNDEF || symbol.st_shndx >= header.e_shnum ||
        !section_at(symbol.st_shndx, section))
      {
        continue;
      }
      const std::string name = text(names, symbol.st_name);
      if (!name.empty()) {
        symbols[demangled(name.c_str())] = {
          Elf::type(symbol.st_info), Elf::bind(symbol.st_info),
          Elf::visibility(symbol.st_other), symbol.st_value,
          text(section_names, section.sh_name)};
      }
    }
  }
  return symbols;
}

/// The symbols that the ELF file at path defines in its tables of the given type (SHT_DYNSYM or
/// SHT_SYMTAB), by demangled name, for a 32-bit and a 64-bit file alike. A file that is no ELF
/// file, is of another class or is in the other byte order gives no symbols and an error that
/// says so.
inline ElfSymbols defined_symbols(const std::string & path, uint32_t table_type)
{
  std::ifstream file(path, std::ios::binary);
  const std::vector<char> image{std::istreambuf_iterator<char>(file), {}};
  const auto ident = [&image](size_t index) {
      return static_cast<unsigned char>(image[index]);
    };
  if (image.size() < EI_NIDENT || std::memcmp(image.data(), ELFMAG, SELFMAG) != 0) {
    return {{}, path + ": not an ELF file"};
  }
  const unsigned char own_order =
    __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? ELFDATA2LSB : ELFDATA2MSB;
  if (ident(EI_DATA) != own_order) {
    return {{}, path + ": ELF data in the other byte order than this machine's"};
  }
  switch (ident(EI_CLASS)) {
    case ELFCLASS32:
      return {image_symbols<Elf32>(image, table_type), ""};
    case ELFCLASS64:
      return {image_symbols<Elf64>(image, table_type), ""};
    default:
      return {{}, path + ": ELF class " + std::to_string(ident(EI_CLASS)) +
        ", neither 32-bit (1) nor 64-bit (2)"};
  }
}

/// A data object of a loaded library: where the process holds it, and its symbol; or a null
/// address and why it was not found.
struct LoadedObject
{
  const void * address;
  ElfSymbol symbol;
  std::string error;
};

/// The data object of that demangled name, file-local ones included, in the loaded library of that
/// file name; a null address when the library is not loaded or its file has no such object. It
/// loads nothing and calls no function of the library.
inline LoadedObject loaded_object(const char * library_file_name, const std::string & name)
{
  void * library = dlopen(library_file_name, RTLD_LAZY | RTLD_NOLOAD);
  if (library == nullptr) {
    return {nullptr, {}, std::string(library_file_name) + ": not loaded"};
  }
  link_map * loaded = nullptr;
  const bool found = dlinfo(library, RTLD_DI_LINKMAP, &loaded) == 0 && loaded != nullptr;
  const std::string path = found ? loaded->l_name : "";
  const uintptr_t base = found ? loaded->l_addr : 0;
  dlclose(library);
  const ElfSymbols table = defined_symbols(path, SHT_SYMTAB);
  if (!table.error.empty()) {
    return {nullptr, {}, table.error};
  }
  const auto symbol = table.symbols.find(name);
  if (symbol == table.symbols.end() || symbol->second.type != STT_OBJECT) {
    return {nullptr, {}, path + ": no data object " + name};
  }
  const uintptr_t address = base + static_cast<uintptr_t>(symbol->second.value);
  return {reinterpret_cast<const void *>(address), symbol->second, ""};
}

/// Whether the symbol lies in a section that is read-only once the library is loaded and
/// relocated: constant data, with or without relocations.
inline bool read_only_after_load(const ElfSymbol & symbol)
{
  return symbol.section.rfind(".rodata", 0) == 0 || symbol.section.rfind(".data.rel.ro", 0) == 0;
}

}  // namespace quibo_test

#endif  // ELF_SYMBOLS_HPP_
