#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/gfx/Font.h"
#include "platform/gfx/FontFiles.h"
#include "tests/platform/gfx/GfxTestSupport.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/TemporaryFolder.h"

using namespace Tessel::Platform::Gfx;
using namespace Tessel::Platform::Gfx::Testing;

namespace {

// A family the tests' font configuration does not list (fonts-freefont-ttf).
constexpr const char* kFontPackageFile = "/usr/share/fonts/truetype/freefont/FreeSerif.ttf";

std::string FamilyFound(const char* family)
{
  FontRef font = FontCreateWithName(family, 12);
  std::string found = FontCopyFamilyName(font);
  FontRelease(font);
  return found;
}

} // namespace

TEST(FontFiles, ARegisteredFileGivesItsFamilyToFontsMadeLater)
{
  // A registration lasts as long as the process: a process of its own keeps
  // the other tests' fonts as the configuration has them.
  if (!Tessel::Testing::InFreshProcess())
    return Tessel::Testing::ExpectPassesInFreshProcess();
  Tessel::Testing::CTemporaryFolder folder{"tessel_gfx_fonts"};
  const std::string copy = folder.Path("serif.ttf");
  std::filesystem::copy_file(kFontPackageFile, copy);
  // Fonts made before the registration, as the shared map cached them.
  EXPECT_EQ(0u, FamilyFound("FreeSerif").rfind("DejaVu", 0)) << FamilyFound("FreeSerif");
  EXPECT_TRUE(FontRegisterFile(copy.c_str()));
  EXPECT_EQ("FreeSerif", FamilyFound("FreeSerif"));
  EXPECT_EQ("DejaVu Sans", FamilyFound("DejaVu Sans")) << "the configuration's own fonts";
  // Again, under the same or another spelling of the path: registered
  // once, and still true.
  EXPECT_TRUE(FontRegisterFile(copy.c_str())) << "not registered again";
  const std::string other = folder.Path(".") + "/serif.ttf";
  EXPECT_TRUE(FontRegisterFile(other.c_str())) << "not registered by another spelling";
  EXPECT_EQ("FreeSerif", FamilyFound("FreeSerif")) << "at last";
}

TEST(FontFiles, WhatIsNoFontIsRefusedAndLogged)
{
  Tessel::Testing::CTemporaryFolder folder{"tessel_gfx_fonts"};
  const std::string text = folder.Path("notes.ttf");
  std::FILE* file = std::fopen(text.c_str(), "w");
  ASSERT_NE(nullptr, file);
  std::fputs("no glyphs here", file);
  std::fclose(file);
  const std::string missing = folder.Path("gone.ttf");

  const struct
  {
    const char* path;
    const char* logged;
  } cases[] = {
    {text.c_str(), "holds no font"},
    {missing.c_str(), "no file"},
    {folder.Path().c_str(), "holds no font"},
    {nullptr, "path"},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.path != nullptr ? c.path : "null");
    CLogCapture log;
    EXPECT_FALSE(FontRegisterFile(c.path));
    EXPECT_TRUE(log.Logged(c.logged));
  }
}
