#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Core/CCharString.h"
#include "gui/cocoa/CNativeClassRegistry.h"
#include "gui/cocoa/COSXMouseEvent.h"
#include "gui/cocoa/COSXNativeDrawEvent.h"
#include "gui/cocoa/OSXGUIUtils.h"
#include "gui/cocoa/OSXRuntime.h"
#include "tests/platform/cocoa/CocoaTestSupport.h"

namespace Tessel::GUI {
namespace {

using Core::C2DPoint;
using Platform::Cocoa::Testing::CGUITest;
using Platform::Cocoa::Testing::RunUntil;

const char kObjectVariable[] = "m_testViewObject";

// The C++ side of a view: what its run-time class's methods hand it.
struct CViewObject
{
  std::vector<C2DPoint> clicks;
  std::vector<bool> leftDown;
  int draws = 0;
};

CViewObject* ObjectOf(id self)
{
  return static_cast<CViewObject*>(OSXRuntime::GetPointerVariable(self, kObjectVariable));
}

void MouseDown(id self, SEL selector, id event)
{
  Private::COSXNativeNSEvent native(self, selector, event);
  const Private::COSXMouseEvent mouse(&native, true, false, false);
  if (CViewObject* object = ObjectOf(self))
  {
    object->clicks.push_back(mouse.GetPosition());
    object->leftDown.push_back(mouse.IsButtonDown(kButtonLeft));
  }
}

// Fills the view white and the toolkit rectangle (0, 0, 10, 10) red.
void DrawRect(id self, SEL selector, NSRect rect)
{
  Private::COSXNativeDrawEvent native(self, selector, rect);
  if (CViewObject* object = ObjectOf(self))
    ++object->draws;
  [[NSColor whiteColor] set];
  NSRectFill(rect);
  [[NSColor colorWithCalibratedRed:1 green:0 blue:0 alpha:1] set];
  NSRectFill(OSXGUIUtils::ViewRectToCocoa(self, Core::C2DRectangle(0, 0, 10, 10)));
}

int g_completions = 0;

void CompleteTestView(Class nativeClass)
{
  ++g_completions;
  OSXRuntime::AddMethod(nativeClass, "mouseDown:", OSXRuntime::ToImplementation(&MouseDown), "v@:@");
  OSXRuntime::AddMethod(nativeClass, "drawRect:", OSXRuntime::ToImplementation(&DrawRect),
                        (std::string("v@:") + @encode(NSRect)).c_str());
  OSXRuntime::AddPointerVariable(nativeClass, kObjectVariable, "^{CViewObject=}");
}

// The class of a kind of view below superclass, named as the toolkit names
// view classes.
Class TestViewClass(const char* baseName, Class superclass)
{
  Core::CCharString name;
  name.Attach(OSXRuntime::MakeClassName(baseName));
  name.Append("_");
  name.Append(OSXRuntime::GetClassName(superclass));
  return OSXRuntime::GetOrBuildClass(name, superclass, &CompleteTestView);
}

class RunTimeClassesTest : public CGUITest
{
};

TEST_F(RunTimeClassesTest, AViewOfABuiltClassTakesAClickIntoItsObjectAndDrawsInAWindow)
{
  Class viewClass = TestViewClass("CClickView", [NSView class]);
  ASSERT_NE(Nil, viewClass);
  NSWindow* window = MakeWindow(NSMakeSize(120, 100));
  NSView* view = [[viewClass alloc] initWithFrame:NSMakeRect(0, 0, 120, 100)];
  CViewObject object;
  OSXRuntime::SetPointerVariable(view, kObjectVariable, &object);
  [window setContentView:view];
  [view release];
  ASSERT_TRUE(Show(window));

  // Window base point (30, 89) is toolkit point (30, 10) in a view 100 high.
  SendMouse(window, NSLeftMouseDown, NSMakePoint(30, 89));
  ASSERT_EQ(1u, object.clicks.size());
  EXPECT_EQ(C2DPoint(30, 10), object.clicks[0]);
  EXPECT_TRUE(object.leftDown[0]);

  NSBitmapImageRep* picture = Picture(view);
  ASSERT_NE(nil, picture);
  EXPECT_GT(object.draws, 0);
  EXPECT_EQ(120, [picture pixelsWide]);
  EXPECT_EQ(100, [picture pixelsHigh]);
  EXPECT_EQ(0xFF0000u, Pixel(picture, 0, 0));
  EXPECT_EQ(0xFF0000u, Pixel(picture, 9, 9));
  EXPECT_EQ(0xFFFFFFu, Pixel(picture, 10, 9));
  EXPECT_EQ(0xFFFFFFu, Pixel(picture, 9, 10));
  EXPECT_EQ(0xFFFFFFu, Pixel(picture, 119, 99));
  const std::string png = std::string(::testing::TempDir()) + "/tessel_click_view.png";
  EXPECT_TRUE(WritePNG(picture, png));
  NSImage* reread = [[NSImage alloc] initWithContentsOfFile:[NSString stringWithUTF8String:png.c_str()]];
  EXPECT_NE(nil, reread);
  EXPECT_EQ(120, [reread size].width);
  [reread release];
  [picture release];
  OSXRuntime::SetPointerVariable(view, kObjectVariable, nullptr);
}

TEST_F(RunTimeClassesTest, AKindOfViewIsBuiltOncePerSuperclass)
{
  const int before = g_completions;
  Class first = TestViewClass("CReusedView", [NSView class]);
  Class again = TestViewClass("CReusedView", [NSView class]);
  Class button = TestViewClass("CReusedView", [NSButton class]);
  EXPECT_EQ(first, again);
  EXPECT_NE(first, button);
  EXPECT_EQ(before + 2, g_completions);

  const std::string firstName = OSXRuntime::GetClassName(first);
  const std::string buttonName = OSXRuntime::GetClassName(button);
  const std::string prefix = firstName.substr(0, firstName.size() - std::strlen("NSView"));
  EXPECT_EQ(0u, prefix.rfind("0x", 0)) << firstName;
  EXPECT_EQ(prefix + "NSButton", buttonName);
  EXPECT_EQ(first, CNativeClassRegistry::GetInstance().Find(firstName.c_str()));
  EXPECT_EQ(first, OSXRuntime::GetClass(firstName.c_str()));
}

TEST_F(RunTimeClassesTest, NullNamesMakeNothing)
{
  EXPECT_EQ(nullptr, OSXRuntime::MakeClassName(nullptr));
  EXPECT_EQ(Nil, OSXRuntime::AllocateClass(nullptr, "NSObject"));
  EXPECT_EQ(Nil, OSXRuntime::AllocateClass(nullptr, nullptr));
  EXPECT_EQ(Nil, OSXRuntime::GetClass(nullptr));
  EXPECT_EQ(Nil, OSXRuntime::GetOrBuildCallbackClass(nullptr, &CompleteTestView));
  EXPECT_FALSE(OSXRuntime::RegisterClass(Nil));
  // A name the run time already has is refused.
  EXPECT_EQ(Nil, OSXRuntime::AllocateClass("NSView", "NSObject"));
  EXPECT_EQ(Nil, OSXRuntime::AllocateClass("CNoSuperclass", "CNoSuchClass"));
}

TEST_F(RunTimeClassesTest, TheRegistryKeepsTheFirstClassOfANameAndForgetsAllOnDisposal)
{
  std::unique_ptr<char[]> name(OSXRuntime::MakeClassName("CRegisteredTwice"));
  Class first = OSXRuntime::AllocateClass(name.get(), "NSObject");
  ASSERT_NE(Nil, first);
  CNativeClassRegistry registry;
  EXPECT_TRUE(registry.Register(first));
  // Another class object under the same name (the run time refuses a
  // second pair of a registered name; the registry must not replace).
  std::unique_ptr<char[]> other(OSXRuntime::MakeClassName("CRegisteredOther"));
  Class second = OSXRuntime::AllocateClass(other.get(), "NSObject");
  ASSERT_NE(Nil, second);
  EXPECT_TRUE(registry.Register(second));
  EXPECT_TRUE(registry.Register(first));
  EXPECT_EQ(first, registry.Find(name.get()));
  EXPECT_EQ(second, registry.Find(other.get()));
  EXPECT_FALSE(registry.Register(Nil));

  registry.DisposeAll();
  EXPECT_EQ(Nil, registry.Find(name.get()));
  EXPECT_EQ(Nil, registry.Find(other.get()));
}

TEST_F(RunTimeClassesTest, BackPointersTakeAWholePointer)
{
  Class viewClass = TestViewClass("CPointerView", [NSView class]);
  Ivar variable = class_getInstanceVariable(viewClass, kObjectVariable);
  ASSERT_NE(nullptr, variable);
  EXPECT_EQ(0, ivar_getOffset(variable) % static_cast<std::ptrdiff_t>(alignof(void*)));
  NSView* view = [[viewClass alloc] initWithFrame:NSMakeRect(0, 0, 10, 10)];
  CViewObject object;
  OSXRuntime::SetPointerVariable(view, kObjectVariable, &object);
  EXPECT_EQ(&object, ObjectOf(view));
  // A plain view has no such variable: nothing read, nothing written.
  NSView* plain = [[NSView alloc] initWithFrame:NSMakeRect(0, 0, 10, 10)];
  OSXRuntime::SetPointerVariable(plain, kObjectVariable, &object);
  EXPECT_EQ(nullptr, OSXRuntime::GetPointerVariable(plain, kObjectVariable));
  EXPECT_EQ(nullptr, OSXRuntime::GetPointerVariable(nil, kObjectVariable));
  [plain release];
  [view release];
}

TEST_F(RunTimeClassesTest, AnAddedMethodFindsTheSuperclassAboveTheClassThatBroughtItIn)
{
  Class viewClass = TestViewClass("CSuperView", [NSView class]);
  ASSERT_NE(Nil, viewClass);
  // A further run-time subclass (as an adopted view's class) inherits it.
  Class below = OSXRuntime::GetOrBuildClass("TesselTestBelowSuperView", viewClass, [](Class) {});
  ASSERT_NE(Nil, below);
  const IMP mouseDown = OSXRuntime::ToImplementation(&MouseDown);
  NSView* view = [[below alloc] initWithFrame:NSMakeRect(0, 0, 10, 10)];
  EXPECT_EQ([NSView class], OSXRuntime::SuperclassAbove(view, @selector(mouseDown:), mouseDown));
  EXPECT_EQ(Nil, OSXRuntime::SuperclassAbove(view, @selector(mouseUp:), mouseDown)) << "not its method";
  EXPECT_EQ(Nil, OSXRuntime::SuperclassAbove(nil, @selector(mouseDown:), mouseDown));
  [view release];
}

} // namespace
} // namespace Tessel::GUI
