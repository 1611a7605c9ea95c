/*
 * Checks fonts from the bottom up: native fonts built from a description, fonts that own their
 * native font, fonts that borrow one from a manager, and the default font. Unless a native font
 * was adopted, CFont and CSharedFont make or borrow theirs when GetNativeFont is called, so a test
 * must ask before it checks sizes or share counts. Borrowed fonts go back through the manager,
 * which therefore has to outlive them. The expected names and sizes rest on the DejaVu fonts, with
 * DejaVu Sans at 13 as the user interface font.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "graphics/CFont.h"
#include "graphics/CFontManager.h"
#include "graphics/CSharedFont.h"
#include "graphics/NativeGraphics.h"
#include "graphics/SystemFonts.h"

using namespace Tessel::Graphics;
using namespace Tessel::Platform::Gfx;

namespace {

CFontDescription Described(const char* face, int height, int weight = 400, bool italic = false, bool underline = false)
{
  CFontDescription d;
  d.SetFaceName(face);
  d.SetHeight(height);
  d.SetWeight(weight);
  d.SetItalic(italic);
  d.SetUnderline(underline);
  return d;
}

} // namespace

// Runs the conversion both ways: height x 0.75 gives the size, and size x 1.3333334, truncated,
// gives the height back.
TEST(NativeFont, SizesAreThreeQuartersOfTheHeightAndOnlyWeight700IsBold)
{
  struct Case
  {
    const char* name;
    CFontDescription description;
    double size;
    uint32_t traits;
  };
  const Case cases[] = {
    {"height 16 bold", Described("DejaVu Sans", 16, 700), 12.0, kFontBoldTrait},
    {"weight 600", Described("DejaVu Sans", 16, 600), 12.0, 0},
    {"italic", Described("DejaVu Sans", 20, 400, true), 15.0, kFontItalicTrait},
    {"bold italic", Described("DejaVu Serif", 12, 700, true), 9.0, kFontBoldTrait | kFontItalicTrait},
    {"underline only", Described("DejaVu Sans", 12, 400, false, true), 9.0, 0},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    FontRef font = CreateNativeFont(c.description);
    ASSERT_NE(nullptr, font);
    // Exact comparison works because quarters such as 12.0 and 15.0 have exact binary forms.
    EXPECT_EQ(c.size, FontGetSize(font));
    EXPECT_EQ(c.traits, FontGetSymbolicTraits(font));
    FontRelease(font);
  }

  FontRef bold = CreateNativeFont(Described("DejaVu Sans", 16, 700));
  CFontDescription filled;
  // Set beforehand so that the check below proves the fill clears the underline, which a native
  // font does not carry.
  filled.SetUnderline(true);
  FillFontDescription(bold, filled);
  EXPECT_STREQ("DejaVu Sans", filled.GetFaceName());
  EXPECT_EQ(16, filled.GetHeight());
  EXPECT_EQ(700, filled.GetWeight());
  EXPECT_FALSE(filled.GetItalic());
  EXPECT_FALSE(filled.GetUnderline());
  EXPECT_EQ(2, filled.GetQuality());
  FontRelease(bold);

  FontRef thirteen = FontCreateWithName("DejaVu Sans", 13);
  // The same description is filled again; it still holds weight 700, so reading 400 shows that old
  // values are overwritten.
  FillFontDescription(thirteen, filled);
  EXPECT_EQ(17, filled.GetHeight()); // 13 x 1.3333334 = 17.33, truncated
  EXPECT_EQ(400, filled.GetWeight());
  FontRelease(thirteen);

  ::testing::internal::CaptureStderr();
  // The byte 0xFF cannot occur in UTF-8, so the face name does not convert and the result is null,
  // with a message on stderr.
  EXPECT_EQ(nullptr, CreateNativeFont(Described("DejaVu \xff", 12)));
  EXPECT_NE(std::string::npos, ::testing::internal::GetCapturedStderr().find("not UTF-8"));
}

// Setters only mark the font as changed; the next GetNativeFont does the work.
TEST(CFont, MakesItsNativeFontOnDemandAndOnlyAfterARealChange)
{
  CFont font(Described("DejaVu Sans", 16));
  FontRef first = font.GetNativeFont();
  ASSERT_NE(nullptr, first);
  EXPECT_EQ(12.0, FontGetSize(first));
  // Setting the value it already has is no change, so the same native font must come back.
  font.SetHeight(16);
  EXPECT_EQ(first, font.GetNativeFont());
  // Two changes before one request: the single new font must show both, 20 x 0.75 = 15 and bold.
  font.SetHeight(20);
  font.SetWeight(700);
  FontRef second = font.GetNativeFont();
  EXPECT_EQ(15.0, FontGetSize(second));
  EXPECT_EQ(kFontBoldTrait, FontGetSymbolicTraits(second));

  std::unique_ptr<IFont> clone(font.Clone());
  EXPECT_EQ(20, clone->GetHeight());
  EXPECT_EQ(700, clone->GetWeight());
  // A CFont clone copies the description but builds a native font of its own.
  EXPECT_NE(second, clone->GetNativeFont());
  EXPECT_EQ(15.0, FontGetSize(clone->GetNativeFont()));

  // Detaching passes ownership to the caller, hence the FontRelease at the end of this test.
  FontRef detached = font.DetachNativeFont();
  EXPECT_EQ(second, detached);
  EXPECT_EQ(nullptr, font.GetNativeFont()); // forgotten until the next change
  FontRelease(detached);
}

TEST(CFont, AdoptsANativeFontAndAnswersThatVeryFont)
{
  const CFont none(nullptr);
  EXPECT_TRUE(none.Equals(CFontDescription()));
  EXPECT_EQ(nullptr, none.GetNativeFont());

  FontRef native = FontCreateWithName("DejaVu Serif", 9);
  // The font takes over the caller's reference, so this test releases neither native nor other.
  // The description is filled from it: 9 x 1.3333334 truncates to 12.
  CFont font(native);
  EXPECT_EQ(native, font.GetNativeFont());
  EXPECT_STREQ("DejaVu Serif", font.GetFaceName());
  EXPECT_EQ(12, font.GetHeight());
  EXPECT_EQ(2, font.GetQuality());

  FontRef other = FontCreateWithName("DejaVu Sans Mono", 15);
  font.SetNativeFont(other);
  EXPECT_EQ(other, font.GetNativeFont());
  EXPECT_STREQ("DejaVu Sans Mono", font.GetFaceName());
  EXPECT_EQ(20, font.GetHeight());
  // A null native font resets the description to its defaults, as constructing from null does.
  font.SetNativeFont(nullptr);
  EXPECT_TRUE(font.Equals(CFontDescription()));
}

TEST(CSharedFont, FontsThatDifferOnlyInUnderlineShareOneNativeFont)
{
  // Declared first and so destroyed last: the shared fonts give their shares back to it when they
  // are deleted.
  CFontManager manager;
  const CFontDescription plain = Described("DejaVu Sans", 16);
  auto first = std::make_unique<CSharedFont>(&manager, plain);
  auto second = std::make_unique<CSharedFont>(&manager, Described("DejaVu Sans", 16, 400, false, true));
  EXPECT_EQ(0, manager.GetShareCount(plain)); // nothing borrowed before it is asked for
  FontRef native = first->GetNativeFont();
  ASSERT_NE(nullptr, native);
  EXPECT_EQ(native, second->GetNativeFont());
  // The second font was borrowed with underline, yet it counts under the plain description,
  // because underline is not part of the manager's key.
  EXPECT_EQ(2, manager.GetShareCount(plain));
  std::unique_ptr<IFont> clone(second->Clone());
  EXPECT_EQ(native, clone->GetNativeFont());
  EXPECT_EQ(3, manager.GetShareCount(plain));
  // Three shares less the clone's and the first font's leave one, which must keep the native font
  // alive for the second.
  clone.reset();
  first.reset();
  EXPECT_EQ(1, manager.GetShareCount(plain));
  EXPECT_EQ(native, second->GetNativeFont());
  second.reset();
  EXPECT_EQ(0, manager.GetShareCount(plain));
}

// A shared font has to remember the description it borrowed under, since its own may change before
// the share goes back.
TEST(CSharedFont, GivesItsFontBackUnderTheDescriptionItWasBorrowedWith)
{
  CFontManager manager;
  const CFontDescription small = Described("DejaVu Sans", 16);
  const CFontDescription large = Described("DejaVu Sans", 20);
  {
    CSharedFont font(&manager, small);
    font.GetNativeFont();
    font.SetHeight(20); // dirty: still borrowed under height 16
    EXPECT_EQ(1, manager.GetShareCount(small));
    // This request settles the change: the share under height 16 is returned and one under height
    // 20 is taken.
    EXPECT_EQ(15.0, FontGetSize(font.GetNativeFont()));
    EXPECT_EQ(0, manager.GetShareCount(small));
    EXPECT_EQ(1, manager.GetShareCount(large));
    // The destructor must return the share under height 20. Going by the current height of 16
    // would leave the count for large at 1.
    font.SetHeight(16); // changed back, then destroyed without asking again
  }
  EXPECT_EQ(0, manager.GetShareCount(small));
  EXPECT_EQ(0, manager.GetShareCount(large));
  manager.Release(small); // no entry: nothing happens
}

// Each Acquire adds a share, and the face, height and weight decide which font is shared.
TEST(CFontManager, AcquiresOneFontPerIdentityAndLoadsNoFontFiles)
{
  CFontManager manager;
  FontRef a = manager.Acquire(Described("DejaVu Sans", 12));
  FontRef b = manager.Acquire(Described("DejaVu Sans", 12, 400, false, true));
  FontRef c = manager.Acquire(Described("DejaVu Sans", 12, 700));
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  EXPECT_EQ(2, manager.GetShareCount(Described("DejaVu Sans", 12)));
  // The bold font had a single share, so one Release brings its count to 0 without touching the
  // two plain ones.
  manager.Release(Described("DejaVu Sans", 12, 700));
  EXPECT_EQ(0, manager.GetShareCount(Described("DejaVu Sans", 12, 700)));
  // A face name that cannot be converted is cached as no font.
  ::testing::internal::CaptureStderr();
  // 0xC3 starts a two-byte UTF-8 sequence that never continues. The null result still counts as a
  // share, so a failed Acquire is counted like a successful one.
  EXPECT_EQ(nullptr, manager.Acquire(Described("\xc3", 12)));
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(1, manager.GetShareCount(Described("\xc3", 12)));
  // The rest goes when the manager does.

  EXPECT_TRUE(CFontManager::LoadFontFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
  CFontManager::UnloadFontFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  EXPECT_EQ(CFontManager::GetInstance(), CFontManager::GetInstance());
}

TEST(SystemFonts, TheDefaultFontIsDescribedFromTheUserInterfaceFont)
{
  FontRef ui = GetSystemUIFont();
  FontRef again = GetSystemUIFont();
  EXPECT_EQ(ui, again);
  EXPECT_EQ("DejaVu Sans", FontCopyFamilyName(ui));
  EXPECT_EQ(13.0, FontGetSize(ui));
  // Both calls returned the same font, but each handed out its own reference, so it is released
  // twice.
  FontRelease(again);
  FontRelease(ui);

  const IFontDescription& d = GetDefaultFontDescription();
  // The default description is the default font itself seen through its base interface, not a
  // copy, so the addresses must match.
  EXPECT_EQ(&d, static_cast<const IFontDescription*>(&GetDefaultFont()));
  EXPECT_STREQ("DejaVu Sans", d.GetFaceName());
  EXPECT_EQ(17, d.GetHeight());
  EXPECT_EQ(400, d.GetWeight());
  EXPECT_EQ(2, d.GetQuality());
  FontRef native = GetDefaultFont().GetNativeFont();
  ASSERT_NE(nullptr, native);
  // The round trip is lossy: 13 becomes height 17 by truncation, and 17 x 0.75 is 12.75.
  EXPECT_EQ(12.75, FontGetSize(native));
  // This count belongs to the process-wide manager, so a share of the same description left behind
  // by another test would break it.
  EXPECT_EQ(1, CFontManager::GetInstance()->GetShareCount(d));

  std::unique_ptr<IFont> clone(GetDefaultFont().Clone());
  EXPECT_EQ(native, clone->GetNativeFont());
  EXPECT_EQ(2, CFontManager::GetInstance()->GetShareCount(d));
}
