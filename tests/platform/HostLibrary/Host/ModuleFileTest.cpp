#include <elf.h>
#include <gtest/gtest.h>
#include <link.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/HostLibrary/Host/ModuleFile.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestPaths.h"

namespace {

namespace ModuleFile = Tessel::Platform::HostLibrary::ModuleFile;
using Header = ElfW(Ehdr);
using Segment = ElfW(Phdr);

// An ELF object of this process's kind as the loader reads it: its header,
// its program header table right after it, then zeros up to size bytes
// (cut to size when the two are larger); edit changes the header last.
std::string Object(const std::vector<Segment>& segments, std::size_t size,
                   const std::function<void(Header&)>& edit = {})
{
  Header header{};
  std::memcpy(header.e_ident, ELFMAG, SELFMAG);
  header.e_ident[EI_CLASS] = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
  header.e_ident[EI_DATA] = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? ELFDATA2LSB : ELFDATA2MSB;
  header.e_ident[EI_VERSION] = EV_CURRENT;
  header.e_type = ET_DYN;
  header.e_ehsize = sizeof(Header);
  header.e_phoff = sizeof(Header);
  header.e_phentsize = sizeof(Segment);
  header.e_phnum = static_cast<uint16_t>(segments.size());
  if (edit)
    edit(header);
  std::string bytes(reinterpret_cast<const char*>(&header), sizeof(header));
  bytes.append(reinterpret_cast<const char*>(segments.data()), segments.size() * sizeof(Segment));
  bytes.resize(size);
  return bytes;
}

Segment Loaded(uint64_t offset, uint64_t size, uint32_t type = PT_LOAD)
{
  Segment segment{};
  segment.p_type = type;
  segment.p_offset = offset;
  segment.p_filesz = size;
  segment.p_memsz = size;
  return segment;
}

std::string CutShort(uint64_t size, uint64_t needed)
{
  return "it is damaged: cut short at " + std::to_string(size) + " bytes of " + std::to_string(needed);
}

// Header fields whose sum overflows, or passes what a file offset counts.
std::string BeyondAnyFile(const std::string& part)
{
  return "it is damaged: " + part + " beyond the end of any file";
}

} // namespace

// Every part the loader reads or maps must lie in the file: the header, the
// program header table and each loadable segment's bytes, the largest end
// named; garbage in the headers (a place past any file) is damage, not a
// file cut short. What is no object of this machine's kind, or one the
// loader refuses by its header, is left to the loader. (What a whole
// module's dynamic section names: CModuleImage's tests.)
TEST(ModuleFile, ACutShortObjectIsNamedWithWhatItsHeadersNeed)
{
  const Tessel::Testing::CTemporaryFolder folder("module_file");
  ASSERT_FALSE(folder.Path().empty());
  constexpr std::size_t kSize = 4096;
  constexpr uint64_t kPastAnything = UINT64_MAX;
  const std::string whole = Object({Loaded(0, 1000), Loaded(1000, kSize - 1000)}, kSize);
  struct SCase
  {
    const char* name;
    std::string bytes;
    std::string problem;
  };
  const SCase cases[] = {
    {"whole", whole, ""},
    {"a segment past the end", Object({Loaded(0, 1000), Loaded(1000, kSize)}, kSize), CutShort(kSize, 1000 + kSize)},
    {"the largest end named", Object({Loaded(0, 3 * kSize), Loaded(1000, kSize)}, kSize), CutShort(kSize, 3 * kSize)},
    {"a segment not loaded past the end", Object({Loaded(0, kSize), Loaded(0, 2 * kSize, PT_NOTE)}, kSize), ""},
    {"a segment's end past any file", Object({Loaded(kPastAnything, 2)}, kSize),
     BeyondAnyFile("a loaded segment lies")},
    {"a segment's end past what a file offset counts", Object({Loaded(uint64_t{1} << 63, 2)}, kSize),
     BeyondAnyFile("a loaded segment lies")},
    {"the table past the end", Object({}, 256, [](Header& h) { h.e_phnum = 100; }),
     CutShort(256, sizeof(Header) + 100 * sizeof(Segment))},
    {"the table's end past any file", Object({}, kSize, [](Header& h) {
       h.e_phoff = kPastAnything - 8;
       h.e_phnum = 1;
     }),
     BeyondAnyFile("its program header table lies")},
    {"the header cut", whole.substr(0, 40), CutShort(40, sizeof(Header))},
    {"the magic alone", whole.substr(0, SELFMAG), CutShort(SELFMAG, sizeof(Header))},
    {"no class", Object({Loaded(0, 2 * kSize)}, kSize, [](Header& h) { h.e_ident[EI_CLASS] = ELFCLASSNONE; }), ""},
    // Named by the check, not left to the loader, whose words would come
    // beside the host's.
    {"the other class", Object({Loaded(0, 2 * kSize)}, kSize,
                               [](Header& h) { h.e_ident[EI_CLASS] = sizeof(void*) == 8 ? ELFCLASS32 : ELFCLASS64; }),
     sizeof(void*) == 8 ? "it is a 32-bit module, not a 64-bit one" : "it is a 64-bit module, not a 32-bit one"},
    {"another byte order", Object({Loaded(0, 2 * kSize)}, kSize, [](Header& h) { h.e_ident[EI_DATA] = ELFDATANONE; }),
     ""},
    {"another table entry size", Object({Loaded(0, 2 * kSize)}, kSize, [](Header& h) { h.e_phentsize = 1; }), ""},
    {"no object", "not a module\n", ""},
    {"empty", "", ""},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    const std::string path = folder.Path("module.so");
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(c.bytes.data(),
                                                                  static_cast<std::streamsize>(c.bytes.size()));
    EXPECT_EQ(ModuleFile::Problem(path), c.problem);
  }

  // No regular file: said before anything is opened (a pipe would block).
  ASSERT_EQ(mkfifo(folder.Path("pipe.so").c_str(), 0600), 0);
  EXPECT_EQ(ModuleFile::Problem(folder.Path("pipe.so")), "it is not a file");
  EXPECT_EQ(ModuleFile::Problem(folder.Path()), "it is a folder");
  EXPECT_EQ(ModuleFile::Problem(folder.Path("missing.so")), std::strerror(ENOENT));
}

// Open hands the loader a whole module, and leaves the loader's own message
// for what the check leaves to it, naming the file given; a bare name is the
// loader's to find. (A module cut short goes no further than Problem:
// CPluginHost's tests load one.)
TEST(ModuleFile, OpenLoadsAWholeModuleAndGivesTheLoadersReasonOtherwise)
{
  if (*TESSEL_FIXTURE_PLUGIN_PATH == '\0')
    GTEST_SKIP() << "the fixture plug-in module is not built";
  std::string problem;
  {
    const Tessel::Platform::HostLibrary::CLoadedModule module = ModuleFile::Open(TESSEL_FIXTURE_PLUGIN_PATH, problem);
    EXPECT_TRUE(module.IsLoaded()) << problem;
    EXPECT_EQ(problem, "");
  }

  const Tessel::Testing::CTemporaryFolder folder("module_file");
  ASSERT_FALSE(folder.Path().empty());
  const std::string text = folder.Path("text.so");
  std::ofstream(text) << "not a module\n";
  EXPECT_FALSE(ModuleFile::Open(text, problem).IsLoaded());
  EXPECT_NE(problem.find(text + ": "), std::string::npos) << "the loader's message: " << problem;
  EXPECT_EQ(problem.find("/proc/"), std::string::npos) << "the loader's message: " << problem;
  EXPECT_FALSE(ModuleFile::Open("missing-module.so", problem).IsLoaded());
  EXPECT_NE(problem.find("missing-module.so"), std::string::npos) << "the loader's message: " << problem;
}
