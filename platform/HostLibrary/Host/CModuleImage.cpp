#include "platform/HostLibrary/Host/CModuleImage.h"

#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

namespace Tessel::Platform::HostLibrary {

namespace {

using Dynamic = ElfW(Dyn);

// The objects this process's loader takes: its own class, byte order and
// machine.
constexpr unsigned char kClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
constexpr unsigned char kByteOrder = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? ELFDATA2LSB : ELFDATA2MSB;
#if defined(__x86_64__)
constexpr uint16_t kMachine = EM_X86_64;
#elif defined(__aarch64__)
constexpr uint16_t kMachine = EM_AARCH64;
#elif defined(__i386__)
constexpr uint16_t kMachine = EM_386;
#elif defined(__arm__)
constexpr uint16_t kMachine = EM_ARM;
#elif defined(__riscv)
constexpr uint16_t kMachine = EM_RISCV;
#elif defined(__powerpc64__)
constexpr uint16_t kMachine = EM_PPC64;
#elif defined(__s390x__)
constexpr uint16_t kMachine = EM_S390;
#else
#error "the machine of the modules this process loads is not known"
#endif

// No file holds more bytes than a file offset counts: a header giving a
// place beyond is garbage, not a file cut short.
constexpr uint64_t kLargestFile = static_cast<uint64_t>(std::numeric_limits<off_t>::max());

// Entries of the dynamic section read at a time: memory stays small
// whatever its size.
constexpr std::size_t kChunkEntries = 512;

// What is read of a name the dynamic section gives: a search path or a
// library's name is shorter.
constexpr std::size_t kLongestName = 4096;

std::string Damaged(const std::string& what)
{
  return "it is damaged: " + what;
}

std::string CutShort(uint64_t size, uint64_t needed)
{
  return Damaged("cut short at " + std::to_string(size) + " bytes of " + std::to_string(needed));
}

std::string Outside(const char* part)
{
  return Damaged(std::string("its ") + part + " lies outside its loaded segments");
}

// Where a part of the file at offset of size bytes ends; false when that is
// beyond any file.
bool EndInAFile(uint64_t offset, uint64_t size, uint64_t& end)
{
  return !__builtin_add_overflow(offset, size, &end) && end <= kLargestFile;
}

bool IsNameTag(int64_t tag)
{
  switch (tag)
  {
    case DT_NEEDED:
    case DT_SONAME:
    case DT_RPATH:
    case DT_RUNPATH:
    case DT_AUXILIARY:
    case DT_FILTER:
      return true;
    default:
      return false;
  }
}

std::string MachineName(uint16_t machine)
{
  switch (machine)
  {
    case EM_X86_64:
      return "x86-64";
    case EM_386:
      return "32-bit x86";
    case EM_AARCH64:
      return "aarch64 (64-bit ARM)";
    case EM_ARM:
      return "32-bit ARM";
    case EM_RISCV:
      return "RISC-V";
    case EM_PPC64:
      return "64-bit PowerPC";
    case EM_PPC:
      return "32-bit PowerPC";
    case EM_S390:
      return "s390";
    case EM_MIPS:
      return "MIPS";
    case EM_LOONGARCH:
      return "LoongArch";
    case EM_SPARCV9:
      return "64-bit SPARC";
    default:
      return "the machine numbered " + std::to_string(machine);
  }
}

} // namespace

CModuleImage::CModuleImage(int descriptor, uint64_t size) : m_descriptor(descriptor), m_size(size) {}

std::string CModuleImage::Problem()
{
  using FStep = std::string (*)(CModuleImage&);
  static constexpr FStep kSteps[] = {
    [](CModuleImage& image) { return image.ReadHeader(); },
    [](CModuleImage& image) { return image.ReadProgramHeaders(); },
    [](CModuleImage& image) { return image.CheckLoadedSegments(); },
    [](CModuleImage& image) { return image.ReadDynamicSection(); },
    [](CModuleImage& image) { return image.ReadNames(); },
  };
  for (const FStep step : kSteps)
  {
    std::string problem = step(*this);
    if (!problem.empty() || !m_checking)
      return problem;
  }
  return "";
}

std::string CModuleImage::ReadHeader()
{
  m_checking = false;
  const std::string noModule = "it is not a module (no ELF object)";
  unsigned char ident[EI_NIDENT] = {};
  if (m_size < SELFMAG)
    return noModule;
  if (std::string problem = ReadAt(ident, std::min<uint64_t>(m_size, EI_NIDENT), 0); !problem.empty())
    return problem;
  if (std::memcmp(ident, ELFMAG, SELFMAG) != 0)
    return noModule;
  if (m_size > EI_DATA)
  {
    const unsigned char objectClass = ident[EI_CLASS];
    if (objectClass != kClass && (objectClass == ELFCLASS32 || objectClass == ELFCLASS64))
      return std::string("it is a ") + (objectClass == ELFCLASS32 ? "32" : "64") + "-bit module, not a " +
             (kClass == ELFCLASS32 ? "32" : "64") + "-bit one";
    if (objectClass != kClass || ident[EI_DATA] != kByteOrder)
      return "";
  }
  if (m_size < sizeof(m_header))
    return CutShort(m_size, sizeof(m_header));
  if (std::string problem = ReadAt(&m_header, sizeof(m_header), 0); !problem.empty())
    return problem;
  if (m_header.e_machine != kMachine)
    return "it is a module for " + MachineName(m_header.e_machine) + ", not for " + MachineName(kMachine);
  m_checking = m_header.e_phentsize == sizeof(ProgramHeader);
  return "";
}

// The table has at most 65535 entries: what is read is bounded whatever
// the header says. An object the loader refuses before mapping it is its to
// refuse: not a shared object, no loadable segment, no dynamic section or
// an empty one (the loader takes the last that is not).
std::string CModuleImage::ReadProgramHeaders()
{
  uint64_t tableEnd = 0;
  if (!EndInAFile(m_header.e_phoff, uint64_t{m_header.e_phnum} * sizeof(ProgramHeader), tableEnd))
    return Damaged("its program header table lies beyond the end of any file");
  if (tableEnd > m_size)
    return CutShort(m_size, tableEnd);
  m_programHeaders.resize(m_header.e_phnum);
  if (std::string problem =
        ReadAt(m_programHeaders.data(), m_programHeaders.size() * sizeof(ProgramHeader), m_header.e_phoff);
      !problem.empty())
    return problem;
  uint64_t needed = 0;
  bool emptyDynamic = false;
  for (const ProgramHeader& segment : m_programHeaders)
  {
    if (segment.p_type == PT_LOAD)
    {
      uint64_t end = 0;
      if (!EndInAFile(segment.p_offset, segment.p_filesz, end))
        return Damaged("a loaded segment lies beyond the end of any file");
      needed = std::max(needed, end);
      m_loaded.push_back(&segment);
    }
    else if (segment.p_type == PT_DYNAMIC)
    {
      emptyDynamic = emptyDynamic || segment.p_filesz == 0;
      m_dynamic = segment.p_filesz != 0 ? &segment : m_dynamic;
    }
  }
  if (needed > m_size)
    return CutShort(m_size, needed);
  m_checking = m_header.e_type == ET_DYN && !m_loaded.empty() && m_dynamic != nullptr && !emptyDynamic;
  return "";
}

// The loader reserves the span from the first segment's start to the last
// one's end and maps each segment at its place in it: segments out of order
// or overlapping, or one taking more of the file than of memory, would be
// mapped over whatever lies beyond the span.
std::string CModuleImage::CheckLoadedSegments() const
{
  uint64_t previousEnd = 0;
  for (const ProgramHeader* segment : m_loaded)
  {
    uint64_t end = 0;
    if (__builtin_add_overflow(segment->p_vaddr, segment->p_memsz, &end))
      return Damaged("a loaded segment ends beyond the end of memory");
    if (segment->p_filesz > segment->p_memsz)
      return Damaged("a loaded segment takes more of the file than of memory");
    if (segment->p_vaddr < previousEnd)
      return Damaged("its loaded segments overlap or are out of order");
    previousEnd = end;
  }
  return "";
}

// The loader reads the section at its address up to its terminating entry,
// whatever its size says: the section lies in a loaded segment's bytes of
// the file and ends there. Zeros there end it at its first entry.
std::string CModuleImage::ReadDynamicSection()
{
  uint64_t offset = 0;
  if (!Locate(m_dynamic->p_vaddr, m_dynamic->p_filesz, offset))
    return Outside("dynamic section");
  const uint64_t count = m_dynamic->p_filesz / sizeof(Dynamic);
  bool ended = false;
  Dynamic chunk[kChunkEntries];
  for (uint64_t done = 0; done < count && !ended;)
  {
    const std::size_t entries = static_cast<std::size_t>(std::min<uint64_t>(kChunkEntries, count - done));
    if (std::string problem = ReadAt(chunk, entries * sizeof(Dynamic), offset + done * sizeof(Dynamic));
        !problem.empty())
      return problem;
    for (std::size_t i = 0; i < entries && !ended; ++i)
    {
      const auto tag = static_cast<int64_t>(chunk[i].d_tag);
      const uint64_t value = chunk[i].d_un.d_val;
      ended = tag == DT_NULL;
      if (IsNameTag(tag))
        m_names.push_back(value);
      else if (tag == DT_SYMTAB)
        m_symbols = value;
      else if (tag == DT_STRTAB)
        m_strings = value;
      else if (tag == DT_STRSZ)
        m_stringsSize = value;
      else if (tag == DT_GNU_HASH || tag == DT_HASH)
        m_hashed = true;
    }
    done += entries;
  }
  if (!ended)
    return Damaged("its dynamic section has no end");
  // The loader takes the symbol and string tables for given; a module's
  // entry is looked up in its hash table.
  if (!m_symbols)
    return Damaged("its dynamic section names no symbol table");
  if (!m_strings || !m_stringsSize)
    return Damaged("its dynamic section names no string table");
  if (!m_hashed)
    return Damaged("its dynamic section names no hash table");
  return "";
}

// The names the section gives, each read up to its terminating zero within
// the string table, for the module's own folder.
std::string CModuleImage::ReadNames()
{
  uint64_t strings = 0;
  if (!Locate(*m_strings, *m_stringsSize, strings))
    return Outside("string table");
  std::string name;
  for (const uint64_t at : m_names)
  {
    if (at >= *m_stringsSize)
      return Damaged("a name in its dynamic section lies outside its string table");
    name.resize(static_cast<std::size_t>(std::min<uint64_t>(kLongestName, *m_stringsSize - at)));
    if (std::string problem = ReadAt(name.data(), name.size(), strings + at); !problem.empty())
      return problem;
    name.resize(std::strlen(name.c_str()));
    m_needsOrigin = m_needsOrigin || name.find("$ORIGIN") != std::string::npos ||
                    name.find("${ORIGIN}") != std::string::npos;
  }
  return "";
}

std::string CModuleImage::ReadAt(void* data, std::size_t size, uint64_t offset) const
{
  auto* bytes = static_cast<char*>(data);
  while (size > 0)
  {
    const ssize_t n = pread(m_descriptor, bytes, size, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR)
      continue;
    // A file that ends before its size is a failing device's or one being
    // replaced.
    if (n <= 0)
      return std::string("it cannot be read: ") + std::strerror(n < 0 ? errno : EIO);
    bytes += n;
    size -= static_cast<std::size_t>(n);
    offset += static_cast<uint64_t>(n);
  }
  return "";
}

bool CModuleImage::Locate(uint64_t address, uint64_t size, uint64_t& offset) const
{
  uint64_t end = 0;
  if (__builtin_add_overflow(address, size, &end))
    return false;
  for (const ProgramHeader* segment : m_loaded)
  {
    // Its end was checked against overflow (CheckLoadedSegments).
    if (address >= segment->p_vaddr && end <= segment->p_vaddr + segment->p_filesz)
    {
      offset = segment->p_offset + (address - segment->p_vaddr);
      return true;
    }
  }
  return false;
}

} // namespace Tessel::Platform::HostLibrary
