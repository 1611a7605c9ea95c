#pragma once

#include <elf.h>
#include <link.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Tessel::Platform::HostLibrary {

// A module's file checked, through a descriptor open on it, for what gives
// the common ways a module cannot load their own words before the loader
// meets them: a copy cut short (the loader maps each loadable segment and
// touches it at once, and a page past the file's end kills the process with
// SIGBUS), a copy zeroed past its headers (a copy into a preallocated file
// that broke off: its dynamic section then ends at its first entry, naming
// none of the tables every module has), something that is no module at all,
// and a module of the other class or built for another machine (which the
// loader says is "No such file or directory").
//
// So: the file begins as an ELF object does; the ELF header, the program
// header table and each loadable segment's bytes lie in the file and no
// header gives a place beyond any file; the loaded segments ascend without
// overlapping (the loader maps each at its place in the span from the
// first one's start to the last one's end, and one out of that span would
// be mapped over whatever lies there, which ends nothing and is not seen);
// the dynamic section lies in the file's bytes of a loaded segment, ends
// there and names a symbol table, a string table (which lies in the
// file's bytes too, with the names the section gives) and a hash table.
// Everything else the loader reads (the tables' insides, relocations,
// versions, thread-local data, the initialisers) is met as it loads the
// module: what ends the process there is told by the host watching it
// (CModuleStep).
//
// What is an ELF object the loader refuses by its headers before it maps
// anything (another byte order, not a shared object, no dynamic section,
// another table entry size) is left to the loader, which says why.
//
// Reads are bounded by the file; memory by the program header table (at
// most 65535 entries) and a chunk of entries read at a time.
//
// Threads: any; an object is used by one thread.
class CModuleImage
{
public:
  // The file open on descriptor, a regular file of size bytes. The object
  // reads it through the descriptor, which it does not own.
  CModuleImage(int descriptor, uint64_t size);

  // What keeps the file from being handed to the loader, as a clause to
  // follow "cannot load \"path\": ": "it is not a module (no ELF object)",
  // "it is damaged: cut short at N bytes of M" (N the file's size, M what
  // its headers and loadable segments need), "it is damaged: " and what is
  // wrong, "it is a 32-bit module, not a 64-bit one", "it is a module for
  // aarch64, not for x86-64", or why it cannot be read. "" when nothing
  // does.
  std::string Problem();

  // Once Problem found none: whether a name the dynamic section gives (a
  // library needed, a search path) holds $ORIGIN, the module's own folder,
  // which the loader takes from the name it is handed.
  bool NeedsOrigin() const { return m_needsOrigin; }

private:
  using Header = ElfW(Ehdr);
  using ProgramHeader = ElfW(Phdr);

  // The steps of Problem, in the order the loader meets what they check:
  // each answers a problem, or "" to go on. A step that finds the file is
  // the loader's to refuse clears m_checking.
  std::string ReadHeader();
  std::string ReadProgramHeaders();
  std::string CheckLoadedSegments() const;
  std::string ReadDynamicSection();
  std::string ReadNames();

  // Reads size bytes at offset of the file; "" or why not.
  std::string ReadAt(void* data, std::size_t size, uint64_t offset) const;
  // Whether the size bytes at address lie in the file's bytes of one
  // loaded segment; offset is then where they lie in the file.
  bool Locate(uint64_t address, uint64_t size, uint64_t& offset) const;

  int m_descriptor;
  uint64_t m_size;
  bool m_checking = true;
  bool m_needsOrigin = false;
  Header m_header{};
  std::vector<ProgramHeader> m_programHeaders;
  std::vector<const ProgramHeader*> m_loaded;
  const ProgramHeader* m_dynamic = nullptr;
  // What the dynamic section gives of the tables it names.
  std::optional<uint64_t> m_symbols;
  std::optional<uint64_t> m_strings;
  std::optional<uint64_t> m_stringsSize;
  bool m_hashed = false;
  // The offsets into the string table of the names the dynamic section
  // gives (libraries needed, its own name, search paths).
  std::vector<uint64_t> m_names;
};

} // namespace Tessel::Platform::HostLibrary
