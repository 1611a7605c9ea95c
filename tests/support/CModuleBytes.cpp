/*
 * Edits an ELF module in place through one descriptor and builds a list of ready-made damages on
 * those edits. Each lookup rereads the headers from the file, so an earlier edit changes what
 * later lookups find. Addresses are turned into file offsets through the loaded segments, and the
 * dynamic section is walked from there. Reads and writes meet in two byte helpers: a failed read
 * yields zeros, while a failed write clears the validity flag for good.
 */
#include "tests/support/CModuleBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace Tessel::Testing {

namespace {

// A tag no loader reads: an entry turned into it is passed over.
constexpr int64_t kIgnoredTag = 0x6fff0000;

} // namespace

CModuleBytes::CModuleBytes(const std::string& path)
{
  m_descriptor = open(path.c_str(), O_RDWR | O_CLOEXEC);
  struct stat info;
  if (m_descriptor < 0 || fstat(m_descriptor, &info) != 0 || static_cast<uint64_t>(info.st_size) < sizeof(Header))
    return;
  // Must be set before DynamicEntryOffsets runs below: OffsetOf refuses offsets at or past m_size,
  // so with 0 it would find no address.
  m_size = static_cast<uint64_t>(info.st_size);
  const Header header = GetHeader();
  // The entry size must be that of this process's own class (56 bytes in a 64-bit one), and the
  // whole table must end inside the file.
  m_valid = std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 && header.e_phentsize == sizeof(ProgramHeader) &&
            header.e_phoff + uint64_t{header.e_phnum} * sizeof(ProgramHeader) <= m_size;
  m_valid = m_valid && !DynamicEntryOffsets().empty();
}

CModuleBytes::~CModuleBytes()
{
  if (m_descriptor >= 0)
    close(m_descriptor);
}

std::vector<CModuleBytes::ProgramHeader> CModuleBytes::GetProgramHeaders() const
{
  const Header header = GetHeader();
  std::vector<ProgramHeader> headers;
  for (std::size_t i = 0; i < header.e_phnum; ++i)
    headers.push_back(Read<ProgramHeader>(header.e_phoff + i * sizeof(ProgramHeader)));
  return headers;
}

void CModuleBytes::SetProgramHeader(std::size_t index, const ProgramHeader& header)
{
  Write(GetHeader().e_phoff + index * sizeof(ProgramHeader), header);
}

std::size_t CModuleBytes::FindProgramHeader(uint32_t type) const
{
  const std::vector<ProgramHeader> headers = GetProgramHeaders();
  for (std::size_t i = 0; i < headers.size(); ++i)
    if (headers[i].p_type == type)
      return i;
  return kNowhere;
}

std::size_t CModuleBytes::OffsetOf(uint64_t address) const
{
  // Comparing the distance from p_vaddr with p_filesz avoids the sum p_vaddr + p_filesz, which
  // could overflow. With p_vaddr 0x2000, p_offset 0x1000 and p_filesz 0x500, address 0x2100 gives
  // 0x1100, while 0x2500 is just past the segment.
  for (const ProgramHeader& segment : GetProgramHeaders())
    if (segment.p_type == PT_LOAD && address >= segment.p_vaddr && address - segment.p_vaddr < segment.p_filesz &&
        segment.p_offset + (address - segment.p_vaddr) < m_size)
      return segment.p_offset + (address - segment.p_vaddr);
  return kNowhere;
}

std::vector<std::size_t> CModuleBytes::DynamicEntryOffsets() const
{
  std::vector<std::size_t> offsets;
  const std::size_t index = FindProgramHeader(PT_DYNAMIC);
  if (index == kNowhere)
    return offsets;
  const ProgramHeader dynamic = GetProgramHeaders()[index];
  const std::size_t first = OffsetOf(dynamic.p_vaddr);
  if (first == kNowhere)
    return offsets;
  // The second limit keeps a p_filesz larger than the file from leading past its end.
  for (std::size_t at = first;
       at + sizeof(Dynamic) <= first + dynamic.p_filesz && at + sizeof(Dynamic) <= m_size; at += sizeof(Dynamic))
  {
    // Added before the check, so the terminating entry's own place is in the list and
    // FindDynamicEntry(DT_NULL) can find it.
    offsets.push_back(at);
    if (Read<Dynamic>(at).d_tag == DT_NULL)
      break;
  }
  return offsets;
}

std::size_t CModuleBytes::FindDynamicEntry(int64_t tag) const
{
  for (const std::size_t at : DynamicEntryOffsets())
    if (Read<Dynamic>(at).d_tag == tag)
      return at;
  return kNowhere;
}

uint64_t CModuleBytes::GetDynamicValue(int64_t tag) const
{
  // In a 64-bit process a missing tag becomes offset -1, where the read fails and the value comes
  // out as 0.
  return Read<Dynamic>(FindDynamicEntry(tag)).d_un.d_val;
}

void CModuleBytes::SetDynamicValue(int64_t tag, uint64_t value)
{
  Write(FindDynamicEntry(tag), Dynamic{tag, {value}});
}

void CModuleBytes::HideDynamicEntry(int64_t tag)
{
  // The entry keeps its place, so the ones after it need not move and are still reached.
  Write(FindDynamicEntry(tag), Dynamic{kIgnoredTag, {0}});
}

void CModuleBytes::ZeroFrom(std::size_t offset)
{
  // Cutting the file and growing it back to m_size makes the system supply the zeros, with no need
  // to write them.
  m_valid = m_valid && ftruncate(m_descriptor, static_cast<off_t>(offset)) == 0 &&
            ftruncate(m_descriptor, static_cast<off_t>(m_size)) == 0;
}

void CModuleBytes::ReadBytes(void* data, std::size_t size, std::size_t offset) const
{
  // A short read counts as failed too: a value cut off by the end of the file comes back as zeros,
  // not in part.
  if (pread(m_descriptor, data, size, static_cast<off_t>(offset)) != static_cast<ssize_t>(size))
    std::memset(data, 0, size);
}

void CModuleBytes::WriteBytes(const void* data, std::size_t size, std::size_t offset)
{
  m_valid = m_valid && pwrite(m_descriptor, data, size, static_cast<off_t>(offset)) == static_cast<ssize_t>(size);
}

// Each damage expects a module for which IsValid holds, since the functions use the indexes they
// look up without checking for kNowhere.
std::vector<SModuleDamage> ModuleDamages()
{
  using Dynamic = CModuleBytes::Dynamic;
  constexpr std::size_t kFirstPage = 4096;
  const char* otherClass = sizeof(void*) == 8 ? "it is a 32-bit module, not a 64-bit one"
                                              : "it is a 64-bit module, not a 32-bit one";
#if defined(__aarch64__)
  const char* otherMachine = "it is a module for x86-64, not for aarch64 (64-bit ARM)";
#else
  const char* otherMachine = "it is a module for aarch64 (64-bit ARM), not for x86-64";
#endif
  return {
    {"the bytes past the first 4 KiB zeroed", [](CModuleBytes& module) { module.ZeroFrom(kFirstPage); },
     "it is damaged: its dynamic section names no symbol table"},
    {"the dynamic section outside every loaded segment",
     [](CModuleBytes& module) {
       const std::size_t index = module.FindProgramHeader(PT_DYNAMIC);
       CModuleBytes::ProgramHeader dynamic = module.GetProgramHeaders()[index];
       // Only the address moves; p_offset still points at the real entries. OffsetOf finds nothing
       // for it afterwards, so DynamicEntryOffsets is empty from then on.
       dynamic.p_vaddr = CModuleBytes::kFarAway;
       module.SetProgramHeader(index, dynamic);
     },
     "it is damaged: its dynamic section lies outside its loaded segments"},
    {"the dynamic section without its terminating entry",
     [](CModuleBytes& module) {
       // Every one the section's bytes hold: a linker may pad it with more.
       const CModuleBytes::ProgramHeader dynamic = module.GetProgramHeaders()[module.FindProgramHeader(PT_DYNAMIC)];
       const std::size_t first = module.OffsetOf(dynamic.p_vaddr);
       // Walks the section by its size, because DynamicEntryOffsets would stop at the first
       // terminating entry and miss the padding after it.
       for (std::size_t at = first; at + sizeof(Dynamic) <= first + dynamic.p_filesz; at += sizeof(Dynamic))
         if (module.Read<Dynamic>(at).d_tag == DT_NULL)
           module.Write(at, Dynamic{kIgnoredTag, {0}});
     },
     "it is damaged: its dynamic section has no end"},
    {"the string table outside every loaded segment",
     [](CModuleBytes& module) { module.SetDynamicValue(DT_STRTAB, CModuleBytes::kFarAway); },
     "it is damaged: its string table lies outside its loaded segments"},
    {"a loaded segment's size past any file's",
     [](CModuleBytes& module) {
       const std::size_t index = module.FindProgramHeader(PT_LOAD);
       CModuleBytes::ProgramHeader segment = module.GetProgramHeaders()[index];
       segment.p_filesz = UINT64_MAX;
       module.SetProgramHeader(index, segment);
     },
     "it is damaged: a loaded segment lies beyond the end of any file"},
    {"the other class",
     [](CModuleBytes& module) {
       CModuleBytes::Header header = module.GetHeader();
       header.e_ident[EI_CLASS] = sizeof(void*) == 8 ? ELFCLASS32 : ELFCLASS64;
       module.SetHeader(header);
     },
     otherClass},
    // Which the loader calls "No such file or directory".
    {"another machine",
     [](CModuleBytes& module) {
       CModuleBytes::Header header = module.GetHeader();
       header.e_machine = header.e_machine == EM_AARCH64 ? EM_X86_64 : EM_AARCH64;
       module.SetHeader(header);
     },
     otherMachine},
  };
}

} // namespace Tessel::Testing
