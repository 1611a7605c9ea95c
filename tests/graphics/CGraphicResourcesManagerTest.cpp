#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "graphics/CDIBBitmap.h"
#include "graphics/CGraphicResourcesManager.h"
#include "graphics/CImageCatalog.h"
#include "graphics/CMultiFilmStripDrawer.h"
#include "graphics/ImageFunctions.h"
#include "tests/graphics/TestPictures.h"
#include "tests/platform/gfx/GfxTestSupport.h"
#include "tests/platform/gfx/ImageFiles.h"
#include "tests/support/TemporaryFolder.h"

using namespace Tessel::Graphics;
using Tessel::Core::C2DPoint;
using Tessel::Core::C2DSize;
using Tessel::Core::CCharString;
using Tessel::Testing::CTemporaryFolder;
using Tessel::Testing::WritePicture;

namespace {

using SharedImage = std::unique_ptr<ISharedImage>;
using Bitmap = std::unique_ptr<ISharedBitmap>;

// A folder with an opaque 4 x 3 picture "p.png" (red x * 60, blue 200) and
// a mask "m.png", white on the left half, black on the right.
class CGraphicResourcesManagerTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_FALSE(folder.Path().empty());
    ASSERT_TRUE(WritePicture(p, 4, 3, [](int x, int) { return 0xFF0000C8u | std::uint32_t(x * 60) << 16; }));
    ASSERT_TRUE(WriteMask());
  }
  bool WriteMask()
  {
    return WritePicture(m, 4, 3, [](int x, int) { return x < 2 ? 0xFFFFFFFFu : 0xFF000000u; });
  }
  static std::uint32_t PixelOf(const IImage& image, int x, int y)
  {
    CDIBBitmap bitmap(image.GetSize(), 32);
    RenderImageToBitmap(image, bitmap, false, C2DPoint(0, 0));
    return Tessel::Testing::WordAt(bitmap, x, y);
  }
  void Garbage(const std::string& path)
  {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(nullptr, file);
    std::fputs("not a picture", file);
    std::fclose(file);
  }

  CTemporaryFolder folder{"tessel_resources"};
  const std::string p = folder.Path("p.png");
  const std::string m = folder.Path("m.png");
  const CCharString path{p.c_str()};
  const CCharString maskPath{m.c_str()};
  CGraphicResourcesManager manager;
};

} // namespace

TEST_F(CGraphicResourcesManagerTest, LoadsEachFileOnceAndHandsOutNewShares)
{
  const SharedImage first(manager.LoadImage(path));
  ASSERT_NE(nullptr, first);
  EXPECT_EQ(C2DSize(4, 3), first->GetSize());
  EXPECT_EQ(0xFFB400C8u, PixelOf(*first, 3, 2));
  // The cache holds a share of its own.
  EXPECT_EQ(2, first->GetShareCount());
  std::remove(p.c_str());
  const SharedImage second(manager.LoadImage(path));
  ASSERT_NE(nullptr, second);
  EXPECT_NE(first.get(), second.get());
  EXPECT_EQ(first->GetNativeImage(), second->GetNativeImage());
  EXPECT_EQ(3, first->GetShareCount());

  // An empty or null mask means the plain image.
  const SharedImage noMask(manager.GetImage(path, ""));
  const SharedImage nullMask(manager.GetImage(path, nullptr));
  ASSERT_NE(nullptr, noMask);
  ASSERT_NE(nullptr, nullMask);
  EXPECT_EQ(first->GetNativeImage(), noMask->GetNativeImage());
  EXPECT_EQ(first->GetNativeImage(), nullMask->GetNativeImage());

  for (const char* empty : {"", static_cast<const char*>(nullptr)})
  {
    EXPECT_EQ(nullptr, manager.LoadImage(CCharString(empty)));
    EXPECT_EQ(nullptr, manager.GetImage(CCharString(empty), m.c_str()));
    EXPECT_EQ(nullptr, manager.GetBitmap(CCharString(empty)));
  }
}

TEST_F(CGraphicResourcesManagerTest, AnUnreadableFileIsNotTouchedTwiceUntilAFullPurge)
{
  const std::string bad = folder.Path("bad.png");
  Garbage(bad);
  const CCharString badPath(bad.c_str());
  EXPECT_EQ(nullptr, manager.LoadImage(badPath));
  ASSERT_TRUE(WritePicture(bad, 2, 2, [](int, int) { return 0xFFFFFFFFu; }));
  EXPECT_EQ(nullptr, manager.LoadImage(badPath));
  EXPECT_EQ(nullptr, manager.GetBitmap(badPath));
  // A failed load stays through a partial purge.
  manager.PurgeCache(false);
  EXPECT_EQ(nullptr, manager.LoadImage(badPath));
  manager.PurgeCache(true);
  const SharedImage now(manager.LoadImage(badPath));
  ASSERT_NE(nullptr, now);
  EXPECT_EQ(C2DSize(2, 2), now->GetSize());

  // A missing file is remembered alike; so is a failed combination.
  const CCharString missing(folder.Path("missing.png").c_str());
  EXPECT_EQ(nullptr, manager.LoadImage(missing));
  EXPECT_EQ(nullptr, manager.GetImage(missing, m.c_str()));
  bool maskMissing = true;
  EXPECT_EQ(nullptr, manager.GetMaskedImage(missing, maskPath, &maskMissing));
  EXPECT_FALSE(maskMissing);
}

TEST_F(CGraphicResourcesManagerTest, MaskedImagesAreCachedOnlyWhenTheMaskWasFound)
{
  const SharedImage masked(manager.GetImage(path, m.c_str()));
  ASSERT_NE(nullptr, masked);
  // White keeps the picture opaque, black makes it transparent.
  EXPECT_EQ(0xFF3C00C8u, PixelOf(*masked, 1, 1));
  EXPECT_EQ(0u, PixelOf(*masked, 3, 1));
  // The second request decodes nothing: the files are gone, and the plain
  // picture, the mask and the combination all answer from the cache.
  std::remove(p.c_str());
  std::remove(m.c_str());
  const SharedImage again(manager.GetImage(path, m.c_str()));
  ASSERT_NE(nullptr, again);
  EXPECT_EQ(masked->GetNativeImage(), again->GetNativeImage());
  EXPECT_NE(nullptr, SharedImage(manager.LoadImage(path)));
  EXPECT_NE(nullptr, SharedImage(manager.LoadImage(maskPath)));

  // GetMaskedImage alone makes a new combination and caches nothing for it.
  bool maskMissing = true;
  const SharedImage direct(manager.GetMaskedImage(path, maskPath, &maskMissing));
  ASSERT_NE(nullptr, direct);
  EXPECT_FALSE(maskMissing);
  EXPECT_NE(masked->GetNativeImage(), direct->GetNativeImage());
  EXPECT_EQ(1, direct->GetShareCount());
}

TEST_F(CGraphicResourcesManagerTest, AMissingMaskGivesThePlainImageAndIsTriedAgainLater)
{
  const std::string later = folder.Path("later.png");
  bool maskMissing = false;
  const SharedImage plain(manager.GetMaskedImage(path, CCharString(later.c_str()), &maskMissing));
  EXPECT_TRUE(maskMissing);
  const SharedImage first(manager.GetImage(path, later.c_str()));
  ASSERT_NE(nullptr, first);
  const SharedImage loaded(manager.LoadImage(path));
  EXPECT_EQ(loaded->GetNativeImage(), first->GetNativeImage());
  EXPECT_EQ(loaded->GetNativeImage(), plain->GetNativeImage());

  // The missing mask itself is cached as a failure until a full purge.
  ASSERT_TRUE(WritePicture(later, 4, 3, [](int, int) { return 0xFF000000u; }));
  manager.PurgeCache(true);
  const SharedImage second(manager.GetImage(path, later.c_str()));
  ASSERT_NE(nullptr, second);
  EXPECT_NE(loaded->GetNativeImage(), second->GetNativeImage());
  EXPECT_EQ(0u, PixelOf(*second, 0, 0));
}

TEST_F(CGraphicResourcesManagerTest, HitTestBitmapsAreGreyWithTransparentAreasBlack)
{
  const std::string mouse = folder.Path("mouse.png");
  // Transparent on the left, white on the right, a dark grey at (3, 0).
  ASSERT_TRUE(WritePicture(mouse, 4, 2, [](int x, int y) {
    return x < 2 ? 0x00000000u : (x == 3 && y == 0 ? 0xFF202020u : 0xFFFFFFFFu);
  }));
  const CCharString mousePath(mouse.c_str());
  const Bitmap bitmap(manager.GetBitmap(mousePath));
  ASSERT_NE(nullptr, bitmap);
  EXPECT_EQ(8, bitmap->GetBitsPerPixel());
  EXPECT_EQ(C2DSize(4, 2), bitmap->GetSize());
  EXPECT_EQ(CRGBColor(0, 0, 0), ReadHitTestPixel(*bitmap, C2DPoint(0, 1)));
  EXPECT_EQ(CRGBColor(255, 255, 255), ReadHitTestPixel(*bitmap, C2DPoint(2, 1)));
  EXPECT_EQ(CRGBColor(32, 32, 32), ReadHitTestPixel(*bitmap, C2DPoint(3, 0)));
  EXPECT_EQ(2, bitmap->GetShareCount());

  // Through a catalog: white hits, black and dark grey do not.
  const SharedImage image(manager.LoadImage(mousePath));
  CImageCatalog catalog(1);
  catalog.SetImage(0, *image, bitmap.get());
  EXPECT_FALSE(catalog.HitTest(0, C2DPoint(0, 1), 0.2f, C2DPoint(0, 0)));
  EXPECT_TRUE(catalog.HitTest(0, C2DPoint(2, 1), 0.2f, C2DPoint(0, 0)));
  EXPECT_FALSE(catalog.HitTest(0, C2DPoint(3, 0), 0.2f, C2DPoint(0, 0)));

  std::remove(mouse.c_str());
  const Bitmap again(manager.GetBitmap(mousePath));
  ASSERT_NE(nullptr, again);
  EXPECT_EQ(bitmap->GetBits(), again->GetBits());
}

TEST_F(CGraphicResourcesManagerTest, APartialPurgeRemovesOnlyWhatNothingElseShares)
{
  const std::string q = folder.Path("q.png");
  const std::string bad = folder.Path("bad.png");
  ASSERT_TRUE(WritePicture(q, 2, 2, [](int, int) { return 0xFF00FF00u; }));
  Garbage(bad);
  const CCharString qPath(q.c_str());
  const CCharString badPath(bad.c_str());
  const SharedImage kept(manager.LoadImage(path));
  delete manager.LoadImage(qPath);
  delete manager.GetBitmap(qPath);
  delete manager.GetImage(qPath, m.c_str());
  EXPECT_EQ(nullptr, manager.LoadImage(badPath));

  manager.PurgeCache(false);
  // Repair every file and remove the shared one: what was purged loads
  // anew, what stayed answers from the cache.
  ASSERT_TRUE(WritePicture(bad, 2, 2, [](int, int) { return 0xFFFFFFFFu; }));
  ASSERT_TRUE(WritePicture(q, 3, 3, [](int, int) { return 0xFF00FF00u; }));
  std::remove(p.c_str());
  const SharedImage stayed(manager.LoadImage(path));
  ASSERT_NE(nullptr, stayed);
  EXPECT_EQ(kept->GetNativeImage(), stayed->GetNativeImage());
  EXPECT_EQ(C2DSize(3, 3), SharedImage(manager.LoadImage(qPath))->GetSize());
  EXPECT_EQ(C2DSize(3, 3), Bitmap(manager.GetBitmap(qPath))->GetSize());
  EXPECT_EQ(C2DSize(3, 3), SharedImage(manager.GetImage(qPath, m.c_str()))->GetSize());
  EXPECT_EQ(nullptr, manager.LoadImage(badPath));

  // A full purge empties everything, shared or not; the caller's shares live on.
  manager.PurgeCache(true);
  EXPECT_EQ(nullptr, manager.LoadImage(path));
  EXPECT_EQ(2, kept->GetShareCount()); // kept and stayed
  EXPECT_EQ(C2DSize(4, 3), kept->GetSize());
  EXPECT_NE(nullptr, SharedImage(manager.LoadImage(badPath)));
}

TEST_F(CGraphicResourcesManagerTest, TallFilmStripsLoadUpToTheLongestSideADrawingHolds)
{
  // 200 frames of 64 x 100; each pixel tells its place (blue x, green and
  // red the low and high bytes of y).
  const auto word = [](int x, int y) {
    return 0xFF000000u | std::uint32_t(y >> 8) << 16 | std::uint32_t(y & 255) << 8 | std::uint32_t(x);
  };
  const std::string strip = folder.Path("knob.png");
  ASSERT_TRUE(WritePicture(strip, 64, 20000, word));
  const SharedImage image(manager.LoadImage(CCharString(strip.c_str())));
  ASSERT_NE(nullptr, image);
  EXPECT_EQ(C2DSize(64, 20000), image->GetSize());
  CMultiFilmStripDrawer knob;
  knob.catalog.SetImageCount(1);
  knob.catalog.SetImage(0, *image, nullptr);
  knob.frameCount = 200;
  knob.AdjustSizeToImages();
  ASSERT_EQ(C2DSize(64, 100), knob.GetSize());
  for (int frame : {0, 100, 199})
  {
    SCOPED_TRACE(frame);
    knob.SetFrame(frame);
    Tessel::Testing::CTarget target(64, 100);
    knob.Draw(*target.surface, nullptr);
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 64; ++x)
        ASSERT_EQ(word(x, frame * 100 + y), target.At(x, y)) << x << ", " << y;
  }

  // Beyond what a context or an image can hold: refused with the file and
  // its size in the log, and the failure, not an image, is remembered until
  // the full purge a skin reload makes.
  namespace Files = Tessel::Platform::Gfx::Testing;
  const std::string tall = folder.Path("tall.png");
  Files::WriteFile(tall, Files::WithPNGSize(Files::ReadFile(p), 64, 40000));
  const CCharString tallPath(tall.c_str());
  {
    Files::CLogCapture log;
    EXPECT_EQ(nullptr, manager.LoadImage(tallPath));
    EXPECT_TRUE(log.Logged((tall + ": 64 x 40000 pixels").c_str()));
  }
  EXPECT_EQ(nullptr, manager.GetBitmap(tallPath));
  ASSERT_TRUE(WritePicture(tall, 64, 300, word));
  manager.PurgeCache(true);
  const SharedImage fixed(manager.LoadImage(tallPath));
  ASSERT_NE(nullptr, fixed);
  EXPECT_EQ(C2DSize(64, 300), fixed->GetSize());
}
