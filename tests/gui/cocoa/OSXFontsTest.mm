#include <gtest/gtest.h>

#include <string>

#include "gui/cocoa/OSXFonts.h"
#include "tests/platform/cocoa/CocoaTestSupport.h"

namespace Tessel::GUI {
namespace {

namespace Gfx = Platform::Gfx;
using Platform::Cocoa::Testing::CGUITest;

class OSXFontsTest : public CGUITest
{
};

TEST_F(OSXFontsTest, FontsBecomeTheFaceOfTheirFamilySizeAndTraits)
{
  const struct
  {
    const char* family;
    double size;
    uint32_t traits;
  } cases[] = {
    {"DejaVu Sans", 12, 0},
    {"DejaVu Sans", 16, Gfx::kFontBoldTrait},
    {"DejaVu Serif", 9.5, Gfx::kFontItalicTrait},
    {"DejaVu Sans Mono", 20, Gfx::kFontBoldTrait | Gfx::kFontItalicTrait},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(std::string(c.family) + " " + std::to_string(c.size) + " " + std::to_string(c.traits));
    Gfx::FontRef plain = Gfx::FontCreateWithName(c.family, c.size);
    ASSERT_NE(nullptr, plain);
    Gfx::FontRef font = c.traits == 0 ? Gfx::FontRetain(plain)
                                      : Gfx::FontCreateCopyWithSymbolicTraits(plain, 0, c.traits, c.traits);
    ASSERT_NE(nullptr, font);
    NSFont* native = OSXFonts::ToNSFont(font);
    ASSERT_NE(nil, native);
    EXPECT_STREQ(c.family, [[native familyName] UTF8String]);
    EXPECT_DOUBLE_EQ(c.size, [native pointSize]);
    const NSFontTraitMask traits = [[NSFontManager sharedFontManager] traitsOfFont:native];
    EXPECT_EQ((c.traits & Gfx::kFontBoldTrait) != 0, (traits & NSBoldFontMask) != 0);
    EXPECT_EQ((c.traits & Gfx::kFontItalicTrait) != 0, (traits & NSItalicFontMask) != 0);
    Gfx::FontRelease(font);
    Gfx::FontRelease(plain);
  }
}

TEST_F(OSXFontsTest, WithoutAFontTheSystemFontOfTheDefaultSizeStandsIn)
{
  NSFont* native = OSXFonts::ToNSFont(nullptr);
  ASSERT_NE(nil, native);
  NSFont* system = [NSFont systemFontOfSize:[NSFont systemFontSize]];
  EXPECT_STREQ([[system fontName] UTF8String], [[native fontName] UTF8String]);
  EXPECT_DOUBLE_EQ([NSFont systemFontSize], [native pointSize]);
}

} // namespace
} // namespace Tessel::GUI
