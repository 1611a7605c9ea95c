#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/cocoa/CViewDrawContext.h"
#include "platform/gfx/Context.h"
#include "platform/gfx/Log.h"
#include "tests/platform/cocoa/CocoaTestSupport.h"

using DrawFunction = std::function<void(NSView*, NSRect)>;

// A view that draws through a function (a DrawFunction*, held as void*:
// C++ classes have no Objective-C type encoding), flipped or not.
@interface CViewDrawContextTestView : NSView
{
@public
  void* draw;
  BOOL flipped;
}
@end

@implementation CViewDrawContextTestView
- (BOOL)isFlipped
{
  return flipped;
}
- (void)drawRect:(NSRect)rect
{
  auto* function = static_cast<DrawFunction*>(draw);
  if (function != nullptr && *function)
    (*function)(self, rect);
}
@end

namespace Tessel::Platform::Cocoa {
namespace {

using Testing::CGUITest;

constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kBlue = 0x0000FF;
constexpr std::uint32_t kGreen = 0x00FF00;

void Fill(Gfx::ContextRef context, double x, double y, double width, double height, double red, double green,
          double blue, double alpha = 1)
{
  Gfx::ContextSetRGBFillColor(context, red, green, blue, alpha);
  Gfx::ContextFillRect(context, Gfx::RectMake(x, y, width, height));
}

// A 40 x 30 window whose content view is red, with a 20 x 10 child at
// (10, 10) from the bottom-left: rows 10 to 19 and columns 10 to 29 of a
// picture, which reads from the top-left.
class CViewDrawContextTest : public CGUITest
{
protected:
  void SetUp() override
  {
    CGUITest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    m_window = MakeWindow(NSMakeSize(40, 30));
    m_parentDraw = [](NSView* view, NSRect rect) {
      CViewDrawContext drawing(view, rect);
      Fill(drawing.GetContext(), 0, 0, 40, 30, 1, 0, 0);
    };
    m_parent = NewView(NSMakeRect(0, 0, 40, 30), &m_parentDraw);
    [m_window setContentView:m_parent];
    [m_parent release];
    m_child = NewView(NSMakeRect(10, 10, 20, 10), &m_childDraw);
    [m_parent addSubview:m_child];
    [m_child release];
    ASSERT_TRUE(Show(m_window));
  }

  static CViewDrawContextTestView* NewView(NSRect frame, DrawFunction* draw)
  {
    CViewDrawContextTestView* view = [[CViewDrawContextTestView alloc] initWithFrame:frame];
    view->draw = draw;
    return view;
  }

  // What the window shows now, without drawing anything again.
  NSBitmapImageRep* Shown()
  {
    [m_parent lockFocus];
    NSBitmapImageRep* picture = [[NSBitmapImageRep alloc] initWithFocusedViewRect:[m_parent bounds]];
    [m_parent unlockFocus];
    return [picture autorelease];
  }

  NSBitmapImageRep* Drawn() { return [Picture(m_parent) autorelease]; }

  NSWindow* m_window = nil;
  DrawFunction m_parentDraw;
  DrawFunction m_childDraw;
  CViewDrawContextTestView* m_parent = nil;
  CViewDrawContextTestView* m_child = nil;
};

// The context is no bitmap context; user space is the view's own, so the
// lower half of a plain view is its upper half when flipped; what is left
// transparent shows the parent.
TEST_F(CViewDrawContextTest, DrawsInTheViewsOwnSpaceAndShowsWhatLiesBehind)
{
  struct Case
  {
    BOOL flipped;
    int blueRow;
    int redRow;
  };
  for (const Case& c : {Case{NO, 15, 14}, Case{YES, 10, 15}})
  {
    SCOPED_TRACE(c.flipped);
    m_child->flipped = c.flipped;
    bool bitmap = true;
    m_childDraw = [&](NSView* view, NSRect rect) {
      CViewDrawContext drawing(view, rect);
      ASSERT_NE(drawing.GetContext(), nullptr);
      bitmap = Gfx::ContextIsBitmapContext(drawing.GetContext());
      Fill(drawing.GetContext(), 0, 0, 20, 5, 0, 0, 1);
    };
    NSBitmapImageRep* picture = Drawn();
    EXPECT_FALSE(bitmap);
    const int blueEnd = c.blueRow + 4;
    for (int x : {10, 29})
    {
      EXPECT_EQ(kBlue, Pixel(picture, x, c.blueRow));
      EXPECT_EQ(kBlue, Pixel(picture, x, blueEnd));
      EXPECT_EQ(kRed, Pixel(picture, x, c.redRow));
    }
    EXPECT_EQ(kRed, Pixel(picture, 9, c.blueRow));
    EXPECT_EQ(kRed, Pixel(picture, 30, c.blueRow));
    EXPECT_EQ(kRed, Pixel(picture, 15, 9));
    EXPECT_EQ(kRed, Pixel(picture, 15, 20));
  }
}

// Premultiplied half-transparent green over red.
TEST_F(CViewDrawContextTest, CompositesSourceOver)
{
  m_childDraw = [](NSView* view, NSRect rect) {
    CViewDrawContext drawing(view, rect);
    Fill(drawing.GetContext(), 0, 0, 20, 10, 0, 1, 0, 0.5);
  };
  const std::uint32_t pixel = Pixel(Drawn(), 20, 15);
  EXPECT_NEAR(0x7F, int(pixel >> 16), 1);
  EXPECT_NEAR(0x80, int((pixel >> 8) & 0xFF), 1);
  EXPECT_EQ(0u, pixel & 0xFF);
}

// The kept image is cleared before each draw, and a partial draw changes
// only its rectangle, whatever the drawing does beyond it.
TEST_F(CViewDrawContextTest, EachDrawStartsClearAndStaysInItsRectangles)
{
  m_childDraw = [](NSView* view, NSRect rect) {
    CViewDrawContext drawing(view, rect);
    Fill(drawing.GetContext(), 0, 0, 20, 10, 0, 0, 1);
  };
  EXPECT_EQ(kBlue, Pixel(Drawn(), 20, 15));

  m_childDraw = [](NSView* view, NSRect rect) {
    CViewDrawContext drawing(view, rect);
    Fill(drawing.GetContext(), 0, 0, 20, 10, 0, 1, 0);
  };
  [m_child displayRect:NSMakeRect(0, 0, 10, 10)];
  NSBitmapImageRep* shown = Shown();
  EXPECT_EQ(kGreen, Pixel(shown, 10, 15));
  EXPECT_EQ(kGreen, Pixel(shown, 19, 19));
  EXPECT_EQ(kBlue, Pixel(shown, 20, 15));

  m_childDraw = [](NSView* view, NSRect rect) { CViewDrawContext drawing(view, rect); };
  NSBitmapImageRep* cleared = Drawn();
  EXPECT_EQ(kRed, Pixel(cleared, 10, 15));
  EXPECT_EQ(kRed, Pixel(cleared, 29, 15));
}

// A drawing begun inside another gets an image of its own; both reach the
// view, and ending twice is harmless.
TEST_F(CViewDrawContextTest, NestedDrawingsKeepTheirOwnImages)
{
  Gfx::ContextRef outerContext = nullptr;
  Gfx::ContextRef innerContext = nullptr;
  m_childDraw = [&](NSView* view, NSRect rect) {
    CViewDrawContext outer(view, rect);
    outerContext = outer.GetContext();
    Fill(outer.GetContext(), 10, 0, 10, 10, 0, 1, 0);
    {
      CViewDrawContext inner(view, rect);
      innerContext = inner.GetContext();
      Fill(inner.GetContext(), 0, 0, 10, 10, 0, 0, 1);
      inner.End();
    }
    outer.End();
  };
  NSBitmapImageRep* picture = Drawn();
  EXPECT_NE(outerContext, nullptr);
  EXPECT_NE(innerContext, nullptr);
  EXPECT_NE(outerContext, innerContext);
  EXPECT_EQ(kBlue, Pixel(picture, 12, 15));
  EXPECT_EQ(kGreen, Pixel(picture, 25, 15));
}

// No view, no pixels or nothing to draw: no context, and nothing happens.
TEST_F(CViewDrawContextTest, GivesNoContextWithoutPixelsToDraw)
{
  EXPECT_EQ(nullptr, CViewDrawContext(nil, NSMakeRect(0, 0, 10, 10)).GetContext());
  EXPECT_EQ(nullptr, CViewDrawContext(static_cast<NSView*>([NSObject new]), NSMakeRect(0, 0, 10, 10)).GetContext());

  bool drawn = false;
  Gfx::ContextRef context = reinterpret_cast<Gfx::ContextRef>(1);
  m_childDraw = [&](NSView* view, NSRect rect) {
    drawn = true;
    CViewDrawContext drawing(view, rect);
    context = drawing.GetContext();
  };
  [m_child setFrameSize:NSMakeSize(0, 10)];
  [m_child display];
  if (drawn)
  {
    EXPECT_EQ(nullptr, context);
  }

  [m_child setFrameSize:NSMakeSize(20, 10)];
  [m_child lockFocus];
  EXPECT_EQ(nullptr, CViewDrawContext(m_child, NSMakeRect(100, 100, 5, 5)).GetContext());
  [m_child unlockFocus];
}

// One kept image serves views of every size: each draw covers exactly the
// view, whatever larger or smaller views drew before it.
TEST_F(CViewDrawContextTest, TheKeptImageServesViewsOfEverySize)
{
  m_childDraw = [](NSView* view, NSRect rect) {
    CViewDrawContext drawing(view, rect);
    Fill(drawing.GetContext(), 0, 0, 40, 30, 0, 0, 1);
  };
  for (const NSSize size : {NSMakeSize(20, 10), NSMakeSize(28, 18), NSMakeSize(5, 3), NSMakeSize(28, 18)})
  {
    SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
    [m_child setFrameSize:size];
    NSBitmapImageRep* picture = Drawn();
    // The child's rows run up from row 19 of the picture.
    const int right = 10 + static_cast<int>(size.width) - 1;
    const int top = 20 - static_cast<int>(size.height);
    EXPECT_EQ(kBlue, Pixel(picture, 10, 19));
    EXPECT_EQ(kBlue, Pixel(picture, right, top));
    EXPECT_EQ(kRed, Pixel(picture, right + 1, 19));
    EXPECT_EQ(kRed, Pixel(picture, 10, top - 1));
    EXPECT_EQ(kRed, Pixel(picture, 9, 19));
    EXPECT_EQ(kRed, Pixel(picture, 10, 20));
  }
}

std::vector<std::string> g_logged;

// A drawing that leaves a state of its own saved does not hand it on: the
// next drawing starts in the view's space again (and the fault is logged).
TEST_F(CViewDrawContextTest, AStateLeftSavedDoesNotReachTheNextDrawing)
{
  g_logged.clear();
  const Gfx::LogHandler previous = Gfx::SetLogHandler([](const char* message) { g_logged.push_back(message); });
  m_childDraw = [](NSView* view, NSRect rect) {
    CViewDrawContext drawing(view, rect);
    Gfx::ContextSaveGState(drawing.GetContext());
    Gfx::ContextTranslateCTM(drawing.GetContext(), 10, 0);
    Fill(drawing.GetContext(), 0, 0, 10, 10, 0, 1, 0);
  };
  EXPECT_EQ(kGreen, Pixel(Drawn(), 20, 15));
  m_childDraw = [](NSView* view, NSRect rect) {
    CViewDrawContext drawing(view, rect);
    Fill(drawing.GetContext(), 0, 0, 10, 10, 0, 0, 1);
  };
  NSBitmapImageRep* picture = Drawn();
  Gfx::SetLogHandler(previous);
  EXPECT_EQ(kBlue, Pixel(picture, 10, 15));
  EXPECT_EQ(kRed, Pixel(picture, 20, 15));
  ASSERT_EQ(1u, g_logged.size());
  EXPECT_NE(std::string::npos, g_logged[0].find("left a graphics state saved"));
}

// An image of the view's size copied in reaches the view within the
// rectangles being drawn, as it stands; one of another size is refused.
TEST_F(CViewDrawContextTest, CopiedPixelsReachTheViewAsTheyStand)
{
  // 20 x 10 words: the left half half-transparent green (premultiplied),
  // the right half transparent.
  std::vector<std::uint32_t> pixels(20 * 10, 0);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x)
      pixels[y * 20 + x] = 0x80008000u;
  bool copied = false;
  bool refused = false;
  m_childDraw = [&](NSView* view, NSRect rect) {
    CViewDrawContext drawing(view, rect);
    refused = !drawing.CopyPixels(pixels.data(), 19 * 4, 19, 10);
    copied = drawing.CopyPixels(pixels.data(), 20 * 4, 20, 10);
  };
  NSBitmapImageRep* picture = Drawn();
  EXPECT_TRUE(copied);
  EXPECT_TRUE(refused);
  const std::uint32_t half = Pixel(picture, 15, 15);
  EXPECT_NEAR(0x7F, int(half >> 16), 1);
  EXPECT_NEAR(0x80, int((half >> 8) & 0xFF), 1);
  EXPECT_EQ(kRed, Pixel(picture, 25, 15));
}

// Left uncleared, the kept image still holds what the parent drew just
// before into the same corner of it (blue, at the parent's top left): a
// copy covers that, and whatever no copy covered is cleared before it is
// shown (by Clear, or else at End), so the parent's red shows.
TEST_F(CViewDrawContextTest, AnUnclearedStartNeverShowsAnEarlierDrawing)
{
  m_parentDraw = [](NSView* view, NSRect rect) {
    CViewDrawContext drawing(view, rect);
    Fill(drawing.GetContext(), 0, 0, 40, 30, 1, 0, 0);
    Fill(drawing.GetContext(), 0, 20, 20, 10, 0, 0, 1);
  };
  std::vector<std::uint32_t> green(20 * 10, 0xFF000000u | kGreen);
  struct Case
  {
    const char* name;
    bool copy;
    bool clear;
    std::uint32_t left;
    std::uint32_t right;
  };
  const Case cases[] = {
    {"copied", true, false, kGreen, kGreen},
    {"neither copied nor cleared", false, false, kRed, kRed},
    {"cleared, then the left half filled", false, true, kGreen, kRed},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    m_childDraw = [&](NSView* view, NSRect rect) {
      CViewDrawContext drawing(view, rect, CViewDrawContext::Start::Uncleared);
      if (c.copy)
      {
        EXPECT_TRUE(drawing.CopyPixels(green.data(), 20 * 4, 20, 10));
      }
      if (c.clear)
      {
        drawing.Clear();
        Fill(drawing.GetContext(), 0, 0, 10, 10, 0, 1, 0);
      }
    };
    NSBitmapImageRep* picture = Drawn();
    EXPECT_EQ(kBlue, Pixel(picture, 5, 5));
    EXPECT_EQ(c.left, Pixel(picture, 15, 15));
    EXPECT_EQ(c.right, Pixel(picture, 25, 15));
  }
}

} // namespace
} // namespace Tessel::Platform::Cocoa
