#include <gtest/gtest.h>

#import <AppKit/NSOpenGL.h>
#include <GL/gl.h>

#include <set>
#include <vector>

#include "gui/cocoa/COSXOpenGLContext.h"
#include "tests/platform/cocoa/CocoaTestSupport.h"

namespace Tessel::GUI::OpenGL {
namespace {

using Platform::Cocoa::Testing::CGUITest;
using Attributes = COSXOpenGLContext::Attributes;

NativeViewHandle Handle(NSView* view)
{
  return reinterpret_cast<NativeViewHandle>(view);
}

// The number of samples a format asks for; 0 without multisampling.
int Samples(const Attributes& attributes)
{
  for (std::size_t i = 0; i + 1 < attributes.size(); i += 1)
  {
    if (attributes[i] == NSOpenGLPFASamples)
      return static_cast<int>(attributes[i + 1]);
  }
  return 0;
}

// Records the formats asked for and refuses those with the given sample
// counts; put back to none at the end of the test.
class CRefusingFilter
{
public:
  explicit CRefusingFilter(std::set<int> refused) : m_refused(std::move(refused))
  {
    COSXOpenGLContext::SetPixelFormatFilter([this](const Attributes& attributes) {
      asked.push_back(Samples(attributes));
      return m_refused.count(Samples(attributes)) == 0;
    });
  }
  ~CRefusingFilter() { COSXOpenGLContext::SetPixelFormatFilter(nullptr); }

  std::vector<int> asked;

private:
  std::set<int> m_refused;
};

class COSXOpenGLContextTest : public CGUITest
{
protected:
  // A view shown in a window, ready for a context to be bound to it.
  NSView* ShownView()
  {
    NSWindow* window = MakeWindow(NSMakeSize(40, 30));
    NSView* view = SetContent(window, NSMakeSize(40, 30));
    EXPECT_TRUE(Show(window));
    return view;
  }
};

TEST_F(COSXOpenGLContextTest, FormatsAreTriedFromFourSamplesDownToThePlainFormat)
{
  ASSERT_EQ(COSXOpenGLContext::PixelFormats().size(), 3u);
  EXPECT_EQ(COSXOpenGLContext::PixelFormats()[0],
            (Attributes{73, 5, 72, 12, 32, 55, 1, 56, 4}));
  EXPECT_EQ(COSXOpenGLContext::PixelFormats()[1],
            (Attributes{73, 5, 72, 12, 32, 55, 1, 56, 2}));
  EXPECT_EQ(COSXOpenGLContext::PixelFormats()[2], (Attributes{73, 5, 12, 32}));

  struct SCase
  {
    const char* name;
    std::set<int> refused;
    std::vector<int> asked;
    bool made;
  } cases[] = {
    {"four samples accepted", {}, {4}, true},
    {"two samples after four", {4}, {4, 2}, true},
    {"plain format last", {4, 2}, {4, 2, 0}, true},
    {"none", {4, 2, 0}, {4, 2, 0}, false},
  };
  NSView* view = ShownView();
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    CRefusingFilter filter(c.refused);
    COSXOpenGLContext context;
    EXPECT_EQ(context.Create(), c.made);
    EXPECT_EQ(context.Exists(), c.made);
    EXPECT_EQ(filter.asked, c.asked);
    // What was made draws; without a context nothing binds or becomes current.
    EXPECT_EQ(context.Attach(Handle(view)), c.made);
    const bool current = context.MakeCurrent();
    EXPECT_EQ(current, c.made);
    if (current)
      COSXOpenGLContext::ClearCurrent();
    EXPECT_EQ(context.GetView(), c.made ? Handle(view) : nullptr);
    EXPECT_EQ(*context.GetVendor() != 0, c.made);
  }
}

TEST_F(COSXOpenGLContextTest, WithoutContextEveryOperationDoesNothing)
{
  CRefusingFilter filter({4, 2, 0});
  COSXOpenGLContext context;
  ASSERT_FALSE(context.Create());
  NSView* view = ShownView();
  EXPECT_FALSE(context.Attach(Handle(view)));
  EXPECT_FALSE(context.IsDrawable());
  context.Update();
  context.Flush();
  {
    COSXOpenGLContext::CCurrent current(context);
    EXPECT_FALSE(current.IsCurrent());
  }
  EXPECT_STREQ(context.GetVendor(), "");
  EXPECT_STREQ(context.GetRenderer(), "");
  EXPECT_STREQ(context.GetVersion(), "");
}

TEST_F(COSXOpenGLContextTest, BindsOnlyToAViewInAWindowAndOnlyOnce)
{
  COSXOpenGLContext context;
  ASSERT_TRUE(context.Create());
  // Unbound, or bound outside a window, the context is never made current:
  // GNUstep would end the process.
  EXPECT_FALSE(context.MakeCurrent());
  NSView* loose = [[[NSView alloc] initWithFrame:NSMakeRect(0, 0, 10, 10)] autorelease];
  EXPECT_FALSE(context.Attach(Handle(loose)));
  EXPECT_FALSE(context.Attach(nullptr));
  EXPECT_FALSE(context.Attach(reinterpret_cast<NativeViewHandle>([[[NSObject alloc] init] autorelease])));
  EXPECT_EQ(context.GetView(), nullptr);
  context.Update();
  context.Flush();

  NSView* view = ShownView();
  EXPECT_TRUE(context.Attach(Handle(view)));
  EXPECT_FALSE(context.Attach(Handle(view)));
  EXPECT_EQ(context.GetView(), Handle(view));
  EXPECT_TRUE(context.IsDrawable());
}

TEST_F(COSXOpenGLContextTest, AViewWithoutAreaIsBoundOnceItHasOne)
{
  COSXOpenGLContext context;
  ASSERT_TRUE(context.Create());
  NSView* view = ShownView();
  for (const NSSize empty : {NSMakeSize(0, 30), NSMakeSize(40, 0)})
  {
    [view setFrameSize:empty];
    EXPECT_FALSE(context.Attach(Handle(view)));
    EXPECT_EQ(context.GetView(), nullptr);
  }

  [view setFrameSize:NSMakeSize(40, 30)];
  ASSERT_TRUE(context.Attach(Handle(view)));
  COSXOpenGLContext::CCurrent current(context);
  ASSERT_TRUE(current.IsCurrent());
  glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  unsigned char pixel[4] = {};
  glReadPixels(20, 15, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  EXPECT_EQ(pixel[2], 255);
}

TEST_F(COSXOpenGLContextTest, ABoundViewThatLeavesItsWindowIsBoundAnewWhereItGoes)
{
  COSXOpenGLContext context;
  ASSERT_TRUE(context.Create());
  NSWindow* first = MakeWindow(NSMakeSize(40, 30));
  NSWindow* second = MakeWindow(NSMakeSize(40, 30));
  ASSERT_TRUE(Show(first));
  ASSERT_TRUE(Show(second));
  NSView* view = [[[NSView alloc] initWithFrame:NSMakeRect(0, 0, 20, 10)] autorelease];
  [[first contentView] addSubview:view];
  ASSERT_TRUE(context.Attach(Handle(view)));

  // Out of any window: nothing may touch the drawable, until it is detached.
  [view retain];
  [view removeFromSuperview];
  EXPECT_FALSE(context.IsDrawable());
  EXPECT_FALSE(context.MakeCurrent());
  context.Update();
  context.Flush();
  EXPECT_FALSE(context.Attach(Handle(view)));
  context.Detach();
  EXPECT_EQ(context.GetView(), nullptr);

  // Into another window: bound there.
  [[second contentView] addSubview:view];
  [view release];
  EXPECT_TRUE(context.Attach(Handle(view)));
  // Moved on directly: the old binding is not drawable in the new window.
  [[first contentView] addSubview:view];
  EXPECT_FALSE(context.IsDrawable());
  EXPECT_TRUE(context.Attach(Handle(view)));
  COSXOpenGLContext::CCurrent current(context);
  EXPECT_TRUE(current.IsCurrent());
}

TEST_F(COSXOpenGLContextTest, TheStringsAreReadTheFirstTimeTheContextIsCurrent)
{
  COSXOpenGLContext context;
  ASSERT_TRUE(context.Create());
  EXPECT_STREQ(context.GetVendor(), "");
  ASSERT_TRUE(context.Attach(Handle(ShownView())));
  EXPECT_STREQ(context.GetVersion(), "");
  {
    COSXOpenGLContext::CCurrent current(context);
    ASSERT_TRUE(current.IsCurrent());
    EXPECT_EQ([NSOpenGLContext currentContext] != nil, true);
  }
  EXPECT_EQ([NSOpenGLContext currentContext], nil);
  // They name the machine's driver: only their presence is checked.
  EXPECT_STRNE(context.GetVendor(), "");
  EXPECT_STRNE(context.GetRenderer(), "");
  EXPECT_STRNE(context.GetVersion(), "");

  // Made again without success: no context, no strings.
  CRefusingFilter filter({4, 2, 0});
  EXPECT_FALSE(context.Create());
  EXPECT_STREQ(context.GetVendor(), "");
  EXPECT_STREQ(context.GetVersion(), "");
}

TEST_F(COSXOpenGLContextTest, DrawsIntoItsView)
{
  COSXOpenGLContext context;
  ASSERT_TRUE(context.Create());
  ASSERT_TRUE(context.Attach(Handle(ShownView())));
  COSXOpenGLContext::CCurrent current(context);
  ASSERT_TRUE(current.IsCurrent());
  GLint viewport[4] = {};
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[2], 40);
  EXPECT_EQ(viewport[3], 30);
  glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  unsigned char pixel[4] = {};
  glReadPixels(20, 15, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  EXPECT_EQ(pixel[0], 0);
  EXPECT_EQ(pixel[1], 255);
  EXPECT_EQ(pixel[2], 0);
  context.Flush();
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
} // namespace Tessel::GUI::OpenGL
