/*
 * Checks what callers can observe of a font: the family, size and traits it reports, the faces its
 * copies find, how its text measures, and what bad arguments give. Widths and heights come from
 * lines laid out with the font, so a font that reports one face and draws another is caught. The
 * expected names and proportions belong to the DejaVu families, so the tests depend on the font
 * configuration that FONTCONFIG_FILE names. A test that runs to its end releases the fonts and
 * lines it made.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/gfx/Font.h"
#include "platform/gfx/Line.h"
#include "tests/platform/gfx/GfxTestSupport.h"

using namespace Tessel::Platform::Gfx;
using namespace Tessel::Platform::Gfx::Testing;

namespace {

double WidthOf(const char* text, FontRef font)
{
  // The width is the call's return value, so the other measurements are declined with null, and
  // the line can go before the number is returned.
  LineRef line = LineCreateWithText(text, font, Color{}, false);
  const double width = LineGetTypographicBounds(line, nullptr, nullptr, nullptr);
  LineRelease(line);
  return width;
}

} // namespace

TEST(Font, TestsSeeOnlyTheRepositorysFonts)
{
  const char* file = std::getenv("FONTCONFIG_FILE");
  ASSERT_NE(nullptr, file);
  // Searching for the path's tail lets the variable hold an absolute path with whatever folder
  // comes before it.
  EXPECT_NE(std::string::npos, std::string(file).find("tests/support/fonts.conf"));
  // Whatever is asked for, the answer is a DejaVu family.
  for (const char* family : {"Sans", "Helvetica", "No Such Family"})
  {
    FontRef font = FontCreateWithName(family, 12);
    ASSERT_NE(nullptr, font) << family;
    // rfind from position 0 can match only at the start, so this is a prefix test: "DejaVu Serif"
    // gives 0, a name with DejaVu further in gives npos.
    EXPECT_EQ(0u, FontCopyFamilyName(font).rfind("DejaVu", 0)) << family << ": " << FontCopyFamilyName(font);
    FontRelease(font);
  }
}

TEST(Font, AnswersTheFamilyFoundItsSizeAndTraits)
{
  struct Case
  {
    const char* family;
    double size;
    const char* expectedFamily;
    double expectedSize;
  };
  // The last row asks in lower case and expects the family's own spelling back.
  const Case cases[] = {
    {"DejaVu Sans", 12, "DejaVu Sans", 12},
    {"DejaVu Serif", 20.5, "DejaVu Serif", 20.5},
    {"DejaVu Sans Mono", 0, "DejaVu Sans Mono", 12}, // 0: the default size
    {"dejavu sans", 9, "DejaVu Sans", 9},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.family);
    FontRef font = FontCreateWithName(c.family, c.size);
    ASSERT_NE(nullptr, font);
    EXPECT_EQ(c.expectedFamily, FontCopyFamilyName(font));
    EXPECT_EQ(c.expectedSize, FontGetSize(font));
    EXPECT_EQ(0u, FontGetSymbolicTraits(font));
    FontRelease(font);
  }
  // An unknown family reports what was substituted for it.
  FontRef substitute = FontCreateWithName("No Such Family", 12);
  EXPECT_NE("No Such Family", FontCopyFamilyName(substitute));
  // A null font answers an empty name, which also differs from the one asked for, so the check
  // above would pass even if no substitute had been made.
  EXPECT_FALSE(FontCopyFamilyName(substitute).empty());
  FontRelease(substitute);
}

TEST(Font, CopiesWithSymbolicTraitsFindTheFamilysOtherFaces)
{
  FontRef plain = FontCreateWithName("DejaVu Sans", 16);
  struct Case
  {
    const char* name;
    double size;
    uint32_t value;
    uint32_t mask;
    uint32_t expected;
    double expectedSize;
  };
  // The mask picks the traits to change and the value gives their new state; bits of the value
  // outside the mask are ignored. In the last row value 3 asks for bold and italic, but the mask
  // admits italic alone. Size 0 keeps the source's 16.
  const Case cases[] = {
    {"bold", 0, kFontBoldTrait, kFontBoldTrait, kFontBoldTrait, 16},
    {"italic", 0, kFontItalicTrait, kFontItalicTrait, kFontItalicTrait, 16},
    {"bold italic", 0, 3, 3, 3, 16},
    {"bold at another size", 9, kFontBoldTrait, kFontBoldTrait, kFontBoldTrait, 9},
    {"value outside the mask", 0, 3, kFontItalicTrait, kFontItalicTrait, 16},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    FontRef copy = FontCreateCopyWithSymbolicTraits(plain, c.size, c.value, c.mask);
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ("DejaVu Sans", FontCopyFamilyName(copy));
    EXPECT_EQ(c.expected, FontGetSymbolicTraits(copy));
    EXPECT_EQ(c.expectedSize, FontGetSize(copy));
    // Back to plain through the mask.
    FontRef back = FontCreateCopyWithSymbolicTraits(copy, 0, 0, 3);
    ASSERT_NE(nullptr, back);
    EXPECT_EQ(0u, FontGetSymbolicTraits(back));
    FontRelease(back);
    FontRelease(copy);
  }
  // Bold text is wider than plain text.
  FontRef bold = FontCreateCopyWithSymbolicTraits(plain, 0, kFontBoldTrait, kFontBoldTrait);
  // Reported traits alone would not show that another face is used; the measured width does.
  EXPECT_GT(WidthOf("Gain", bold), WidthOf("Gain", plain));
  FontRelease(bold);
  FontRelease(plain);

  // A family with no bold face has no bold copy.
  FontRef math = FontCreateWithName("DejaVu Math TeX Gyre", 12);
  // Without this family a substitute would be tested instead, and the null expected next would say
  // nothing about a family lacking bold.
  ASSERT_EQ("DejaVu Math TeX Gyre", FontCopyFamilyName(math));
  EXPECT_EQ(nullptr, FontCreateCopyWithSymbolicTraits(math, 0, kFontBoldTrait, kFontBoldTrait));
  FontRelease(math);
}

// A font's lines are laid out in the face it reports, whatever name it was
// asked for by: an alias or an unknown family measures as the family found.
TEST(Font, ItsLinesAreLaidOutInTheFaceItReports)
{
  for (const char* family : {"No Such Family", "Sans", "dejavu sans", "DejaVu Serif"})
  {
    SCOPED_TRACE(family);
    FontRef asked = FontCreateWithName(family, 15);
    ASSERT_NE(nullptr, asked);
    FontRef found = FontCreateWithName(FontCopyFamilyName(asked).c_str(), 15);
    ASSERT_NE(nullptr, found);
    const char* text = "Feedback 42 % Wq";
    // Exact equality is meant: the same face at the same size must give the same sum of advances.
    EXPECT_EQ(WidthOf(text, found), WidthOf(text, asked));
    // The bold face, where the family has one (the substitute for an
    // unknown family here may have none).
    FontRef boldAsked = FontCreateCopyWithSymbolicTraits(asked, 0, kFontBoldTrait, kFontBoldTrait);
    FontRef boldFound = FontCreateCopyWithSymbolicTraits(found, 0, kFontBoldTrait, kFontBoldTrait);
    // Both are null or neither is, so testing one pointer below covers both.
    ASSERT_EQ(boldFound == nullptr, boldAsked == nullptr);
    if (boldAsked != nullptr)
    {
      EXPECT_EQ(WidthOf(text, boldFound), WidthOf(text, boldAsked));
      EXPECT_GT(WidthOf(text, boldAsked), WidthOf(text, asked));
    }
    // Either bold font may be null here, which release accepts silently.
    FontRelease(boldFound);
    FontRelease(boldAsked);
    FontRelease(found);
    FontRelease(asked);
  }
}

TEST(Font, TheUIFontIsDejaVuSansAtThirteen)
{
  // Size 0 takes the interface font's own default, 13, not the 12 that fonts made by name get.
  FontRef ui = FontCreateUIFontForLanguage(UIFontType::System, 0, nullptr);
  ASSERT_NE(nullptr, ui);
  EXPECT_EQ("DejaVu Sans", FontCopyFamilyName(ui));
  EXPECT_EQ(13.0, FontGetSize(ui));
  EXPECT_EQ(0u, FontGetSymbolicTraits(ui));
  FontRelease(ui);
}

TEST(Font, SizeIsTheEmInUserUnitsAndMetricsAreNotRounded)
{
  FontRef small = FontCreateWithName("DejaVu Sans", 12);
  FontRef large = FontCreateWithName("DejaVu Sans", 24);
  double ascent12, descent12, ascent24, descent24;
  LineRef line12 = LineCreateWithText("Mg", small, Color{}, false);
  LineRef line24 = LineCreateWithText("Mg", large, Color{}, false);
  const double width12 = LineGetTypographicBounds(line12, &ascent12, &descent12, nullptr);
  const double width24 = LineGetTypographicBounds(line24, &ascent24, &descent24, nullptr);
  // Doubling the size must double the width and the height; rounding to whole units at either size
  // would upset the ratio.
  EXPECT_NEAR(2.0, width24 / width12, 1e-3);
  EXPECT_NEAR(2.0, (ascent24 + descent24) / (ascent12 + descent12), 1e-3);
  // The em is 12 units: DejaVu Sans's line is a little taller, its "M" a
  // little narrower than the em.
  EXPECT_GT(ascent12 + descent12, 12.0);
  EXPECT_LT(ascent12 + descent12, 12.0 * 1.25);
  EXPECT_GT(WidthOf("M", small), 12.0 * 0.7);
  EXPECT_LT(WidthOf("M", small), 12.0);
  // Unhinted advances are fractional and add up exactly.
  const double i = WidthOf("i", small);
  EXPECT_NE(std::round(i), i);
  // Rounding each advance would show here: 3.3 rounded to 3 would make four letters 12 wide
  // instead of 13.2.
  EXPECT_NEAR(4 * i, WidthOf("iiii", small), 1e-3);
  LineRelease(line12);
  LineRelease(line24);
  FontRelease(small);
  FontRelease(large);
}

TEST(Font, BadInputGivesNullAndALoggedMessage)
{
  struct Case
  {
    const char* name;
    const char* family;
    double size;
    const char* logged;
  };
  // The byte 0xFF occurs nowhere in valid UTF-8. The space after it also ends the hex escape,
  // which would otherwise swallow a following hex digit.
  const Case cases[] = {
    {"null name", nullptr, 12, "null family name"},
    {"invalid UTF-8", "DejaVu \xff Sans", 12, "not UTF-8"},
    {"negative size", "DejaVu Sans", -1, "outside"},
    {"not a number", "DejaVu Sans", NAN, "outside"},
    {"infinite size", "DejaVu Sans", INFINITY, "outside"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    // A new capture for each case empties the shared message list, so an earlier case's message
    // cannot satisfy this one.
    CLogCapture log;
    EXPECT_EQ(nullptr, FontCreateWithName(c.family, c.size));
    EXPECT_TRUE(log.Logged(c.logged));
  }
  CLogCapture log;
  FontRetain(nullptr);
  FontRelease(nullptr);
  // This must come before the calls below, which may log: retaining and releasing null are silent,
  // while asking a null font for its size is not.
  EXPECT_TRUE(log.Empty());
  EXPECT_EQ(nullptr, FontCreateCopyWithSymbolicTraits(nullptr, 0, 2, 2));
  EXPECT_EQ("", FontCopyFamilyName(nullptr));
  EXPECT_EQ(0.0, FontGetSize(nullptr));
  EXPECT_EQ(0u, FontGetSymbolicTraits(nullptr));
  EXPECT_TRUE(log.Logged("FontGetSize: null font"));
}
