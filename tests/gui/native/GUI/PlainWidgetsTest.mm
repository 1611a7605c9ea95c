#include <gtest/gtest.h>

#include <cstdint>

#include "graphics/CColorDrawer.h"
#include "gui/cocoa/CWidgetAdapter.h"
#include "gui/native/GUI/CCustomWidget.h"
#include "gui/native/GUI/CIsolationWidget.h"
#include "tests/platform/cocoa/CocoaTestSupport.h"

namespace Tessel::GUI {
namespace {

using Core::C2DPoint;
using Core::C2DSize;
using Platform::Cocoa::Testing::CGUITest;

// A custom widget painted in one colour.
class CColorWidget : public CCustomWidget
{
public:
  explicit CColorWidget(bool flag) : CCustomWidget(flag), m_drawer(Graphics::CRGBColor(0x30, 0x90, 0x50), true) {}
  Graphics::I2DGraphics* GetGraphics() override { return &m_drawer; }

private:
  Graphics::CColorDrawer m_drawer;
};

NSView* ViewOf(IWidget& widget)
{
  return reinterpret_cast<NSView*>(widget.GetNativeView());
}

// A 200 x 120 window whose content view holds a view the framework does
// not own, at (40, 20) from the top-left, 120 x 80.
class PlainWidgetsTest : public CGUITest
{
protected:
  void SetUp() override
  {
    CGUITest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    m_window = MakeWindow(NSMakeSize(200, 120));
    m_content = SetContent(m_window, NSMakeSize(200, 120));
    m_foreign = [[NSView alloc] initWithFrame:NSMakeRect(40, 20, 120, 80)];
    [m_content addSubview:m_foreign];
    [m_foreign release];
    ASSERT_TRUE(Show(m_window));
  }

  NSWindow* m_window = nil;
  NSView* m_content = nil;
  NSView* m_foreign = nil;
};

TEST_F(PlainWidgetsTest, AnIsolationWidgetIsCreatedHiddenAtTheTopLeftOfAForeignView)
{
  CIsolationWidget isolation;
  isolation.SetPosition(C2DPoint(0, 0));
  isolation.SetSize(C2DSize(100, 60));
  isolation.SetVisible(false);
  ASSERT_TRUE(isolation.CreateInNativeView(reinterpret_cast<NativeViewHandle>(m_foreign)));
  NSView* view = ViewOf(isolation);
  ASSERT_NE(nil, view);
  EXPECT_EQ(m_foreign, [view superview]);
  EXPECT_TRUE([view isHidden]);
  EXPECT_FALSE(isolation.IsShown());
  EXPECT_EQ(C2DPoint(0, 0), isolation.GetPosition());
  EXPECT_EQ(0, NSMinX([view frame]));
  EXPECT_EQ(NSHeight([m_foreign frame]), NSMaxY([view frame]));
  EXPECT_EQ(C2DSize(100, 60), isolation.GetSize());

  // The framework's widgets go inside it; showing it shows them.
  CColorWidget inner(false);
  inner.SetPosition(C2DPoint(10, 10));
  inner.SetSize(C2DSize(30, 20));
  ASSERT_TRUE(inner.CreateInWidget(isolation));
  EXPECT_EQ(view, [ViewOf(inner) superview]);
  EXPECT_FALSE(inner.IsShown());
  isolation.SetVisible(true);
  EXPECT_FALSE([view isHidden]);
  EXPECT_TRUE(inner.IsShown());

  // Nothing is made without a parent view.
  CIsolationWidget orphan;
  EXPECT_FALSE(orphan.CreateInNativeView(nullptr));
  EXPECT_FALSE(orphan.HasNativeView());
}

TEST_F(PlainWidgetsTest, AnIsolationWidgetIsCreatedInAnAdoptedViewToo)
{
  IWidget* foreign = CWidgetAdapter::AdaptView(reinterpret_cast<NativeViewHandle>(m_foreign));
  ASSERT_NE(nullptr, foreign);
  CIsolationWidget isolation;
  isolation.SetVisible(false);
  ASSERT_TRUE(isolation.CreateInWidget(*foreign));
  EXPECT_EQ(m_foreign, [ViewOf(isolation) superview]);
  EXPECT_TRUE([ViewOf(isolation) isHidden]);
}

// The custom widget's view is a plain framework view, whatever its flag,
// and shows what the derived class draws.
TEST_F(PlainWidgetsTest, ACustomWidgetDrawsItsGraphicsInAPlainView)
{
  IWidget* parent = CWidgetAdapter::AdaptView(reinterpret_cast<NativeViewHandle>(m_content));
  ASSERT_NE(nullptr, parent);
  CColorWidget on(true);
  CColorWidget off(false);
  on.SetPosition(C2DPoint(10, 10));
  on.SetSize(C2DSize(20, 20));
  off.SetPosition(C2DPoint(10, 90));
  off.SetSize(C2DSize(20, 20));
  ASSERT_TRUE(on.CreateInWidget(*parent));
  ASSERT_TRUE(off.CreateInWidget(*parent));
  EXPECT_EQ([ViewOf(on) class], [ViewOf(off) class]);
  EXPECT_TRUE([[ViewOf(on) class] isSubclassOfClass:[NSView class]]);
  EXPECT_FALSE([[ViewOf(on) class] isSubclassOfClass:[NSControl class]]);
  EXPECT_EQ(m_content, [ViewOf(on) superview]);

  NSBitmapImageRep* picture = [Picture(m_content) autorelease];
  ASSERT_NE(nil, picture);
  for (const C2DPoint& p : {C2DPoint(10, 10), C2DPoint(29, 29), C2DPoint(15, 95)})
  {
    SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
    EXPECT_EQ(0x309050u, Pixel(picture, p.x, p.y));
  }
}

} // namespace
} // namespace Tessel::GUI
