#pragma once

#include <elf.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

// What the dynamic loader sees of a shared object: the symbols it offers
// other modules, those it takes from them, the libraries it needs and the
// run paths it searches them in; and how much of the file it maps.
struct SSharedObjectInfo
{
  std::vector<std::string> exported;
  std::vector<std::string> imported;
  std::vector<std::string> needed;
  std::vector<std::string> runPaths;
  // Where the file's bytes of its last loadable segment end.
  uint64_t mappedBytes = 0;
};

// Calls each with every entry of a table section whose bytes lie in the
// file, entry 0 (the null entry of a symbol table) included.
template <typename Entry, typename Each>
void ForEachSectionEntry(const std::vector<char>& bytes, const Elf64_Shdr& section, Each each)
{
  for (uint64_t at = 0; at + sizeof(Entry) <= section.sh_size; at += sizeof(Entry))
  {
    Entry entry;
    std::memcpy(&entry, bytes.data() + section.sh_offset + at, sizeof(entry));
    each(entry);
  }
}

// Reads them from the section and program headers of the 64-bit ELF file at
// path; false when it is not one or has no dynamic symbol table.
inline bool ReadSharedObjectInfo(const std::string& path, SSharedObjectInfo& info)
{
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file)
    return false;
  std::vector<char> bytes(static_cast<std::size_t>(file.tellg()));
  if (!file.seekg(0).read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
    return false;
  const auto fits = [&bytes](uint64_t offset, uint64_t size) {
    return offset <= bytes.size() && size <= bytes.size() - offset;
  };
  Elf64_Ehdr header;
  if (!fits(0, sizeof(header)))
    return false;
  std::memcpy(&header, bytes.data(), sizeof(header));
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64 ||
      header.e_shentsize != sizeof(Elf64_Shdr) || !fits(header.e_shoff, uint64_t{header.e_shnum} * sizeof(Elf64_Shdr)))
    return false;
  std::vector<Elf64_Shdr> sections(header.e_shnum);
  std::memcpy(sections.data(), bytes.data() + header.e_shoff, sections.size() * sizeof(Elf64_Shdr));
  if (header.e_phentsize != sizeof(Elf64_Phdr) || !fits(header.e_phoff, uint64_t{header.e_phnum} * sizeof(Elf64_Phdr)))
    return false;
  for (uint16_t i = 0; i < header.e_phnum; ++i)
  {
    Elf64_Phdr segment;
    std::memcpy(&segment, bytes.data() + header.e_phoff + i * sizeof(Elf64_Phdr), sizeof(segment));
    if (segment.p_type == PT_LOAD && segment.p_offset + segment.p_filesz > info.mappedBytes)
      info.mappedBytes = segment.p_offset + segment.p_filesz;
  }

  const auto text = [&](const Elf64_Shdr& strings, uint64_t at) {
    if (!fits(strings.sh_offset, strings.sh_size) || at >= strings.sh_size)
      return std::string();
    const char* begin = bytes.data() + strings.sh_offset + at;
    return std::string(begin, strnlen(begin, strings.sh_size - at));
  };

  bool haveSymbols = false;
  for (const Elf64_Shdr& section : sections)
  {
    if (section.sh_link >= sections.size() || !fits(section.sh_offset, section.sh_size))
      continue;
    const Elf64_Shdr& strings = sections[section.sh_link];
    if (section.sh_type == SHT_DYNSYM)
    {
      haveSymbols = true;
      ForEachSectionEntry<Elf64_Sym>(bytes, section, [&](const Elf64_Sym& symbol) {
        if (ELF64_ST_BIND(symbol.st_info) != STB_LOCAL && symbol.st_name != 0)
          (symbol.st_shndx == SHN_UNDEF ? info.imported : info.exported).push_back(text(strings, symbol.st_name));
      });
    }
    else if (section.sh_type == SHT_DYNAMIC)
    {
      ForEachSectionEntry<Elf64_Dyn>(bytes, section, [&](const Elf64_Dyn& entry) {
        if (entry.d_tag == DT_NEEDED)
          info.needed.push_back(text(strings, entry.d_un.d_val));
        else if (entry.d_tag == DT_RPATH || entry.d_tag == DT_RUNPATH)
          info.runPaths.push_back(text(strings, entry.d_un.d_val));
      });
    }
  }
  return haveSymbols;
}
