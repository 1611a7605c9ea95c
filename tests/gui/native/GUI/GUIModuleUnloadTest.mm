#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/platform/cocoa/CocoaTestSupport.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestPaths.h"

namespace Tessel::GUI {
namespace {

using Platform::Cocoa::Testing::CGUITest;
using Platform::Cocoa::Testing::RunUntil;

using OpenWindow = void* (*)();
using CloseWindow = void (*)();

// A host that loads a module carrying the GUI toolkit (as a plug-in with an
// editor does), opens a toolkit window through it, closes it and unloads
// it, again and again, then keeps using its own windows and views. The
// toolkit replaces -[NSWindow sendEvent:] and -[NSView setHidden:] for every
// class and registers run-time classes that GNU's run time never lets go
// of: the module stays resident once loaded, so none of that is left
// pointing into unmapped code. Two copies of the module (two plug-ins built
// on the toolkit) chain their hooks.
class GUIModuleUnloadTest : public CGUITest
{
protected:
  // Loads the module, opens a window through it, sends the window a move,
  // closes it and unloads the module.
  static void OpenAndUnload(const std::string& path)
  {
    SCOPED_TRACE(path);
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(nullptr, module) << dlerror();
    const auto open = reinterpret_cast<OpenWindow>(dlsym(module, "TesselTestModuleOpenWindow"));
    const auto close = reinterpret_cast<CloseWindow>(dlsym(module, "TesselTestModuleCloseWindow"));
    ASSERT_NE(nullptr, open);
    ASSERT_NE(nullptr, close);
    NSWindow* window = reinterpret_cast<NSWindow*>(open());
    ASSERT_NE(nil, window);
    EXPECT_TRUE(RunUntil([&] { return [window isVisible]; }));
    SendMouse(window, NSMouseMoved, NSMakePoint(40, 40));
    SendMouse(window, NSMouseMoved, NSMakePoint(200, 200));
    close();
    EXPECT_EQ(0, dlclose(module));
  }
};

TEST_F(GUIModuleUnloadTest, AHostUsesItsOwnWindowsAfterUnloadingAGUIModuleFiftyTimes)
{
  Tessel::Testing::CTemporaryFolder folder("tessel_gui_module");
  const std::string copy = folder.Path("copy.so");
  std::filesystem::copy_file(TESSEL_GUI_MODULE_PATH, copy);
  for (int round = 0; round < 50; ++round)
  {
    SCOPED_TRACE(round);
    OpenAndUnload(TESSEL_GUI_MODULE_PATH);
    OpenAndUnload(copy);
    if (HasFatalFailure())
      return;
  }
  // Resident: still there once its last handle went.
  void* resident = dlopen(TESSEL_GUI_MODULE_PATH, RTLD_NOW | RTLD_NOLOAD);
  EXPECT_NE(nullptr, resident);
  if (resident != nullptr)
    dlclose(resident);

  // The host's own window and views, after the modules' windows closed.
  NSWindow* window = MakeWindow(NSMakeSize(200, 150));
  NSView* content = SetContent(window, NSMakeSize(200, 150));
  NSView* view = [[NSView alloc] initWithFrame:NSMakeRect(10, 10, 80, 60)];
  [content addSubview:view];
  [view release];
  ASSERT_TRUE(Show(window));
  for (int i = 0; i < 20; ++i)
  {
    SendMouse(window, NSMouseMoved, NSMakePoint(20 + i * 5, 30));
    SendMouse(window, NSLeftMouseDown, NSMakePoint(50, 40));
    SendMouse(window, NSLeftMouseUp, NSMakePoint(50, 40));
    [view setHidden:(i % 2 == 0)];
  }
  [view setHidden:NO];
  EXPECT_FALSE([view isHidden]);
  RunUntil([] { return false; }, 0.1);
}

} // namespace
} // namespace Tessel::GUI
