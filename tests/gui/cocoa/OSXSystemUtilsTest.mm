#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "gui/cocoa/OSXSystemUtils.h"
#include "tests/support/TemporaryFolder.h"

namespace Tessel::GUI {
namespace {

// A recording xdg-open first on PATH: it writes its arguments, one a line,
// and exits with the status in XDG_OPEN_STATUS.
class OSXSystemUtilsTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_FALSE(m_folder.Path().empty());
    const std::string script = m_folder.Path("xdg-open");
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << Record()
                          << "\"\nexit ${XDG_OPEN_STATUS:-0}\n";
    ASSERT_EQ(0, chmod(script.c_str(), 0755));
    const char* path = getenv("PATH");
    m_path = path != nullptr ? path : "";
    setenv("PATH", (m_folder.Path() + ":" + m_path).c_str(), 1);
  }
  void TearDown() override
  {
    setenv("PATH", m_path.c_str(), 1);
    unsetenv("XDG_OPEN_STATUS");
  }

  std::string Record() const { return m_folder.Path("arguments"); }
  std::string Recorded() const
  {
    std::ifstream in(Record());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  Tessel::Testing::CTemporaryFolder m_folder;
  std::string m_path;
};

TEST_F(OSXSystemUtilsTest, DocumentsReachXdgOpenAsOneArgumentWithoutAShell)
{
  const struct
  {
    const char* argument;
    const char* received;
  } cases[] = {
    {"/data/My Manual.pdf", "/data/My Manual.pdf\n"},
    {"\"/data/quoted name.pdf\"", "/data/quoted name.pdf\n"},
    {"https://example.com/a?b=1&c=$(touch x)", "https://example.com/a?b=1&c=$(touch x)\n"},
    {"it's; rm -rf /", "it's; rm -rf /\n"},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.argument);
    EXPECT_TRUE(OpenDocument(c.argument));
    EXPECT_EQ(c.received, Recorded());
  }
  setenv("XDG_OPEN_STATUS", "3", 1);
  EXPECT_FALSE(OpenDocument("/data/x.pdf"));
  EXPECT_FALSE(OpenDocument(nullptr));
  EXPECT_FALSE(OpenDocument(""));
}

TEST_F(OSXSystemUtilsTest, WithoutXdgOpenNothingOpens)
{
  setenv("PATH", "/nonexistent", 1);
  EXPECT_FALSE(OpenDocument("/data/x.pdf"));
}

TEST_F(OSXSystemUtilsTest, ThePreferencesFolderIsTheXDGOne)
{
  const char* previous = getenv("XDG_CONFIG_HOME");
  const std::string kept = previous != nullptr ? previous : "";
  setenv("XDG_CONFIG_HOME", "/somewhere/config", 1);
  char* folder = reinterpret_cast<char*>(1);
  GetUserPreferencesFolder(&folder);
  const std::unique_ptr<char[]> owned(folder);
  ASSERT_NE(nullptr, folder);
  EXPECT_STREQ("/somewhere/config", folder);
  if (previous != nullptr)
    setenv("XDG_CONFIG_HOME", kept.c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
}

} // namespace
} // namespace Tessel::GUI
