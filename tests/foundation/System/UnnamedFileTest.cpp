#include <gtest/gtest.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/System/UnnamedFile.h"
#include "tests/support/TemporaryFolder.h"

namespace UnnamedFile = Tessel::System::UnnamedFile;

namespace {

namespace fs = std::filesystem;

std::vector<std::string> EntriesOf(const std::string& folder)
{
  std::vector<std::string> entries;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    entries.push_back(entry.path().filename().string());
  std::sort(entries.begin(), entries.end());
  return entries;
}

std::string TextOf(const std::string& path)
{
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Until it is placed the file has no name in the folder; placed, it is the
// target, made or replaced (a link there replaced, not followed; a file of
// the longest name the file system takes too, which the hidden name beside
// it made too long), and no other name is left. A target that cannot be
// replaced (a folder) stays as it was, and so does the folder.
TEST(UnnamedFileTest, APlacedFileIsItsTargetWholeAndNothingElseIsLeft)
{
  struct SCase
  {
    const char* name;
    // What the target is before: "" none, else a file's text, "->" a link
    // to the other file, "/" a folder.
    std::string before;
    bool placed;
    std::string file = "out.txt";
  };
  const SCase cases[] = {
    {"a new target", "", true},
    {"a file replaced", "the old text", true},
    {"a link replaced, not followed", "->", true},
    {"a folder in the way", "/", false},
    {"a file of the longest name replaced", "the old text", true, std::string(NAME_MAX - 4, 'n') + ".txt"},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    const Tessel::Testing::CTemporaryFolder folder("unnamed_file");
    ASSERT_FALSE(folder.Path().empty());
    const std::string target = folder.Path(c.file.c_str());
    const std::string other = folder.Path("other.txt");
    std::ofstream(other) << "the other file";
    if (c.before == "->")
      fs::create_symlink("other.txt", target);
    else if (c.before == "/")
      fs::create_directory(target);
    else if (!c.before.empty())
      std::ofstream(target) << c.before;
    const std::vector<std::string> entries = EntriesOf(folder.Path());

    const int descriptor = UnnamedFile::Open(target);
    ASSERT_GE(descriptor, 0) << std::strerror(errno);
    const std::string text = "the new text";
    ASSERT_EQ(write(descriptor, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    EXPECT_EQ(EntriesOf(folder.Path()), entries) << "a name before it is placed";

    EXPECT_EQ(UnnamedFile::Place(descriptor, target), c.placed);
    close(descriptor);
    std::vector<std::string> expected = entries;
    if (c.before.empty())
      expected.push_back(c.file);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(EntriesOf(folder.Path()), expected);
    EXPECT_EQ(TextOf(other), "the other file");
    if (c.placed)
    {
      EXPECT_FALSE(fs::is_symlink(target));
      EXPECT_EQ(TextOf(target), text);
    }
    else
    {
      EXPECT_TRUE(fs::is_directory(target));
    }
  }
}

// A hidden name is one no file has: names taken are passed over, and a
// failure other than a name taken ends the search with its errno.
TEST(UnnamedFileTest, AHiddenNameIsOneNoFileHas)
{
  std::vector<std::string> offered;
  std::string hidden;
  EXPECT_TRUE(UnnamedFile::NameBeside("/some/folder/out.wav", hidden, [&offered](const std::string& name) {
    offered.push_back(name);
    errno = EEXIST;
    return offered.size() == 3;
  }));
  ASSERT_EQ(offered.size(), 3u);
  EXPECT_EQ(hidden, offered.back());
  for (const std::string& name : offered)
  {
    SCOPED_TRACE(name);
    EXPECT_EQ(name.rfind("/some/folder/.out.wav.", 0), 0u);
    EXPECT_EQ(name.size(), std::string("/some/folder/.out.wav.").size() + 6);
  }
  EXPECT_NE(offered[0], offered[1]);
  EXPECT_NE(offered[1], offered[2]);

  offered.clear();
  EXPECT_FALSE(UnnamedFile::NameBeside("bare.txt", hidden, [&offered](const std::string& name) {
    offered.push_back(name);
    errno = EACCES;
    return false;
  }));
  EXPECT_EQ(errno, EACCES);
  ASSERT_EQ(offered.size(), 1u);
  EXPECT_EQ(offered.front().rfind(".bare.txt.", 0), 0u);
}

// Beside a name as long as a file system takes (NAME_MAX), the hidden name
// is no longer: the name is cut at its end, never inside a character of
// UTF-8 (it was 8 bytes longer, and refused as too long).
TEST(UnnamedFileTest, AHiddenNameBesideTheLongestNameFitsTheFileSystem)
{
  const std::string ascii = std::string(NAME_MAX - 4, 'n') + ".wav";
  // 127 characters of two bytes each.
  std::string accented;
  while (accented.size() + 2 <= NAME_MAX)
    accented += "\xC3\xA9";
  struct SCase
  {
    const char* name;
    std::string file;
    std::string kept;
  };
  const SCase cases[] = {
    {"one byte a character", ascii, ascii.substr(0, NAME_MAX - 8)},
    {"two bytes a character", accented, accented.substr(0, NAME_MAX - 9)},
    {"a name short enough", "out.wav", "out.wav"},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    std::string hidden;
    ASSERT_TRUE(UnnamedFile::NameBeside("/some/folder/" + c.file, hidden, [](const std::string&) { return true; }));
    const std::string stem = "/some/folder/." + c.kept + ".";
    EXPECT_EQ(hidden.substr(0, stem.size()), stem);
    EXPECT_EQ(hidden.size(), stem.size() + 6);
  }
}

} // namespace
