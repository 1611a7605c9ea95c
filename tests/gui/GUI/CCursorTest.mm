#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "gui/GUI/CCursor.h"
#include "gui/GUI/CResourcesManager.h"
#include "tests/graphics/TestPictures.h"
#include "tests/platform/cocoa/CocoaTestSupport.h"
#include "tests/support/CBoundedChild.h"
#include "tests/support/TemporaryFolder.h"

namespace Tessel::GUI {
namespace {

using Platform::Cocoa::Testing::CGUITest;

NSCursor* Native(const ICursor& cursor)
{
  return reinterpret_cast<NSCursor*>(cursor.GetNativeCursor());
}

class CCursorTest : public CGUITest
{
};

TEST_F(CCursorTest, ASystemCursorLivesUntilItsLastCloneGoesAndIsReleasedOnce)
{
  NSCursor* hand = [NSCursor pointingHandCursor];
  const NSUInteger base = [hand retainCount];
  std::unique_ptr<CCursor> first(CCursor::CreateSystemCursor(1));
  ASSERT_NE(nullptr, first);
  EXPECT_EQ(hand, Native(*first));
  EXPECT_EQ(base + 1, [hand retainCount]);

  std::unique_ptr<ICursor> clone(first->Clone());
  std::unique_ptr<ICursor> second(static_cast<const ICursor&>(*clone).Clone());
  EXPECT_EQ(base + 1, [hand retainCount]);
  first.reset();
  EXPECT_EQ(hand, Native(*clone));
  clone.reset();
  EXPECT_EQ(base + 1, [hand retainCount]);
  second.reset();
  EXPECT_EQ(base, [hand retainCount]);
}

TEST_F(CCursorTest, SetNativeCursorGivesOnlyThisCloneTheNewCursor)
{
  NSCursor* hand = [NSCursor pointingHandCursor];
  NSCursor* cross = [NSCursor crosshairCursor];
  const NSUInteger handBase = [hand retainCount];
  const NSUInteger crossBase = [cross retainCount];
  std::unique_ptr<CCursor> first(CCursor::CreateSystemCursor(1));
  std::unique_ptr<ICursor> clone(first->Clone());
  std::unique_ptr<ICursor> other(first->Clone());
  static_cast<CCursor&>(*clone).SetNativeCursor(reinterpret_cast<NativeCursorHandle>([cross retain]));
  EXPECT_EQ(cross, Native(*clone));
  EXPECT_EQ(hand, Native(*first));
  EXPECT_EQ(hand, Native(*other));
  first.reset();
  other.reset();
  EXPECT_EQ(handBase, [hand retainCount]);
  EXPECT_EQ(crossBase + 1, [cross retainCount]);
  clone.reset();
  EXPECT_EQ(crossBase, [cross retainCount]);

  // An empty cursor clones into another empty one.
  CCursor empty(nullptr);
  std::unique_ptr<ICursor> emptyClone(empty.Clone());
  EXPECT_EQ(nullptr, emptyClone->GetNativeCursor());
}

TEST_F(CCursorTest, KindsTheToolkitLacksGiveTheArrow)
{
  const struct
  {
    int kind;
    NSCursor* expected;
  } cases[] = {
    {0, [NSCursor arrowCursor]},           {1, [NSCursor pointingHandCursor]}, {2, [NSCursor crosshairCursor]},
    {3, [NSCursor arrowCursor]},           {7, [NSCursor resizeUpDownCursor]}, {8, [NSCursor arrowCursor]},
    {9, [NSCursor arrowCursor]},           {11, [NSCursor arrowCursor]},       {12, [NSCursor IBeamCursor]},
    {-1, [NSCursor arrowCursor]},          {14, [NSCursor arrowCursor]},       {1000, [NSCursor arrowCursor]},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.kind);
    std::unique_ptr<CCursor> cursor(CCursor::CreateSystemCursor(c.kind));
    ASSERT_NE(nullptr, cursor);
    EXPECT_EQ(c.expected, Native(*cursor));
  }
  EXPECT_EQ(nullptr, CCursor::CreateFromFile("/usr/share/icons/default/cursors/left_ptr"));
  EXPECT_EQ(nullptr, CCursor::CreateFromFile(nullptr));
}

TEST_F(CCursorTest, APictureFileMakesAnImageCursorHeldAtItsTopLeftCorner)
{
  Tessel::Testing::CTemporaryFolder folder{"tessel_gui_cursor"};
  const std::string png = folder.Path("pointer.png");
  ASSERT_TRUE(Testing::WritePicture(png, 12, 20, [](int x, int) { return x < 6 ? 0xFF0000FFu : 0x00000000u; }));
  std::unique_ptr<CCursor> cursor(CCursor::CreateFromFile(png.c_str()));
  ASSERT_NE(nullptr, cursor);
  NSCursor* native = Native(*cursor);
  ASSERT_TRUE([native isKindOfClass:[NSCursor class]]);
  EXPECT_EQ(12, [[native image] size].width);
  EXPECT_EQ(20, [[native image] size].height);
  EXPECT_EQ(0, [native hotSpot].x);
  EXPECT_EQ(0, [native hotSpot].y);

  // Its clones share the one native cursor, released with the last.
  const NSUInteger base = [native retainCount];
  std::unique_ptr<ICursor> clone(cursor->Clone());
  EXPECT_EQ(native, Native(*clone));
  cursor.reset();
  EXPECT_EQ(base, [native retainCount]);

  // A file that is not a picture, and a missing one, make none.
  const std::string text = folder.Path("pointer.txt");
  FILE* file = std::fopen(text.c_str(), "w");
  ASSERT_NE(nullptr, file);
  std::fputs("not a picture", file);
  std::fclose(file);
  EXPECT_EQ(nullptr, std::unique_ptr<CCursor>(CCursor::CreateFromFile(text.c_str())));
  EXPECT_EQ(nullptr, std::unique_ptr<CCursor>(CCursor::CreateFromFile(folder.Path("gone.png").c_str())));
  EXPECT_EQ(nullptr, std::unique_ptr<CCursor>(CCursor::CreateFromFile("")));
}

// A path of megabytes (a skin's cursor attribute) names no file and makes no
// cursor without GNUstep copying it: GNUstep raises its own exception where
// those copies run out of memory, which reached a skin's parse as an unknown
// one ("Internal error"). The child holds the path, and room for less than a
// copy of it.
TEST_F(CCursorTest, APathOfMegabytesMakesNoCursorWithoutACopyOfIt)
{
  constexpr std::size_t kPathBytes = 16u << 20;
  const Testing::CBoundedChild child(kPathBytes + kPathBytes / 2, std::chrono::seconds(20));
  const Testing::CBoundedChild::SOutcome outcome = child.Run([] {
    const std::string path(kPathBytes, 'x');
    std::unique_ptr<CCursor> cursor(CCursor::CreateFromFile(path.c_str()));
    return std::string(cursor ? "a cursor" : "no cursor");
  });
  ASSERT_TRUE(outcome.completed) << outcome.failure;
  EXPECT_EQ("no cursor", outcome.output);
  EXPECT_LT(outcome.peakBytes, kPathBytes + kPathBytes / 2);
}

TEST(CResourcesManagerTest, ClearPurgesThePictureCacheWithItsMode)
{
  Tessel::Testing::CTemporaryFolder folder{"tessel_gui_resources"};
  const std::string path = folder.Path("p.png");
  ASSERT_TRUE(Testing::WritePicture(path, 2, 2, [](int, int) { return 0xFF00FF00u; }));
  CResourcesManager& manager = CResourcesManager::GetInstance();
  EXPECT_EQ(&manager, &CResourcesManager::GetInstance());
  EXPECT_EQ(Graphics::CFontManager::GetInstance(), manager.GetFontManager());

  std::unique_ptr<Graphics::ISharedImage> image(manager.GetGraphicResourcesManager().LoadImage(path.c_str()));
  ASSERT_NE(nullptr, image);
  EXPECT_EQ(2, image->GetShareCount());
  // A share still in use survives a partial purge, not a full one.
  manager.Clear(false);
  EXPECT_EQ(2, image->GetShareCount());
  manager.Clear(true);
  EXPECT_EQ(1, image->GetShareCount());
}

} // namespace
} // namespace Tessel::GUI
