#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/rtas/ModuleRuns.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

// GNUstep's message ports, through which the test display's notification
// and pasteboard servers register, are Unix sockets named
// TEMP/NSMessagePort/ports/<two numbers of up to 7 digits>, whose paths the
// system holds in 107 bytes. scripts/with-display.sh measured TMPDIR in
// characters: with a TMPDIR of 40 characters and 70 bytes it kept TEMP in
// it, the servers could not register, it waited 10 s for them and ran the
// command without them. A TMPDIR naming ".." after a link, which GNUstep
// reads lexically, left them unregistered the same way. TEMP leaves each
// socket's path room in bytes and leads GNUstep where it leads the system,
// both servers register, and nothing of it is left.
TEST(WithDisplayTest, GNUstepsServersRegisterWhateverTheTemporaryFolder)
{
  const Tessel::Testing::CTemporaryFolder folder("with_display");
  ASSERT_FALSE(folder.Path().empty());
  const fs::path own(folder.Path());
  // Three bytes a character.
  std::string euros;
  for (int i = 0; i < 15; ++i)
    euros += "\u20ac";
  ASSERT_EQ(own.string().size() + 1 + 15, 40u);
  // A link to a folder two levels down, so that ".." after it is not the
  // folder holding it.
  fs::create_directories(own / "elsewhere" / "deep");
  fs::create_directory_symlink(own / "elsewhere" / "deep", own / "lnk");
  struct SCase
  {
    const char* name;
    // TMPDIR below the folder, made there.
    std::string temporary;
  };
  const SCase cases[] = {
    {"40 characters, 70 bytes", euros},
    {"\"..\" after a link", "lnk/../b"},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    const fs::path temporary = own / c.temporary;
    fs::create_directories(temporary);
    const fs::path errors = own / "err.txt";
    const Tessel::Testing::SHostRun run = Tessel::Testing::RunHost(
      "env",
      {"TMPDIR=" + temporary.string(), (fs::path(TESSEL_SOURCE_DIR) / "scripts" / "with-display.sh").string(), "sh",
       "-c", "printf \"%s\\n\" \"$TEMP\"; ls -A \"$TEMP/NSMessagePort/names\""},
      errors.string());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> lines = Tessel::Testing::TextLines(run.out);
    ASSERT_FALSE(lines.empty()) << run.out;
    const std::string sockets = lines[0];
    EXPECT_LE(sockets.size() + std::string("/NSMessagePort/ports/1234567.1234567").size(), 107u) << sockets;
    // GDNCServer and GNUstepGSPasteboardServer, as GNUstep names them.
    const std::vector<std::string> names(lines.begin() + 1, lines.end());
    EXPECT_EQ(names, (std::vector<std::string>{"R05Vc3RlcEdTUGFzdGVib2FyZFNlcnZlcg==", "R0ROQ1NlcnZlcg=="})) << run.err;
    EXPECT_FALSE(fs::exists(sockets)) << sockets << " is left";
    EXPECT_TRUE(fs::is_empty(temporary)) << "the script's folder is left";
  }
}

} // namespace
