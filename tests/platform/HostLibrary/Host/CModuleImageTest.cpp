/*
 * Checks the verdict CModuleImage gives on a module file before the loader would see it. A table
 * of cases each pairs an edit of the ELF headers or the dynamic section with the exact message
 * expected. For each case a fresh copy of the built fixture module is edited through CModuleBytes,
 * closed, and then read again from disk by the check. An empty message means the module passes.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/HostLibrary/Host/CModuleImage.h"
#include "tests/support/CModuleBytes.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestPaths.h"

namespace {

using Tessel::Platform::HostLibrary::CModuleImage;
using Tessel::Testing::CModuleBytes;
using ProgramHeader = CModuleBytes::ProgramHeader;

constexpr uint64_t kFarAway = CModuleBytes::kFarAway;

// Gives the check's message for the file, with the size taken from the open descriptor itself. A
// file that cannot be opened gives a text of its own, which matches no expected message and so
// fails the case.
std::string ProblemOf(const std::string& path)
{
  const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat info;
  if (descriptor < 0 || fstat(descriptor, &info) != 0)
    return "cannot open " + path;
  // The image is a temporary that ends with this statement, so the descriptor is closed only once
  // nothing reads through it.
  std::string problem = CModuleImage(descriptor, static_cast<uint64_t>(info.st_size)).Problem();
  close(descriptor);
  return problem;
}

// Edits the program header of the type (the nth of it).
void EditProgramHeader(CModuleBytes& module, uint32_t type, const std::function<void(ProgramHeader&)>& edit,
                       int nth = 0)
{
  const std::vector<ProgramHeader> headers = module.GetProgramHeaders();
  for (std::size_t i = 0; i < headers.size(); ++i)
  {
    // The count goes down only at headers of the wanted type, since a mismatch ends the condition
    // early. With nth 1, the first match is skipped (1 > 0, leaving 0) and the second is edited.
    if (headers[i].p_type != type || nth-- > 0)
      continue;
    ProgramHeader header = headers[i];
    edit(header);
    module.SetProgramHeader(i, header);
    return;
  }
  // Without this failure a case whose header is missing would go on with an undamaged module.
  ADD_FAILURE() << "no program header of type " << type;
}

} // namespace

// A module as built passes; each way a broken copy or a crafted file damages
// what the check reads is named, the file's size kept (so the cut-short
// check alone passes each). The first rows are the damages every host test
// meets; the rest reach each part of the headers and the dynamic section
// the check reads. (What the loader meets beyond: the host's tests, which
// load damaged modules in a watched process.)
TEST(CModuleImage, AWholeModulePassesAndEachDamageTheLoaderWouldMeetIsNamed)
{
  if (*TESSEL_FIXTURE_PLUGIN_PATH == '\0')
    GTEST_SKIP() << "the fixture plug-in module is not built";
  const Tessel::Testing::CTemporaryFolder folder("module_image");
  ASSERT_FALSE(folder.Path().empty());
  const std::string path = folder.Path("module.so");

  struct SCase
  {
    std::string name;
    std::function<void(CModuleBytes&)> damage;
    std::string problem;
  };
  std::vector<SCase> cases = {{"whole", [](CModuleBytes&) {}, ""}};
  // The shared damages carry their full message, while the rows below build theirs with the two
  // helpers.
  for (const Tessel::Testing::SModuleDamage& damage : Tessel::Testing::ModuleDamages())
    cases.push_back({damage.name, damage.damage, damage.problem});
  const auto damaged = [](const std::string& what) { return "it is damaged: " + what; };
  // For "dynamic section" this gives "it is damaged: its dynamic section lies outside its loaded
  // segments".
  const auto outside = [&](const std::string& part) { return damaged("its " + part + " lies outside its loaded segments"); };
  const std::vector<SCase> more = {
    {"the program header table's end past any file",
     [](CModuleBytes& module) {
       CModuleBytes::Header header = module.GetHeader();
       // Chosen so that offset plus table size overflows: with one 56-byte header of a 64-bit file
       // the sum wraps round to 47, which a plain comparison with the file size would accept.
       header.e_phoff = UINT64_MAX - 8;
       module.SetHeader(header);
     },
     damaged("its program header table lies beyond the end of any file")},
    {"a loaded segment's end past any address",
     [](CModuleBytes& module) { EditProgramHeader(module, PT_LOAD, [](ProgramHeader& h) { h.p_vaddr = UINT64_MAX - 8; }); },
     damaged("a loaded segment ends beyond the end of memory")},
    {"a loaded segment taking more of the file than of memory",
     [](CModuleBytes& module) {
       // One byte too few is the smallest breach of the rule that a segment's memory size is at
       // least its file size.
       EditProgramHeader(module, PT_LOAD, [](ProgramHeader& h) { h.p_memsz = h.p_filesz - 1; });
     },
     damaged("a loaded segment takes more of the file than of memory")},
    {"the loaded segments out of order",
     [](CModuleBytes& module) {
       // Only the first loaded segment moves, so it no longer lies below those after it, though
       // ELF wants them in ascending address order.
       EditProgramHeader(module, PT_LOAD, [](ProgramHeader& h) { h.p_vaddr += kFarAway; });
     },
     damaged("its loaded segments overlap or are out of order")},
    {"the dynamic section running past its segment's bytes",
     [](CModuleBytes& module) {
       // The section's start stays good; only its length runs out of the segment.
       EditProgramHeader(module, PT_DYNAMIC, [](ProgramHeader& h) { h.p_filesz = kFarAway; });
     },
     outside("dynamic section")},
    {"no symbol table", [](CModuleBytes& module) { module.HideDynamicEntry(DT_SYMTAB); },
     damaged("its dynamic section names no symbol table")},
    {"no string table size", [](CModuleBytes& module) { module.HideDynamicEntry(DT_STRSZ); },
     damaged("its dynamic section names no string table")},
    {"no hash table",
     [](CModuleBytes& module) {
       // Either kind of hash table would satisfy the check, so both must go. The older DT_HASH is
       // looked for first, as a linker may write only the GNU one.
       module.HideDynamicEntry(DT_GNU_HASH);
       if (module.FindDynamicEntry(DT_HASH) != CModuleBytes::kNowhere)
         module.HideDynamicEntry(DT_HASH);
     },
     damaged("its dynamic section names no hash table")},
    {"a library's name outside the string table",
     [](CModuleBytes& module) { module.SetDynamicValue(DT_NEEDED, module.GetDynamicValue(DT_STRSZ)); },
     damaged("a name in its dynamic section lies outside its string table")},
  };
  cases.insert(cases.end(), more.begin(), more.end());

  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    // The path is shared by the cases, so each starts from a whole copy; otherwise the damages
    // would add up and an earlier one could be reported.
    std::filesystem::copy_file(TESSEL_FIXTURE_PLUGIN_PATH, path, std::filesystem::copy_options::overwrite_existing);
    {
      // The inner scope ends the editor before ProblemOf opens the same file.
      CModuleBytes module(path);
      ASSERT_TRUE(module.IsValid());
      c.damage(module);
      ASSERT_TRUE(module.IsValid()) << "the damage was written";
    }
    EXPECT_EQ(ProblemOf(path), c.problem);
  }
}
