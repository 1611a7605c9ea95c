#pragma once

#include <elf.h>
#include <link.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Tessel::Platform::HostLibrary {

// A module's file as the dynamic loader reads it before any of the module's
// code runs, checked through a descriptor open on it against what the
// loader takes on trust. The loader maps each loadable segment and touches
// it at once (a page past the file's end kills the process with SIGBUS);
// then it reads the dynamic section at the address the program headers
// give, up to its terminating entry, and the tables that section names
// (strings, symbols, hash, relocations, initialisers, versions), also by
// address, before it can refuse anything. A file whose bytes there are zeros
// (a copy broken off into a preallocated file) or garbage kills the process
// in the loader, where it could have been refused.
//
// So: the ELF header, the program header table and each loadable segment's
// bytes lie in the file, no header gives a place beyond any file, the loaded
// segments ascend without overlapping, the dynamic section lies in the
// file's bytes of a loaded segment and ends there, it names the tables no
// module does without (symbols, strings, a hash table), and each table it
// names (as well as the program headers, the thread-local image and the
// property note the loader reads once mapped) lies in the file's bytes of a
// loaded segment, with the names it gives inside the string table. What
// the tables hold beyond that (relocation entries, symbols, code) is the
// module's own data: damage there shows only when it is used.
//
// What is no ELF object of this machine's class and byte order, or one the
// loader refuses by its headers before it maps anything (no dynamic section,
// not a shared object, another table entry size), is left to the loader,
// but for an object of the other class (32-bit in a 64-bit process), which
// is named as such.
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
  // follow "cannot load \"path\": ": "it is damaged: cut short at N bytes of
  // M" (N the file's size, M what its headers and loadable segments need),
  // "it is damaged: " and what is wrong, "it is a 32-bit module, not a
  // 64-bit one", or why it cannot be read. "" when nothing does.
  std::string Problem();

private:
  using Header = ElfW(Ehdr);
  using ProgramHeader = ElfW(Phdr);

  // The steps of Problem, in the order the loader meets what they check:
  // each answers a problem, or "" to go on. A step that finds the file is
  // the loader's to refuse (or no object of ours) clears m_checking.
  std::string ReadHeader();
  std::string ReadProgramHeaders();
  std::string CheckLoadedSegments() const;
  std::string ReadDynamicSection();
  std::string CheckSizedTables() const;
  std::string CheckHashTable();
  std::string CheckGnuHash(uint64_t address);
  std::string CheckSysvHash(uint64_t address);
  std::string CheckSymbolTables() const;
  std::string CheckVersionLists() const;
  template <typename Entry, typename Name>
  std::string CheckVersionList(int64_t tag, const char* part) const;
  std::string CheckEntryPoints() const;

  // Reads size bytes at offset of the file; "" or why not.
  std::string ReadAt(void* data, std::size_t size, uint64_t offset) const;
  // Reads the entry at address, the module once loaded, when it lies in the
  // file's bytes of a loaded segment; else says that the part named lies
  // outside them.
  template <typename T>
  std::string ReadLoaded(T& entry, uint64_t address, const char* part) const;
  // Calls each with the entries of type T from address on, at most count of
  // them, read a chunk at a time, until each returns false; "" or the
  // problem (entries outside the loaded segments: that of the part named).
  template <typename T, typename Each>
  std::string ForEachLoaded(uint64_t address, uint64_t count, const char* part, Each each) const;
  // Whether the size bytes at address lie in the file's bytes of one
  // loaded segment; offset is then where they lie in the file.
  bool Locate(uint64_t address, uint64_t size, uint64_t& offset) const;
  // How many bytes of the file a loaded segment holds from address on; 0
  // when none holds address.
  uint64_t RoomAt(uint64_t address) const;
  // The value of the dynamic section's last entry of the tag, as the loader
  // takes it; none when it has none.
  std::optional<uint64_t> Value(int64_t tag) const;
  // Whether the name at offset lies in the string table, which ends with
  // its terminating zero (CheckSizedTables).
  bool IsName(uint64_t offset) const;

  int m_descriptor;
  uint64_t m_size;
  bool m_checking = true;
  Header m_header{};
  std::vector<ProgramHeader> m_programHeaders;
  std::vector<const ProgramHeader*> m_loaded;
  const ProgramHeader* m_dynamic = nullptr;
  // The entries of the dynamic section that the checks read, by tag.
  std::map<int64_t, uint64_t> m_values;
  // The largest offset into the string table among the names the dynamic
  // section gives (libraries needed, its own name, search paths).
  std::optional<uint64_t> m_largestName;
  // How many entries the symbol table has, as the hash table tells.
  uint64_t m_symbols = 0;
};

} // namespace Tessel::Platform::HostLibrary
