/*
 * Checks path handling in two parts: text operations, driven by tables of inputs and expected
 * results, and file-system queries, run inside a temporary folder. The text operations either edit
 * the path in place or return a part of it as a new string that the caller must free. The fixture
 * creates the folder before a test and removes it afterwards, together with the entries it knows
 * by name.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/CoreUtilities/CFilePath.h"

using Tessel::CoreUtilities::CFilePath;

namespace {

// Takes over an array-new string handed out by a path.
std::string Take(char* text)
{
  std::unique_ptr<char[]> owned(text);
  // A null result gets a visible text of its own, so it cannot pass for an empty part.
  return owned ? std::string(owned.get()) : std::string("<null>");
}

} // namespace

TEST(CFilePath, Normalize)
{
  struct Case { const char* path; const char* normalized; };
  // Runs of either kind of slash shrink to a single '/', at the start of the path too, but dot
  // segments are not resolved: "a/./../b" stays as it is.
  const Case cases[] = {
    {"a\\b//c", "a/b/c"},
    {"/x//y/", "/x/y/"},
    {"name.xml", "name.xml"},
    {"//a", "/a"},
    {"\\\\server\\share", "/server/share"},
    {"a/./../b", "a/./../b"},
    {"a///", "a/"},
    {"", ""},
  };
  for (const Case& c : cases)
  {
    CFilePath path(c.path);
    path.Normalize();
    EXPECT_STREQ(path.GetString(), c.normalized) << c.path;
  }
}

TEST(CFilePath, AppendAndInsertBeforeExtension)
{
  struct Case { const char* path; const char* component; const char* joined; };
  // A separator is added only after a non-empty path that does not end in one, so "/" and "b" give
  // "/b". An empty component still adds it ("a" becomes "a/"), while a null one changes nothing.
  const Case appends[] = {
    {"a", "b", "a/b"},
    {"a/", "b", "a/b"},
    {"", "b", "b"},
    {nullptr, "b", "b"},
    {"/", "b", "/b"},
    {"a", "", "a/"},
    {"a", nullptr, "a"},
  };
  for (const Case& c : appends)
  {
    CFilePath path(c.path);
    path.Append(c.component);
    EXPECT_STREQ(path.GetString(), c.joined) << (c.path ? c.path : "null");
  }

  // The last dot marks the extension, so "/p/a.b.c" becomes "/p/a.b_x.c". Without an extension the
  // text is not inserted at all.
  const Case inserts[] = {
    {"/p/f.xml", "_x", "/p/f_x.xml"},
    {"/p/f", "_x", "/p/f"},
    {"/p/a.b.c", "_x", "/p/a.b_x.c"},
  };
  for (const Case& c : inserts)
  {
    CFilePath path(c.path);
    path.InsertBeforeExtension(c.component);
    EXPECT_STREQ(path.GetString(), c.joined) << c.path;
  }
}

TEST(CFilePath, Parts)
{
  struct Case { const char* path; const char* directory; const char* fileName; const char* withoutExtension; };
  // The directory keeps its final slash, so directory and file name joined give the path back. A
  // dot in a folder name ("/p.d/f") starts no extension, whereas ".hidden" is all extension and
  // leaves an empty name.
  const Case cases[] = {
    {"/p/f.xml", "/p/", "f.xml", "f"},
    {"f.xml", "", "f.xml", "f"},
    {"/p/a.b.c", "/p/", "a.b.c", "a.b"},
    {"/p.d/f", "/p.d/", "f", "f"},
    {"/p/.hidden", "/p/", ".hidden", ""},
    {"/p/", "/p/", "", ""},
    {"", "", "", ""},
  };
  for (const Case& c : cases)
  {
    const CFilePath path(c.path);
    EXPECT_EQ(Take(path.GetDirectory()), c.directory) << c.path;
    EXPECT_EQ(Take(path.GetFileName()), c.fileName) << c.path;
    EXPECT_EQ(Take(path.GetFileNameWithoutExtension()), c.withoutExtension) << c.path;
  }
}

TEST(CFilePath, DetachAndAttach)
{
  CFilePath path("/p/f.xml");
  // The buffer leaves the path, which then reads as empty, and is handed back by Attach below, so
  // the test does not free it.
  char* buffer = path.Detach();
  EXPECT_STREQ(buffer, "/p/f.xml");
  EXPECT_STREQ(path.GetString(), "");
  path.Attach(buffer);
  EXPECT_STREQ(path.GetString(), "/p/f.xml");
  path.Attach(nullptr);
  EXPECT_STREQ(path.GetString(), "");
  // An empty path reads as "" but has no buffer to give away, hence null here.
  EXPECT_EQ(path.Detach(), nullptr);
}

TEST(CFilePath, MakeRelative)
{
  struct Case { const char* path; const char* base; bool removed; const char* result; };
  // The base matches with or without a final slash and with either kind of slash. The separator
  // after it is removed as well, so the result "Skins/a.xml" is truly relative.
  const Case cases[] = {
    {"/users/x/data/Skins/a.xml", "/users/x/data", true, "Skins/a.xml"},
    {"/users/x/data/Skins/a.xml", "/users/x/data/", true, "Skins/a.xml"},
    {"\\users\\x\\data\\\\a.xml", "/users/x/data", true, "a.xml"},
    {"/users/x/data/a.xml", "\\users\\x\\data", true, "a.xml"},
    // A folder whose name only starts like the base is not inside it.
    {"/users/x/database/a.xml", "/users/x/data", false, "/users/x/database/a.xml"},
    // File names are case-sensitive: these are different folders.
    {"/users/x/data/Skins/a.xml", "/Users/X/Data", false, "/users/x/data/Skins/a.xml"},
    // The path is normalised even when nothing is removed.
    {"/elsewhere//a.xml", "/users", false, "/elsewhere/a.xml"},
    // Without a base folder an absolute path stays absolute.
    {"/users/a.xml", "", false, "/users/a.xml"},
    {"/users/a.xml", nullptr, false, "/users/a.xml"},
  };
  for (const Case& c : cases)
  {
    CFilePath path(c.path);
    EXPECT_EQ(path.MakeRelative(c.base), c.removed) << c.path << " in " << (c.base ? c.base : "null");
    EXPECT_STREQ(path.GetString(), c.result) << c.path;
  }
}

TEST(CFilePath, MakeAbsolute)
{
  struct Case { const char* path; const char* base; bool changed; const char* result; };
  // An absolute path is left alone and reports false. Only the base is normalised: "\\base\\\\"
  // turns into "/base/", while the double slash in "rel//x" survives.
  const Case cases[] = {
    {"/abs", "/base", false, "/abs"},
    {"rel", "/base", true, "/base/rel"},
    {"rel", "/base/", true, "/base/rel"},
    {"rel//x", "\\base\\\\", true, "/base/rel//x"},
    {"", "/base", true, "/base/"},
  };
  for (const Case& c : cases)
  {
    CFilePath path(c.path);
    EXPECT_EQ(path.MakeAbsolute(c.base), c.changed) << c.path;
    EXPECT_STREQ(path.GetString(), c.result) << c.path;
  }
}

class CFilePathOnDisk : public testing::Test
{
protected:
  void SetUp() override
  {
    const char* tmp = std::getenv("TMPDIR");
    // mkdtemp overwrites the X's in place, so the pattern must be a writable string and holds the
    // real folder name afterwards.
    std::string pattern = std::string(tmp != nullptr && *tmp != 0 ? tmp : "/tmp") + "/tessel-path-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_root = pattern;
  }

  void TearDown() override
  {
    // The child goes before its parent and the root last, since only empty folders can be removed.
    // Names that a test did not create simply fail to be removed, and that result is ignored.
    for (const char* name : {"/made", "/file", "/missing/child"})
      std::remove((m_root + name).c_str());
    std::remove((m_root + "/missing").c_str());
    rmdir(m_root.c_str());
  }

  std::string m_root;
};

TEST_F(CFilePathOnDisk, CreateDirectoryAndExists)
{
  const std::string made = m_root + "/made";
  EXPECT_FALSE(CFilePath::Exists(made.c_str()));
  EXPECT_TRUE(CFilePath::CreateDirectory(made.c_str()));
  EXPECT_TRUE(CFilePath::Exists(made.c_str()));
  struct stat info;
  ASSERT_EQ(stat(made.c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  // The new folder is for its owner alone; the mask strips the file type bits that st_mode also
  // carries.
  EXPECT_EQ(info.st_mode & 0777, 0700u);

  // A folder that is there already is fine.
  EXPECT_TRUE(CFilePath::CreateDirectory(made.c_str()));
  // Parents are not created.
  EXPECT_FALSE(CFilePath::CreateDirectory((m_root + "/missing/child").c_str()));
  // The failed call must not leave the parent behind either.
  EXPECT_FALSE(CFilePath::Exists((m_root + "/missing").c_str()));
  EXPECT_FALSE(CFilePath::CreateDirectory(nullptr));
  EXPECT_FALSE(CFilePath::Exists(nullptr));
}

TEST_F(CFilePathOnDisk, CreateDirectoryFailsWhereAFileIs)
{
  const std::string file = m_root + "/file";
  std::FILE* f = std::fopen(file.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  EXPECT_TRUE(CFilePath::Exists(file.c_str()));
  // mkdir reports EEXIST here too, but there is no folder to use.
  EXPECT_FALSE(CFilePath::CreateDirectory(file.c_str()));
}

TEST_F(CFilePathOnDisk, OnlyARegularFileIsAFile)
{
  const std::string file = m_root + "/file";
  std::FILE* f = std::fopen(file.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  const std::string link = m_root + "/link";
  ASSERT_EQ(symlink(file.c_str(), link.c_str()), 0);
  EXPECT_TRUE(CFilePath::IsFile(file.c_str()));
  EXPECT_TRUE(CFilePath::IsFile(link.c_str()));
  // All of these but "/missing" exist without being regular files: a folder in three spellings and
  // a device. The second check below confirms that it is the type, not absence, that makes IsFile
  // refuse them.
  for (const std::string& other : {m_root, m_root + "/", m_root + "/.", m_root + "/missing", std::string("/dev/null")})
  {
    EXPECT_FALSE(CFilePath::IsFile(other.c_str())) << other;
    EXPECT_EQ(CFilePath::Exists(other.c_str()), other != m_root + "/missing") << other;
  }
  EXPECT_FALSE(CFilePath::IsFile(nullptr));
  // TearDown does not know this name, and a link left behind would keep the folder from being
  // removed.
  std::remove(link.c_str());
}
