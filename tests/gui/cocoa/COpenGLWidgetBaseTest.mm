#include <gtest/gtest.h>

#import <AppKit/NSOpenGL.h>
#include <GL/gl.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "gui/cocoa/COpenGLWidgetBase.h"
#include "gui/cocoa/CWidgetAdapter.h"
#include "gui/cocoa/OSXRuntime.h"
#include "tests/platform/cocoa/CocoaTestSupport.h"

namespace Tessel::GUI::OpenGL {
namespace {

using Core::C2DPoint;
using Core::C2DSize;
using Platform::Cocoa::Testing::CGUITest;
using Platform::Cocoa::Testing::RunUntil;
using Calls = std::vector<std::string>;

// Records its set-ups (with the viewport GL gives the drawable) and paints;
// each paint clears to a colour and reads the centre pixel back before the
// flush.
class CTestGLWidget : public COpenGLWidgetBase
{
public:
  void SetupView() override
  {
    const C2DSize size = GetSize();
    calls.push_back("setup " + std::to_string(size.width) + "x" + std::to_string(size.height) +
                    ([NSOpenGLContext currentContext] != nil ? "" : " without context"));
    glViewport(0, 0, size.width, size.height);
  }

  void Paint() override
  {
    calls.push_back([NSOpenGLContext currentContext] != nil ? "paint" : "paint without context");
    glClearColor(red, 0.5f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    const C2DSize size = GetSize();
    glReadPixels(size.width / 2, size.height / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  }

  NSView* View() { return reinterpret_cast<NSView*>(GetNativeView()); }

  Calls Take()
  {
    Calls taken;
    taken.swap(calls);
    return taken;
  }

  Calls calls;
  float red = 1.0f;
  unsigned char pixel[4] = {};
};

// A 120 x 80 window whose content holds a 50 x 30 OpenGL widget at (10, 20).
class COpenGLWidgetBaseTest : public CGUITest
{
protected:
  void SetUp() override
  {
    CGUITest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    m_window = MakeWindow(NSMakeSize(120, 80));
    m_content = SetContent(m_window, NSMakeSize(120, 80));
  }

  void TearDown() override
  {
    m_widget.reset();
    CGUITest::TearDown();
  }

  // The widget made in the content view; the window not shown yet.
  CTestGLWidget& MakeWidget()
  {
    m_widget = std::make_unique<CTestGLWidget>();
    m_widget->SetPosition(C2DPoint(10, 20));
    m_widget->SetSize(C2DSize(50, 30));
    IWidget* host = CWidgetAdapter::AdaptView(reinterpret_cast<NativeViewHandle>(m_content));
    EXPECT_NE(host, nullptr);
    if (host != nullptr)
    {
      EXPECT_TRUE(m_widget->CreateInWidget(*host));
    }
    return *m_widget;
  }

  // Shown and drawn at least once.
  bool ShowAndDraw(CTestGLWidget& widget)
  {
    if (!Show(m_window))
      return false;
    [widget.View() display];
    return true;
  }

  NSWindow* m_window = nil;
  NSView* m_content = nil;
  std::unique_ptr<CTestGLWidget> m_widget;
};

TEST_F(COpenGLWidgetBaseTest, TheFirstDrawBindsTheContextAndSetsUpBeforePainting)
{
  CTestGLWidget& widget = MakeWidget();
  ASSERT_NE(widget.View(), nil);
  // Not bound before the first draw: nothing set up, no strings.
  EXPECT_EQ((Calls{}), widget.Take());
  EXPECT_STREQ(widget.GetGLVendor(), "");

  ASSERT_TRUE(ShowAndDraw(widget));
  const Calls calls = widget.Take();
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ((Calls{"setup 50x30", "paint"}), Calls(calls.begin(), calls.begin() + 2));
  for (std::size_t i = 2; i < calls.size(); ++i)
    EXPECT_EQ("paint", calls[i]);
  EXPECT_EQ([NSOpenGLContext currentContext], nil);
  EXPECT_EQ(widget.pixel[0], 255);
  EXPECT_NEAR(widget.pixel[1], 128, 1);
  EXPECT_EQ(widget.pixel[2], 255);
  // They name the machine's driver.
  EXPECT_STRNE(widget.GetGLVendor(), "");
  EXPECT_STRNE(widget.GetGLRenderer(), "");
  EXPECT_STRNE(widget.GetGLVersion(), "");

  // Later draws only paint.
  widget.red = 0.0f;
  [widget.View() display];
  EXPECT_EQ((Calls{"paint"}), widget.Take());
  EXPECT_EQ(widget.pixel[0], 0);
  EXPECT_EQ([NSOpenGLContext currentContext], nil);
}

TEST_F(COpenGLWidgetBaseTest, AFrameChangeSetsUpAgainAtTheNewSize)
{
  CTestGLWidget& widget = MakeWidget();
  ASSERT_TRUE(ShowAndDraw(widget));
  widget.Take();

  widget.SetSize(C2DSize(70, 40));
  EXPECT_EQ((Calls{"setup 70x40"}), widget.Take());
  EXPECT_EQ([NSOpenGLContext currentContext], nil);
  [widget.View() display];
  EXPECT_EQ((Calls{"paint"}), widget.Take());
  // The pixel read at the new centre: the drawable follows the view.
  EXPECT_EQ(widget.pixel[2], 255);
}

TEST_F(COpenGLWidgetBaseTest, PixelFormatsFallBackAndWithoutAnyNothingIsDrawn)
{
  struct SCase
  {
    const char* name;
    std::set<int> refused;
    Calls asked;
    bool drawn;
  } cases[] = {
    {"two samples", {4}, {"4", "2"}, true},
    {"none", {4, 2, 0}, {"4", "2", "0"}, false},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    Calls asked;
    COSXOpenGLContext::SetPixelFormatFilter([&](const COSXOpenGLContext::Attributes& attributes) {
      int samples = 0;
      for (std::size_t i = 0; i + 1 < attributes.size(); ++i)
        if (attributes[i] == NSOpenGLPFASamples)
          samples = static_cast<int>(attributes[i + 1]);
      asked.push_back(std::to_string(samples));
      return c.refused.count(samples) == 0;
    });
    CTestGLWidget& widget = MakeWidget();
    COSXOpenGLContext::SetPixelFormatFilter(nullptr);
    EXPECT_EQ(c.asked, asked);
    ASSERT_TRUE(ShowAndDraw(widget));
    const Calls calls = widget.Take();
    EXPECT_EQ(!calls.empty(), c.drawn);
    EXPECT_EQ(*widget.GetGLRenderer() != 0, c.drawn);
    // Without a context every context message is skipped: frame changes,
    // explicit focus, a move out of the window.
    widget.SetSize(C2DSize(40, 20));
    [widget.View() lockFocus];
    [widget.View() unlockFocus];
    [widget.View() display];
    EXPECT_EQ(!widget.Take().empty(), c.drawn);
    m_widget.reset();
  }
}

TEST_F(COpenGLWidgetBaseTest, ExplicitLockFocusBindsAndAViewWithoutItsWidgetIsAPlainView)
{
  CTestGLWidget& widget = MakeWidget();
  ASSERT_TRUE(Show(m_window));
  widget.Take();
  NSView* view = widget.View();

  // With the widget: bound (if no draw did it yet) and kept in step.
  [view lockFocus];
  EXPECT_EQ([NSView focusView], view);
  [view unlockFocus];
  [view lockFocus];
  [view unlockFocus];
  EXPECT_EQ([NSOpenGLContext currentContext], nil);
  const Calls calls = widget.Take();
  EXPECT_LE(calls.size(), 1u);
  if (!calls.empty())
  {
    EXPECT_EQ("setup 50x30", calls[0]);
  }
  EXPECT_STRNE(widget.GetGLVersion(), "");

  // Without the link: NSView's lockFocus only.
  OSXRuntime::SetPointerVariable(view, "m_COpenGLWidgetBaseMember", nullptr);
  widget.SetSize(C2DSize(45, 25));
  widget.Take();
  [view lockFocus];
  EXPECT_EQ([NSView focusView], view);
  [view unlockFocus];
  EXPECT_EQ((Calls{}), widget.Take());
  OSXRuntime::SetPointerVariable(view, "m_COpenGLWidgetBaseMember", &widget);
}

TEST_F(COpenGLWidgetBaseTest, AViewItsWidgetLeftBehindLocksFocusAsAPlainViewWhenAdoptedLater)
{
  CTestGLWidget& widget = MakeWidget();
  ASSERT_TRUE(ShowAndDraw(widget));
  NSView* view = [widget.View() retain];
  widget.DestroyNative();
  m_widget.reset();

  // Adopted, the view's class is the adapter's, a subclass of the OpenGL
  // view's: its lockFocus must still reach NSView's.
  [m_content addSubview:view];
  auto* adapter = dynamic_cast<CWidgetAdapter*>(CWidgetAdapter::AdaptView(reinterpret_cast<NativeViewHandle>(view)));
  ASSERT_NE(adapter, nullptr);
  [view lockFocus];
  EXPECT_EQ([NSView focusView], view);
  [view unlockFocus];
  EXPECT_EQ([NSOpenGLContext currentContext], nil);
  delete adapter;
  [view release];
}

TEST_F(COpenGLWidgetBaseTest, AViewMovedToAnotherWindowIsBoundAndSetUpThere)
{
  CTestGLWidget& widget = MakeWidget();
  ASSERT_TRUE(ShowAndDraw(widget));
  widget.Take();

  NSWindow* other = MakeWindow(NSMakeSize(120, 80));
  NSView* otherContent = SetContent(other, NSMakeSize(120, 80));
  ASSERT_TRUE(Show(other));
  NSView* view = widget.View();
  [view retain];
  [view removeFromSuperview];
  // Out of every window: a frame change touches no drawable.
  widget.SetSize(C2DSize(30, 30));
  [otherContent addSubview:view];
  [view release];
  [view display];
  EXPECT_EQ((Calls{"setup 30x30", "paint"}), widget.Take());
  EXPECT_EQ(widget.pixel[1], 128);

  // Destroyed: the context lets go of the view; nothing more is drawn.
  widget.DestroyNative();
  EXPECT_EQ(widget.View(), nil);
  EXPECT_EQ((Calls{}), widget.Take());
}

} // namespace
} // namespace Tessel::GUI::OpenGL
