/*
 * Checks who deletes the picture of an action info. A probe picture raises a counter in its
 * destructor, so each replacement and each end of scope can be matched with the deletion it should
 * cause: one for an owned picture, none for a borrowed one.
 */
#include <gtest/gtest.h>

#include "datamodel/Objects/CActionInfo.h"
#include "graphics/C2DGraphicsBase.h"

using namespace Tessel;
using namespace Tessel::DataModel::Objects;

namespace {

// A picture that reports its destruction.
class CProbePicture : public Graphics::C2DGraphicsBase
{
public:
  explicit CProbePicture(int& destroyed) : m_destroyed(destroyed) {}
  ~CProbePicture() override { ++m_destroyed; }
  void Draw(Graphics::IDrawSurface&, const Graphics::ISimple2DRegion*) override {}
  bool HitTest(const Core::C2DPoint&) override { return false; }
  bool IsTransparent() override { return true; }

private:
  int& m_destroyed;
};

} // namespace

TEST(CActionInfo, DeletesOnlyAnOwnedPictureOnReplacementAndDestruction)
{
  int first = 0, second = 0, kept = 0;
  CProbePicture borrowed(kept);
  {
    CActionInfo info("Open", "Opens", new CProbePicture(first), 1);
    const Graphics::I2DGraphics* picture = info.GetGraphics();
    // The same picture again only takes the new flag: it stays alive.
    info.SetGraphics(picture, 1);
    EXPECT_EQ(0, first);
    info.SetGraphics(new CProbePicture(second), 1);
    EXPECT_EQ(1, first);
    // Replaces an owned picture with a borrowed one: second is deleted, while borrowed must
    // outlive info.
    info.SetGraphics(&borrowed, 0);
    EXPECT_EQ(1, second);
    EXPECT_EQ(&borrowed, info.GetGraphics());
  }
  EXPECT_EQ(0, kept);
  {
    // first stands at 1 already, so this picture's deletion makes it 2. Null texts are accepted
    // here.
    CActionInfo info(nullptr, nullptr, new CProbePicture(first), 1);
  }
  EXPECT_EQ(2, first);
}
