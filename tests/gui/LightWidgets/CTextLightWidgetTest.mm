#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/CDIBBitmap.h"
#include "graphics/IDrawSurface.h"
#include "gui/GUI/NativeSystem.h"
#include "gui/LightWidgets/CTextLightWidget.h"
#include "tests/gui/GUI/CRecordingHost.h"
#include "tests/gui/GUI/CTestLightWidget.h"
#include "tests/gui/GUI/RectangleTesting.h"
#include "tests/platform/cocoa/CocoaTestSupport.h"

namespace Tessel::GUI::LightWidgets {
namespace {

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;
using Graphics::CRGBColor;
using Platform::Cocoa::Testing::CGUITest;

std::uint32_t Opaque(const CRGBColor& color)
{
  return 0xFF000000u | std::uint32_t(color.red) << 16 | std::uint32_t(color.green) << 8 | color.blue;
}

// The system colours are the application's: a GUI test.
class CTextLightWidgetTest : public CGUITest
{
protected:
  // A black root of 60 x 40 on a host, and a text widget of a fixed 40 x 20
  // at (10, 10) in it.
  struct STree
  {
    explicit STree(bool transparent) : text(transparent)
    {
      text.GetGraphics()->SetAutoSize(false);
      text.SetSize(C2DSize(40, 20));
      text.SetPosition(C2DPoint(10, 10));
      root.SetHost(&host, nullptr);
      root.AddChild(&text, false);
    }
    ~STree() { root.RemoveChild(&text); }

    // The tree drawn on a zeroed 32-bit bitmap.
    std::vector<std::uint32_t> Draw()
    {
      Graphics::CDIBBitmap target(C2DSize(60, 40), 32);
      std::unique_ptr<Graphics::IDrawSurface> surface(target.CreateDrawSurface(false));
      root.GetRecursiveGraphics().Draw(*surface, nullptr);
      surface.reset();
      const auto* words = static_cast<const std::uint32_t*>(target.GetBits());
      return std::vector<std::uint32_t>(words, words + 60 * 40);
    }

    Tessel::Testing::CRecordingHost host{C2DSize(60, 40)};
    Tessel::Testing::CTestLightWidget root{C2DRectangle(0, 0, 60, 40), CRGBColor(0, 0, 0)};
    CTextLightWidget text;
  };

  static bool Inside(int x, int y) { return x >= 10 && x < 50 && y >= 10 && y < 30; }
};

TEST_F(CTextLightWidgetTest, ANewWidgetShowsTheEmptyTextInTheSystemColours)
{
  const CRGBColor background = NativeSystem::GetSystemColor(2);
  ASSERT_NE(NativeSystem::GetSystemColor(0), background);
  for (const bool transparent : {false, true})
  {
    SCOPED_TRACE(transparent);
    STree tree(transparent);
    EXPECT_EQ(std::string(), tree.text.GetText().GetValue());
    EXPECT_EQ(NativeSystem::GetSystemColor(0), tree.text.GetGraphics()->GetTextColor());
    EXPECT_EQ(transparent, tree.text.IsTransparent());
    const std::vector<std::uint32_t> pixels = tree.Draw();
    int wrong = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 60; ++x)
      {
        const std::uint32_t expected = Inside(x, y) && !transparent ? Opaque(background) : 0xFF000000u;
        wrong += pixels[y * 60 + x] != expected;
      }
    EXPECT_EQ(0, wrong);
  }
}

TEST_F(CTextLightWidgetTest, ANewTextAsksForARedrawThatInvalidatesTheWidgetAndInksOnlyItsRectangle)
{
  STree tree(false);
  tree.host.invalidated.clear();
  tree.text.GetText().SetValue("Hi");
  EXPECT_EQ((std::vector<C2DRectangle>{C2DRectangle(10, 10, 40, 20)}), tree.host.invalidated);

  const std::uint32_t background = Opaque(NativeSystem::GetSystemColor(2));
  const std::vector<std::uint32_t> pixels = tree.Draw();
  int ink = 0;
  int outside = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x)
    {
      const std::uint32_t pixel = pixels[y * 60 + x];
      if (Inside(x, y))
        ink += pixel != background;
      else
        outside += pixel != 0xFF000000u;
    }
  EXPECT_GT(ink, 10);
  EXPECT_EQ(0, outside);
}

} // namespace
} // namespace Tessel::GUI::LightWidgets
