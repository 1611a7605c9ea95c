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
using Symbol = ElfW(Sym);

// The objects this process's loader takes: its own class and byte order.
constexpr unsigned char kClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
constexpr unsigned char kByteOrder = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? ELFDATA2LSB : ELFDATA2MSB;

// No file holds more bytes than a file offset counts: a header giving a
// place beyond is garbage, not a file cut short.
constexpr uint64_t kLargestFile = static_cast<uint64_t>(std::numeric_limits<off_t>::max());

// Entries of a table read at a time: memory stays small whatever a table's
// size.
constexpr std::size_t kChunkEntries = 512;

// Version indexes are 16 bits: lists of more needs, definitions and their
// names than two such ranges are no real lists (a walk that has no end).
constexpr uint32_t kMostVersionEntries = 2 * 65536;

constexpr char kOutside[] = " lies outside its loaded segments";
constexpr char kMalformedHash[] = "its hash table is malformed";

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
  return Damaged(std::string("its ") + part + kOutside);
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

// The tags of the entries the checks read; the others are passed over.
constexpr int64_t kKeptTags[] = {
  DT_STRTAB, DT_STRSZ,  DT_SYMTAB,   DT_HASH,    DT_GNU_HASH, DT_RELA,       DT_RELASZ,       DT_RELAENT,
  DT_REL,    DT_RELSZ,  DT_RELENT,   DT_RELR,    DT_RELRSZ,   DT_RELRENT,    DT_JMPREL,       DT_PLTRELSZ,
  DT_PLTGOT, DT_INIT,   DT_FINI,     DT_VERSYM,  DT_VERDEF,   DT_INIT_ARRAY, DT_INIT_ARRAYSZ, DT_FINI_ARRAY,
  DT_FINI_ARRAYSZ, DT_VERNEED,
};

// A table the dynamic section names by address, with the entry giving its
// size in bytes and, where the loader asserts one, the entry giving the
// size of its entries. The loader reads the size entries whenever the
// address is given: one missing kills it as surely as a wrong address.
struct SSizedTable
{
  int64_t address;
  int64_t size;
  int64_t entrySize; // DT_NULL: none
  uint64_t expectedEntrySize;
  const char* name;
};

constexpr SSizedTable kSizedTables[] = {
  {DT_STRTAB, DT_STRSZ, DT_NULL, 0, "string table"},
  {DT_RELA, DT_RELASZ, DT_RELAENT, sizeof(ElfW(Rela)), "relocation table"},
  {DT_REL, DT_RELSZ, DT_RELENT, sizeof(ElfW(Rel)), "relocation table"},
  {DT_RELR, DT_RELRSZ, DT_RELRENT, sizeof(ElfW(Relr)), "relative relocation table"},
  {DT_JMPREL, DT_PLTRELSZ, DT_NULL, 0, "PLT relocation table"},
  {DT_INIT_ARRAY, DT_INIT_ARRAYSZ, DT_NULL, 0, "initialiser table"},
  {DT_FINI_ARRAY, DT_FINI_ARRAYSZ, DT_NULL, 0, "finaliser table"},
};

// What the loader calls or fills at an address the dynamic section gives:
// the initialiser and finaliser functions, and the three words of the
// global offset table it fills for lazy binding.
struct SPlace
{
  int64_t tag;
  uint64_t size;
  const char* name;
};

constexpr SPlace kPlaces[] = {
  {DT_INIT, 1, "initialiser"},
  {DT_FINI, 1, "finaliser"},
  {DT_PLTGOT, 3 * sizeof(ElfW(Addr)), "global offset table"},
};

// What a version list's entry and its names give: a name (an offset into
// the string table), where its own list of names starts and the next entry.
struct SVersionLinks
{
  std::optional<uint32_t> name;
  uint32_t names;
  uint32_t next;
};

SVersionLinks Links(const ElfW(Verneed)& need)
{
  return {need.vn_file, need.vn_aux, need.vn_next};
}

SVersionLinks Links(const ElfW(Vernaux)& name)
{
  return {name.vna_name, 0, name.vna_next};
}

SVersionLinks Links(const ElfW(Verdef)& definition)
{
  return {std::nullopt, definition.vd_aux, definition.vd_next};
}

SVersionLinks Links(const ElfW(Verdaux)& name)
{
  return {name.vda_name, 0, name.vda_next};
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
    [](CModuleImage& image) { return image.CheckSizedTables(); },
    [](CModuleImage& image) { return image.CheckHashTable(); },
    [](CModuleImage& image) { return image.CheckSymbolTables(); },
    [](CModuleImage& image) { return image.CheckVersionLists(); },
    [](CModuleImage& image) { return image.CheckEntryPoints(); },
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
  unsigned char ident[EI_NIDENT] = {};
  if (m_size < SELFMAG)
    return "";
  if (std::string problem = ReadAt(ident, std::min<uint64_t>(m_size, EI_NIDENT), 0); !problem.empty())
    return problem;
  if (std::memcmp(ident, ELFMAG, SELFMAG) != 0)
    return "";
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
  uint64_t offset = 0;
  for (const ProgramHeader& header : m_programHeaders)
  {
    if (header.p_type == PT_PHDR &&
        !Locate(header.p_vaddr, uint64_t{m_header.e_phnum} * sizeof(ProgramHeader), offset))
      return Outside("program header table");
    if (header.p_type == PT_TLS && header.p_filesz != 0 && !Locate(header.p_vaddr, header.p_filesz, offset))
      return Outside("thread-local image");
    if (header.p_type == PT_GNU_PROPERTY && !Locate(header.p_vaddr, header.p_memsz, offset))
      return Outside("property note");
  }
  return "";
}

// The loader reads the section at its address up to its terminating entry,
// whatever its size says: the section lies in a loaded segment's bytes of
// the file and ends there.
std::string CModuleImage::ReadDynamicSection()
{
  uint64_t offset = 0;
  if (!Locate(m_dynamic->p_vaddr, m_dynamic->p_filesz, offset))
    return Outside("dynamic section");
  bool ended = false;
  const std::string problem = ForEachLoaded<Dynamic>(
    m_dynamic->p_vaddr, m_dynamic->p_filesz / sizeof(Dynamic), "dynamic section", [this, &ended](const Dynamic& entry) {
      const auto tag = static_cast<int64_t>(entry.d_tag);
      ended = tag == DT_NULL;
      if (IsNameTag(tag))
        m_largestName = std::max(m_largestName.value_or(0), uint64_t{entry.d_un.d_val});
      else if (std::find(std::begin(kKeptTags), std::end(kKeptTags), tag) != std::end(kKeptTags))
        m_values[tag] = entry.d_un.d_val;
      return !ended;
    });
  if (!problem.empty())
    return problem;
  if (!ended)
    return Damaged("its dynamic section has no end");
  // The loader takes the symbol and string tables for given; a module's
  // entry is looked up in its hash table.
  if (!Value(DT_SYMTAB))
    return Damaged("its dynamic section names no symbol table");
  if (!Value(DT_STRTAB) || !Value(DT_STRSZ))
    return Damaged("its dynamic section names no string table");
  if (!Value(DT_GNU_HASH) && !Value(DT_HASH))
    return Damaged("its dynamic section names no hash table");
  return "";
}

std::string CModuleImage::CheckSizedTables() const
{
  for (const SSizedTable& table : kSizedTables)
  {
    const std::optional<uint64_t> address = Value(table.address);
    if (!address)
      continue;
    const std::optional<uint64_t> size = Value(table.size);
    if (!size)
      return Damaged(std::string("its ") + table.name + " has no size");
    if (table.entrySize != DT_NULL && Value(table.entrySize) != table.expectedEntrySize)
      return Damaged(std::string("its ") + table.name + " has entries of another size");
    uint64_t offset = 0;
    if (!Locate(*address, *size, offset))
      return Outside(table.name);
  }
  // Every name is read up to its terminating zero: the table's last byte
  // ends them all.
  const uint64_t strings = *Value(DT_STRTAB);
  const uint64_t stringsSize = *Value(DT_STRSZ);
  char last = 1;
  if (stringsSize == 0 || !ReadLoaded(last, strings + stringsSize - 1, "string table").empty() || last != 0)
    return Damaged("its string table has no end");
  if (m_largestName && !IsName(*m_largestName))
    return Damaged("a name in its dynamic section lies outside its string table");
  return "";
}

// The loader looks names up in the GNU hash table when there is one, else
// in the System V one; the symbol table has as many entries as it tells.
std::string CModuleImage::CheckHashTable()
{
  if (const std::optional<uint64_t> gnu = Value(DT_GNU_HASH))
    return CheckGnuHash(*gnu);
  return CheckSysvHash(*Value(DT_HASH));
}

// Its header (buckets, the first symbol hashed, the Bloom filter's words, a
// shift), the filter, the buckets, each the first symbol of a chain, then
// the chains, one word a symbol from the first hashed on, the last of each
// chain marked by its lowest bit. The loader masks hashes with the filter's
// words less one: a count that is no power of two reads past the filter.
std::string CModuleImage::CheckGnuHash(uint64_t address)
{
  uint32_t header[4] = {};
  if (std::string problem = ReadLoaded(header, address, "hash table"); !problem.empty())
    return problem;
  const uint32_t buckets = header[0];
  const uint32_t firstHashed = header[1];
  const uint32_t filterWords = header[2];
  if (filterWords == 0 || (filterWords & (filterWords - 1)) != 0)
    return Damaged(kMalformedHash);
  const uint64_t bucketsAt = address + sizeof(header) + uint64_t{filterWords} * sizeof(ElfW(Addr));
  uint64_t offset = 0;
  if (bucketsAt < address || !Locate(address, bucketsAt - address + uint64_t{buckets} * sizeof(uint32_t), offset))
    return Outside("hash table");
  uint32_t lastChain = 0;
  bool belowFirst = false;
  if (std::string problem = ForEachLoaded<uint32_t>(bucketsAt, buckets, "hash table",
                                                    [&](uint32_t first) {
                                                      belowFirst = belowFirst || (first != 0 && first < firstHashed);
                                                      lastChain = std::max(lastChain, first);
                                                      return true;
                                                    });
      !problem.empty())
    return problem;
  if (belowFirst)
    return Damaged(kMalformedHash);
  m_symbols = firstHashed;
  if (lastChain == 0)
    return "";
  // The chain that starts last ends last: every chain ends at or before its
  // end.
  const uint64_t chainAt = bucketsAt + uint64_t{buckets} * sizeof(uint32_t) +
                           uint64_t{lastChain - firstHashed} * sizeof(uint32_t);
  uint64_t symbol = lastChain;
  bool ended = false;
  if (std::string problem = ForEachLoaded<uint32_t>(chainAt, RoomAt(chainAt) / sizeof(uint32_t), "hash table",
                                                    [&](uint32_t hash) {
                                                      ended = (hash & 1u) != 0;
                                                      symbol += ended ? 0 : 1;
                                                      return !ended;
                                                    });
      !problem.empty())
    return problem;
  if (!ended)
    return Outside("hash table");
  m_symbols = symbol + 1;
  return "";
}

// Its bucket and chain counts, then the buckets and the chains, each the
// number of a symbol, which the chains count. (A chain that loops, which
// no linker writes, is not looked for: only a lookup of a name the module
// lacks would walk it.)
std::string CModuleImage::CheckSysvHash(uint64_t address)
{
  uint32_t header[2] = {};
  if (std::string problem = ReadLoaded(header, address, "hash table"); !problem.empty())
    return problem;
  const uint64_t entries = uint64_t{header[0]} + header[1];
  uint64_t offset = 0;
  if (!Locate(address, sizeof(header) + entries * sizeof(uint32_t), offset))
    return Outside("hash table");
  bool outOfRange = false;
  const uint32_t symbols = header[1];
  if (std::string problem = ForEachLoaded<uint32_t>(address + sizeof(header), entries, "hash table",
                                                    [&](uint32_t symbol) {
                                                      outOfRange = symbol >= symbols;
                                                      return !outOfRange;
                                                    });
      !problem.empty())
    return problem;
  if (outOfRange)
    return Damaged(kMalformedHash);
  m_symbols = symbols;
  return "";
}

std::string CModuleImage::CheckSymbolTables() const
{
  uint64_t offset = 0;
  uint64_t size = 0;
  if (__builtin_mul_overflow(m_symbols, sizeof(Symbol), &size) || !Locate(*Value(DT_SYMTAB), size, offset))
    return Outside("symbol table");
  const std::optional<uint64_t> versions = Value(DT_VERSYM);
  if (versions && !Locate(*versions, m_symbols * sizeof(ElfW(Versym)), offset))
    return Outside("symbol version table");
  return "";
}

// A version list: entries chained by the offset of the next, each with a
// list of names chained alike, which the loader walks until an entry gives
// no next. Each need names a library and the versions of it needed; each
// definition the versions this module defines.
template <typename Entry, typename Name>
std::string CModuleImage::CheckVersionList(int64_t tag, const char* part) const
{
  const std::optional<uint64_t> first = Value(tag);
  if (!first)
    return "";
  const std::string nameOutside = std::string("a name in its ") + part + " lies outside its string table";
  uint32_t entries = 0;
  for (uint64_t at = *first;;)
  {
    Entry entry{};
    if (std::string problem = ReadLoaded(entry, at, part); !problem.empty())
      return problem;
    const SVersionLinks links = Links(entry);
    if (links.name && !IsName(*links.name))
      return Damaged(nameOutside);
    uint64_t nameAt = 0;
    if (__builtin_add_overflow(at, uint64_t{links.names}, &nameAt))
      return Outside(part);
    while (true)
    {
      if (++entries > kMostVersionEntries)
        return Damaged(std::string("its ") + part + " has no end");
      Name name{};
      if (std::string problem = ReadLoaded(name, nameAt, part); !problem.empty())
        return problem;
      const SVersionLinks nameLinks = Links(name);
      if (!IsName(*nameLinks.name))
        return Damaged(nameOutside);
      if (nameLinks.next == 0)
        break;
      if (__builtin_add_overflow(nameAt, uint64_t{nameLinks.next}, &nameAt))
        return Outside(part);
    }
    if (links.next == 0)
      return "";
    if (++entries > kMostVersionEntries)
      return Damaged(std::string("its ") + part + " has no end");
    if (__builtin_add_overflow(at, uint64_t{links.next}, &at))
      return Outside(part);
  }
}

std::string CModuleImage::CheckVersionLists() const
{
  if (std::string problem = CheckVersionList<ElfW(Verneed), ElfW(Vernaux)>(DT_VERNEED, "version need list");
      !problem.empty())
    return problem;
  return CheckVersionList<ElfW(Verdef), ElfW(Verdaux)>(DT_VERDEF, "version definition list");
}

std::string CModuleImage::CheckEntryPoints() const
{
  uint64_t offset = 0;
  for (const SPlace& place : kPlaces)
  {
    const std::optional<uint64_t> address = Value(place.tag);
    if (address && !Locate(*address, place.size, offset))
      return Outside(place.name);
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

template <typename T>
std::string CModuleImage::ReadLoaded(T& entry, uint64_t address, const char* part) const
{
  uint64_t offset = 0;
  if (!Locate(address, sizeof(entry), offset))
    return Outside(part);
  return ReadAt(&entry, sizeof(entry), offset);
}

template <typename T, typename Each>
std::string CModuleImage::ForEachLoaded(uint64_t address, uint64_t count, const char* part, Each each) const
{
  T chunk[kChunkEntries];
  for (uint64_t done = 0; done < count;)
  {
    const std::size_t entries = static_cast<std::size_t>(std::min<uint64_t>(kChunkEntries, count - done));
    uint64_t offset = 0;
    if (!Locate(address + done * sizeof(T), entries * sizeof(T), offset))
      return Outside(part);
    if (std::string problem = ReadAt(chunk, entries * sizeof(T), offset); !problem.empty())
      return problem;
    for (std::size_t i = 0; i < entries; ++i)
      if (!each(chunk[i]))
        return "";
    done += entries;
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

uint64_t CModuleImage::RoomAt(uint64_t address) const
{
  for (const ProgramHeader* segment : m_loaded)
    if (address >= segment->p_vaddr && address < segment->p_vaddr + segment->p_filesz)
      return segment->p_vaddr + segment->p_filesz - address;
  return 0;
}

std::optional<uint64_t> CModuleImage::Value(int64_t tag) const
{
  const auto found = m_values.find(tag);
  return found != m_values.end() ? std::optional<uint64_t>(found->second) : std::nullopt;
}

bool CModuleImage::IsName(uint64_t offset) const
{
  return offset < *Value(DT_STRSZ);
}

} // namespace Tessel::Platform::HostLibrary
