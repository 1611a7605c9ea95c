#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/gfx/Font.h"
#include "platform/gfx/FontFiles.h"
#include "tests/platform/gfx/GfxTestSupport.h"
#include "tests/support/CBoundedChild.h"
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
  Tessel::Testing::CTemporaryFolder folder{"tessel_gfx_fonts"};
  const std::string copy = folder.Path("serif.ttf");
  std::filesystem::copy_file(kFontPackageFile, copy);

  // A registration lasts as long as the process: a child of its own keeps
  // the other tests' fonts as the configuration has them.
  const Tessel::Testing::CBoundedChild child(256u << 20, std::chrono::seconds(60));
  const Tessel::Testing::CBoundedChild::SOutcome outcome = child.Run([&]() -> std::string {
    std::string faults;
    auto expect = [&faults](bool holds, const std::string& what) {
      if (!holds)
        faults += what + "; ";
    };
    // Fonts made before the registration, as the shared map cached them.
    expect(FamilyFound("FreeSerif").rfind("DejaVu", 0) == 0, "before: " + FamilyFound("FreeSerif"));
    expect(FontRegisterFile(copy.c_str()), "not registered");
    expect(FamilyFound("FreeSerif") == "FreeSerif", "after: " + FamilyFound("FreeSerif"));
    expect(FamilyFound("DejaVu Sans") == "DejaVu Sans", "the configuration's own fonts: " + FamilyFound("DejaVu Sans"));
    // Again, under the same or another spelling of the path: registered
    // once, and still true.
    expect(FontRegisterFile(copy.c_str()), "not registered again");
    const std::string other = folder.Path(".") + "/serif.ttf";
    expect(FontRegisterFile(other.c_str()), "not registered by another spelling");
    expect(FamilyFound("FreeSerif") == "FreeSerif", "at last: " + FamilyFound("FreeSerif"));
    return faults;
  });
  ASSERT_TRUE(outcome.completed) << outcome.failure;
  EXPECT_EQ("", outcome.output);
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
