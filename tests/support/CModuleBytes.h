#pragma once

#include <elf.h>
#include <link.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Tessel::Testing {

// A module's file (an ELF shared object of this process's kind, a copy of
// a built one) edited in place as a broken copy or a crafted file would
// have it: its headers, the entries of its dynamic section and the bytes at
// an address of the module once loaded, each found as the loader finds
// them (by the program headers, never the section headers). Only what is
// read or written is touched: a module of a hundred megabytes costs no
// more than a small one.
class CModuleBytes
{
public:
  using Header = ElfW(Ehdr);
  using ProgramHeader = ElfW(Phdr);
  using Dynamic = ElfW(Dyn);

  // An address past the end of every loaded segment of any module.
  static constexpr uint64_t kFarAway = uint64_t{1} << 46;
  static constexpr std::size_t kNowhere = static_cast<std::size_t>(-1);

  // Opens the file at path for editing; IsValid tells whether it is such an
  // object, with a dynamic section in a loaded segment, and every edit since
  // was written.
  explicit CModuleBytes(const std::string& path);
  ~CModuleBytes();
  CModuleBytes(const CModuleBytes&) = delete;
  CModuleBytes& operator=(const CModuleBytes&) = delete;

  bool IsValid() const { return m_valid; }

  Header GetHeader() const { return Read<Header>(0); }
  void SetHeader(const Header& header) { Write(0, header); }
  std::vector<ProgramHeader> GetProgramHeaders() const;
  void SetProgramHeader(std::size_t index, const ProgramHeader& header);
  // The index of the first program header of the type; kNowhere when none.
  std::size_t FindProgramHeader(uint32_t type) const;

  // Where in the file the bytes at address of the module once loaded lie;
  // kNowhere when no loaded segment holds them in the file.
  std::size_t OffsetOf(uint64_t address) const;
  // The places in the file of the dynamic section's entries, up to its
  // terminating one.
  std::vector<std::size_t> DynamicEntryOffsets() const;
  // The place of the first entry of the tag; kNowhere when there is none.
  std::size_t FindDynamicEntry(int64_t tag) const;
  // The value of the first entry of the tag, which must be there.
  uint64_t GetDynamicValue(int64_t tag) const;
  void SetDynamicValue(int64_t tag, uint64_t value);
  // Turns the first entry of the tag into one that no loader reads.
  void HideDynamicEntry(int64_t tag);

  template <typename T>
  T Read(std::size_t offset) const
  {
    T value{};
    ReadBytes(&value, sizeof(T), offset);
    return value;
  }
  template <typename T>
  void Write(std::size_t offset, const T& value)
  {
    WriteBytes(&value, sizeof(T), offset);
  }
  // Zeros from offset to the end, the size kept, as a copy into a
  // preallocated file leaves it when it breaks off there.
  void ZeroFrom(std::size_t offset);

private:
  void ReadBytes(void* data, std::size_t size, std::size_t offset) const;
  void WriteBytes(const void* data, std::size_t size, std::size_t offset);

  int m_descriptor = -1;
  uint64_t m_size = 0;
  bool m_valid = false;
};

// A way a module's file is damaged with its size kept, so that a check of
// its size alone passes it, and the clause that refuses it, as a host names
// the damage.
struct SModuleDamage
{
  const char* name;
  std::function<void(CModuleBytes&)> damage;
  std::string problem;
};

// What a broken copy or a crafted file does to what the loader trusts first:
// the bytes past the first 4 KiB zeroed (a copy into a preallocated file,
// interrupted), the dynamic section placed outside every loaded segment, its
// terminating entry overwritten, the string table it names placed outside,
// a loaded segment's size past any file's (header fields whose sum
// overflows), the class byte of a 32-bit object, and the machine of another
// (aarch64, or x86-64 on aarch64).
std::vector<SModuleDamage> ModuleDamages();

} // namespace Tessel::Testing
