#include <elf.h>
#include <gtest/gtest.h>
#include <link.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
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

// The machine this process runs on, as an ELF header names it: that of the
// test program's own file.
uint16_t ThisMachine()
{
  Header header{};
  if (std::FILE* self = std::fopen("/proc/self/exe", "rb"))
  {
    if (std::fread(&header, sizeof(header), 1, self) != 1)
      header.e_machine = EM_NONE;
    std::fclose(self);
  }
  return header.e_machine;
}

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
  header.e_machine = ThisMachine();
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

const std::string kNoModule = "it is not a module (no ELF object)";

// How the check names this machine.
std::string MachineName()
{
  switch (ThisMachine())
  {
    case EM_X86_64:
      return "x86-64";
    case EM_386:
      return "32-bit x86";
    default:
      return "?";
  }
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
    // Which the loader calls "No such file or directory".
    {"another machine", Object({Loaded(0, 2 * kSize)}, kSize,
                               [](Header& h) { h.e_machine = h.e_machine == EM_AARCH64 ? EM_X86_64 : EM_AARCH64; }),
     ThisMachine() == EM_AARCH64 ? "it is a module for x86-64, not for aarch64 (64-bit ARM)"
                                 : "it is a module for aarch64 (64-bit ARM), not for " + MachineName()},
    {"no object", "not a module\n", kNoModule},
    {"empty", "", kNoModule},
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

// Open hands the loader a whole module, and for an object the check leaves
// to the loader gives the loader's reason alone, without the name it knows
// the file by (the caller names the file); a bare name is the loader's to
// find. (A module cut short goes no further than Problem: CPluginHost's
// tests load one.)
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
  const std::string executable = folder.Path("executable.so");
  std::filesystem::copy_file(TESSEL_FIXTURE_PLUGIN_PATH, executable);
  {
    std::fstream file(executable, std::ios::in | std::ios::out | std::ios::binary);
    Header header{};
    file.read(reinterpret_cast<char*>(&header), sizeof(header));
    header.e_type = ET_EXEC;
    file.seekp(0);
    file.write(reinterpret_cast<const char*>(&header), sizeof(header));
  }
  EXPECT_FALSE(ModuleFile::Open(executable, problem).IsLoaded());
  EXPECT_NE(problem, "");
  EXPECT_EQ(problem.find(executable), std::string::npos) << "the loader's reason: " << problem;
  EXPECT_EQ(problem.find("/proc/"), std::string::npos) << "the loader's reason: " << problem;
  EXPECT_FALSE(ModuleFile::Open("missing-module.so", problem).IsLoaded());
  EXPECT_NE(problem.find("missing-module.so"), std::string::npos) << "the loader's message: " << problem;
}

// A module that finds the library it needs beside it, through $ORIGIN in
// its search path, loads from wherever the two are copied (handed the
// file's descriptor, the loader took /proc/<pid>/fd for its folder), also
// through a link to it from elsewhere: its folder is its file's. Without
// the library beside it, the loader's reason names the library.
TEST(ModuleFile, AModuleFindsTheLibraryBesideItThroughItsOrigin)
{
  if (*TESSEL_ORIGIN_MODULE_PATH == '\0')
    GTEST_SKIP() << "the $ORIGIN module is not built";
  namespace fs = std::filesystem;
  const Tessel::Testing::CTemporaryFolder folder("module_origin");
  ASSERT_FALSE(folder.Path().empty());
  const fs::path copies = fs::path(folder.Path()) / "modules";
  fs::create_directories(copies);
  const fs::path module = copies / fs::path(TESSEL_ORIGIN_MODULE_PATH).filename();
  const fs::path library = copies / fs::path(TESSEL_ORIGIN_LIBRARY_PATH).filename();
  fs::copy_file(TESSEL_ORIGIN_MODULE_PATH, module);
  fs::copy_file(TESSEL_ORIGIN_LIBRARY_PATH, library);
  const fs::path link = fs::path(folder.Path()) / "link.so";
  fs::create_symlink(module, link);

  for (const fs::path& path : {module, link})
  {
    SCOPED_TRACE(path.string());
    std::string problem;
    const Tessel::Platform::HostLibrary::CLoadedModule loaded = ModuleFile::Open(path.string(), problem);
    ASSERT_TRUE(loaded.IsLoaded()) << problem;
    using FAnswer = int (*)();
    const auto answer = reinterpret_cast<FAnswer>(loaded.Find("TesselTestOriginModuleAnswer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
  }

  fs::remove(library);
  std::string problem;
  EXPECT_FALSE(ModuleFile::Open(module.string(), problem).IsLoaded());
  EXPECT_EQ(problem.rfind(library.filename().string() + ": cannot open shared object file", 0), 0u) << problem;
}
