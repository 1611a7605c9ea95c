#include "platform/HostLibrary/Host/ModuleFile.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace Tessel::Platform::HostLibrary::ModuleFile {

namespace {

// The objects this process's loader takes: its own class and byte order.
using Header = ElfW(Ehdr);
using ProgramHeader = ElfW(Phdr);
constexpr unsigned char kClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
constexpr unsigned char kByteOrder = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? ELFDATA2LSB : ELFDATA2MSB;

// Reads size bytes at offset of the file open on descriptor; "" or why not
// (a file that ends before its size is a failing device's or one being
// replaced).
std::string ReadAt(int descriptor, void* data, std::size_t size, uint64_t offset)
{
  auto* bytes = static_cast<char*>(data);
  while (size > 0)
  {
    const ssize_t n = pread(descriptor, bytes, size, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return std::string("it cannot be read: ") + std::strerror(n < 0 ? errno : EIO);
    bytes += n;
    size -= static_cast<std::size_t>(n);
    offset += static_cast<uint64_t>(n);
  }
  return "";
}

// Where a part of the file at offset of size bytes ends; past any file when
// that overflows (garbage in a header).
uint64_t EndOf(uint64_t offset, uint64_t size)
{
  uint64_t end = 0;
  return __builtin_add_overflow(offset, size, &end) ? UINT64_MAX : end;
}

std::string CutShort(uint64_t size, uint64_t needed)
{
  return "it is damaged: cut short at " + std::to_string(size) + " bytes of " + std::to_string(needed);
}

// The headers of the file open on descriptor, of size bytes, against its
// size: the ELF header, the program header table, then the part of the file
// each loadable segment maps. What is no object of ours, or one the loader
// refuses by its header alone, is left to the loader. The table has at most
// 65535 entries: what is read is bounded whatever the header says.
std::string HeadersProblem(int descriptor, uint64_t size)
{
  unsigned char ident[EI_NIDENT] = {};
  if (size < SELFMAG)
    return "";
  if (std::string problem = ReadAt(descriptor, ident, std::min<uint64_t>(size, EI_NIDENT), 0); !problem.empty())
    return problem;
  if (std::memcmp(ident, ELFMAG, SELFMAG) != 0 ||
      (size > EI_DATA && (ident[EI_CLASS] != kClass || ident[EI_DATA] != kByteOrder)))
    return "";
  Header header;
  if (size < sizeof(header))
    return CutShort(size, sizeof(header));
  if (std::string problem = ReadAt(descriptor, &header, sizeof(header), 0); !problem.empty())
    return problem;
  if (header.e_phentsize != sizeof(ProgramHeader))
    return "";
  const uint64_t tableEnd = EndOf(header.e_phoff, uint64_t{header.e_phnum} * sizeof(ProgramHeader));
  if (tableEnd > size)
    return CutShort(size, tableEnd);
  std::vector<ProgramHeader> table(header.e_phnum);
  if (std::string problem = ReadAt(descriptor, table.data(), table.size() * sizeof(ProgramHeader), header.e_phoff);
      !problem.empty())
    return problem;
  uint64_t needed = 0;
  for (const ProgramHeader& segment : table)
    if (segment.p_type == PT_LOAD)
      needed = std::max(needed, EndOf(segment.p_offset, segment.p_filesz));
  return needed > size ? CutShort(size, needed) : "";
}

} // namespace

std::string Problem(const std::string& path)
{
  struct stat info;
  if (stat(path.c_str(), &info) != 0)
    return std::strerror(errno);
  if (S_ISDIR(info.st_mode))
    return "it is a folder";
  if (!S_ISREG(info.st_mode))
    return "it is not a file";
  // Not blocking, should a pipe have taken the file's place since; the
  // file opened is the one whose size counts.
  const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (descriptor < 0)
    return std::strerror(errno);
  std::string problem;
  if (fstat(descriptor, &info) != 0)
    problem = std::strerror(errno);
  else if (!S_ISREG(info.st_mode))
    problem = "it is not a file";
  else
    problem = HeadersProblem(descriptor, static_cast<uint64_t>(info.st_size));
  close(descriptor);
  return problem;
}

void* Open(const std::string& path, std::string& problem)
{
  problem = path.find('/') != std::string::npos ? Problem(path) : "";
  if (!problem.empty())
    return nullptr;
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr)
  {
    const char* error = dlerror();
    problem = error != nullptr ? error : "unknown error";
  }
  return handle;
}

} // namespace Tessel::Platform::HostLibrary::ModuleFile
