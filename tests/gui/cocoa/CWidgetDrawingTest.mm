#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "graphics/C2DGraphicsBase.h"
#include "graphics/CColorDrawer.h"
#include "graphics/CDIBBitmap.h"
#include "graphics/CFont.h"
#include "graphics/CFontDescription.h"
#include "graphics/CHSVColorGradient.h"
#include "graphics/IDrawSurface.h"
#include "gui/cocoa/CWidget.h"
#include "gui/cocoa/OSXGUIUtils.h"
#include "tests/platform/cocoa/CocoaTestSupport.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TestPaths.h"

// A content view painted one colour.
@interface CWidgetDrawingTestParent : NSView
@end

@implementation CWidgetDrawingTestParent
- (void)drawRect:(NSRect)rect
{
  (void)rect;
  [[NSColor colorWithDeviceRed:0.25 green:0.625 blue:0.375 alpha:1] set];
  NSRectFill([self bounds]);
}
@end

namespace Tessel::GUI {
namespace {

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;
using Core::CRGBColor;
using Platform::Cocoa::Testing::CGUITest;

constexpr int kWidth = 120;
constexpr int kHeight = 60;

// A scene that uses what a skin draws: a colour ramp over the top rows,
// a line of text, and an image at half opacity reaching past the ramp
// into the part the scene leaves empty, where the parent shows.
class CSceneDrawer : public Graphics::C2DGraphicsBase
{
public:
  CSceneDrawer() : m_image(C2DSize(40, 30), 32)
  {
    const std::unique_ptr<Graphics::IDrawSurface> surface(m_image.CreateDrawSurface(false));
    surface->SetFillColor(CRGBColor(0xFF, 0xE0, 0x20));
    surface->FillRectangle(C2DRectangle(0, 0, 40, 30));
    surface->SetFillColor(CRGBColor(0x30, 0x20, 0xD0));
    surface->FillRectangle(C2DRectangle(10, 8, 20, 14));
    m_gradient.SetStartColor(CRGBColor(0xFF, 0x00, 0x00));
    m_gradient.SetEndColor(CRGBColor(0x00, 0x00, 0xFF));
    Graphics::CFontDescription description;
    description.SetFaceName("DejaVu Sans");
    description.SetHeight(13);
    m_font = std::make_unique<Graphics::CFont>(static_cast<const Graphics::IFontDescription&>(description));
  }

  void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion*) override
  {
    for (int x = 0; x < kWidth; ++x)
    {
      std::uint8_t red = 0;
      std::uint8_t green = 0;
      std::uint8_t blue = 0;
      m_gradient.GetColorBytes(static_cast<float>(x) / (kWidth - 1), red, green, blue);
      surface.SetFillColor(CRGBColor(red, green, blue));
      surface.FillRectangle(C2DRectangle(x, 0, 1, 24));
    }
    surface.SetFont(*m_font);
    surface.SetColor(CRGBColor(0xF8, 0xF8, 0xF0));
    surface.DrawText("Rate 0.25 Hz", C2DPoint(6, 5));
    surface.DrawBitmapWithAlpha(m_image, C2DPoint(0, 0), C2DPoint(70, 12), C2DSize(40, 30), 128);
  }

  bool HitTest(const C2DPoint&) override { return true; }
  bool IsTransparent() override { return true; }

private:
  Graphics::CDIBBitmap m_image;
  Graphics::CHSVColorGradient m_gradient;
  std::unique_ptr<Graphics::CFont> m_font;
};

// Fills all it is given with the colour of its frame, one colour a draw.
class CFrameDrawer : public Graphics::C2DGraphicsBase
{
public:
  static constexpr std::uint32_t kColours[] = {0xC02040, 0x2040C0, 0xE0C020};

  void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion*) override
  {
    const std::uint32_t colour = kColours[draws++ % 3];
    surface.SetFillColor(CRGBColor(colour >> 16, (colour >> 8) & 0xFF, colour & 0xFF));
    surface.FillRectangle(C2DRectangle(0, 0, 4000, 4000));
  }
  bool HitTest(const C2DPoint&) override { return true; }
  bool IsTransparent() override { return false; }
  std::uint32_t Last() const { return kColours[(draws + 2) % 3]; }

  int draws = 0;
};

class CDrawingWidget : public CWidget
{
public:
  bool CreateInWidget(IWidget& parent) override { return CreateViewInParent(parent); }
  Graphics::I2DGraphics* GetGraphics() override { return graphics; }
  NSView* View() { return reinterpret_cast<NSView*>(GetNativeView()); }

  CSceneDrawer scene;
  Graphics::I2DGraphics* graphics = &scene;
};

// The scene's widget at (12, 14) from the top-left of a 150 x 90 window
// whose content view is green.
class CWidgetDrawingTest : public CGUITest
{
protected:
  void SetUp() override
  {
    CGUITest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    m_window = MakeWindow(NSMakeSize(150, 90));
    m_parent = [[CWidgetDrawingTestParent alloc] initWithFrame:NSMakeRect(0, 0, 150, 90)];
    [m_window setContentView:m_parent];
    [m_parent release];
    ASSERT_TRUE(Show(m_window));
  }

  std::unique_ptr<CDrawingWidget> MakeWidget(bool flipped)
  {
    auto widget = std::make_unique<CDrawingWidget>();
    widget->SetPosition(C2DPoint(12, 14));
    widget->SetSize(C2DSize(kWidth, kHeight));
    const Class viewClass = flipped ? OSXGUIUtils::GetFlippedClass([NSView class]) : [NSView class];
    const bool created = widget->CreateNativeView(reinterpret_cast<NativeViewHandle>(m_parent),
                                                  reinterpret_cast<NativeClassHandle>(viewClass),
                                                  flipped ? "CWidgetPictureFlipped" : "CWidget");
    EXPECT_TRUE(created);
    EXPECT_EQ(flipped, [widget->View() isFlipped] == YES);
    return widget;
  }

  // The reference pictures, one per view kind and off-screen type, were
  // written by the drawing path that composited through an
  // NSBitmapImageRep. Setting TESSEL_WRITE_REFERENCE_PICTURES makes this
  // test write them again from the path of the day instead of comparing.
  static std::string ReferencePath(bool flipped, int offscreenType)
  {
    return std::string(TESSEL_SOURCE_DIR) + "/tests/gui/cocoa/References/WidgetScene-" +
           (flipped ? "flipped" : "plain") + "-" + std::to_string(offscreenType) + ".png";
  }

  static bool WritingReferences()
  {
    const char* write = std::getenv("TESSEL_WRITE_REFERENCE_PICTURES");
    return write != nullptr && write[0] != 0;
  }

  NSWindow* m_window = nil;
  NSView* m_parent = nil;
};

// What the window shows is the reference picture, pixel for pixel, drawn
// directly (the parent showing through the empty and half-transparent
// parts) and through the back buffer, in a plain view and in a flipped
// one.
TEST_F(CWidgetDrawingTest, TheSceneMatchesItsReferencePicture)
{
  struct Case
  {
    bool flipped;
    int offscreenType;
  };
  for (const Case& c : {Case{false, 1}, Case{false, 2}, Case{true, 1}, Case{true, 2}})
  {
    SCOPED_TRACE(std::string(c.flipped ? "flipped" : "plain") + " type " + std::to_string(c.offscreenType));
    const std::unique_ptr<CDrawingWidget> widget = MakeWidget(c.flipped);
    widget->SetOffscreenType(c.offscreenType);
    NSBitmapImageRep* picture = [Picture(m_parent) autorelease];
    widget->Destroy();
    const std::string path = ReferencePath(c.flipped, c.offscreenType);
    if (WritingReferences())
    {
      ASSERT_TRUE(WritePNG(picture, path));
    }
    NSBitmapImageRep* reference =
      [NSBitmapImageRep imageRepWithContentsOfFile:[NSString stringWithUTF8String:path.c_str()]];
    ASSERT_NE(nil, reference) << path;
    ASSERT_EQ([picture pixelsWide], [reference pixelsWide]);
    ASSERT_EQ([picture pixelsHigh], [reference pixelsHigh]);
    int differing = 0;
    for (int y = 0; y < [picture pixelsHigh]; ++y)
      for (int x = 0; x < [picture pixelsWide]; ++x)
        if (Pixel(picture, x, y) != Pixel(reference, x, y) && ++differing <= 5)
        {
          ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << Pixel(picture, x, y) << " in place of "
                        << Pixel(reference, x, y);
        }
    EXPECT_EQ(0, differing);
  }
}

// A window resized frame by frame, its widget's size following: every
// frame is drawn, its last draw (each paints the next colour) over exactly
// the widget's rectangle, and no pixel of an earlier, larger frame is left.
TEST_F(CWidgetDrawingTest, AResizedWindowDrawsEveryFrameWithoutStalePixels)
{
  constexpr std::uint32_t kParent = 0x409F60;
  for (int offscreenType : {1, 2})
  {
    SCOPED_TRACE(offscreenType);
    CFrameDrawer frames;
    const std::unique_ptr<CDrawingWidget> widget = MakeWidget(false);
    widget->graphics = &frames;
    widget->SetOffscreenType(offscreenType);
    for (const NSSize content : {NSMakeSize(150, 90), NSMakeSize(260, 170), NSMakeSize(90, 50), NSMakeSize(200, 130),
                                 NSMakeSize(60, 40)})
    {
      SCOPED_TRACE(std::to_string(content.width) + " x " + std::to_string(content.height));
      const int before = frames.draws;
      [m_window setContentSize:content];
      widget->SetSize(C2DSize(static_cast<int>(content.width) - 30, static_cast<int>(content.height) - 30));
      NSBitmapImageRep* picture = [Picture(m_parent) autorelease];
      ASSERT_EQ(content.width, [picture pixelsWide]);
      ASSERT_EQ(content.height, [picture pixelsHigh]);
      EXPECT_LT(before, frames.draws);
      // The widget's rectangle in the picture, which reads from the top.
      const NSRect frame = [widget->View() frame];
      const int left = static_cast<int>(frame.origin.x);
      const int right = left + static_cast<int>(frame.size.width);
      const int top = static_cast<int>(content.height - NSMaxY(frame));
      const int bottom = top + static_cast<int>(frame.size.height);
      int wrong = 0;
      for (int y = 0; y < content.height; ++y)
        for (int x = 0; x < content.width; ++x)
        {
          const bool inside = x >= left && x < right && y >= top && y < bottom;
          if (Pixel(picture, x, y) != (inside ? frames.Last() : kParent) && ++wrong <= 3)
          {
            ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << Pixel(picture, x, y);
          }
        }
      EXPECT_EQ(0, wrong);
    }
    widget->Destroy();
  }
}

// Once drawn, a widget's redraw makes no allocation of its own: its image,
// context, surface and region are kept or live on the stack.
TEST_F(CWidgetDrawingTest, ARedrawOfAnUnchangedWidgetAllocatesNothing)
{
  Graphics::CColorDrawer colour(CRGBColor(0x20, 0x80, 0xC0), true);
  const std::unique_ptr<CDrawingWidget> widget = MakeWidget(false);
  widget->graphics = &colour;
  NSView* view = widget->View();
  [view display];
  for (const NSRect rect : {[view bounds], NSMakeRect(10, 10, 16, 16)})
  {
    SCOPED_TRACE(rect.size.width);
    Tessel::Testing::CAllocationCounter allocations;
    [view displayRect:rect];
    EXPECT_EQ(0u, allocations.GetCount());
  }
  widget->Destroy();
}

} // namespace
} // namespace Tessel::GUI
