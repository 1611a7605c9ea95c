#include "platform/cocoa/InputFocus.h"

#include <gtest/gtest.h>

#include "tests/platform/cocoa/CXDisplayLock.h"
#include "tests/platform/cocoa/CocoaTestSupport.h"
// Last: it brings Xlib's macros.
#include "platform/cocoa/XBackEnd.h"

namespace Tessel::Platform::Cocoa {
namespace {

using XBackEnd::Function;

// Another program on the display: an X connection of its own with a window.
class COtherProgram
{
public:
  COtherProgram()
  {
    const auto open = Function<Display* (*)(const char*)>("XOpenDisplay");
    const auto make = Function<Window (*)(Display*, Window, int, int, unsigned, unsigned, unsigned, unsigned long,
                                          unsigned long)>("XCreateSimpleWindow");
    const auto map = Function<int (*)(Display*, Window)>("XMapWindow");
    if (open == nullptr || make == nullptr || map == nullptr || m_sync == nullptr || m_setFocus == nullptr)
      return;
    m_display = open(nullptr);
    if (m_display == nullptr)
      return;
    m_window = make(m_display, DefaultRootWindow(m_display), 300, 300, 50, 50, 0, 0, 0);
    map(m_display, m_window);
    m_sync(m_display, False);
  }
  ~COtherProgram()
  {
    if (m_display == nullptr)
      return;
    m_setFocus(m_display, PointerRoot, RevertToPointerRoot, CurrentTime);
    Function<int (*)(Display*, Window)>("XDestroyWindow")(m_display, m_window);
    Function<int (*)(Display*)>("XCloseDisplay")(m_display);
  }
  COtherProgram(const COtherProgram&) = delete;
  COtherProgram& operator=(const COtherProgram&) = delete;

  bool IsOpen() const { return m_display != nullptr; }
  Window OwnWindow() const { return m_window; }
  bool Viewable()
  {
    XWindowAttributes attributes;
    const auto attributesOf = Function<Status (*)(Display*, Window, XWindowAttributes*)>("XGetWindowAttributes");
    return attributesOf(m_display, m_window, &attributes) != 0 && attributes.map_state == IsViewable;
  }
  // Gives the keyboard focus to the window, at the server's time: later than
  // any event a program has read.
  void Focus(Window window)
  {
    m_setFocus(m_display, window, RevertToPointerRoot, CurrentTime);
    m_sync(m_display, False);
  }

private:
  const decltype(&XSync) m_sync = Function<decltype(&XSync)>("XSync");
  const decltype(&XSetInputFocus) m_setFocus = Function<decltype(&XSetInputFocus)>("XSetInputFocus");
  Display* m_display = nullptr;
  Window m_window = 0;
};

class InputFocusTest : public Testing::CGUITest
{
protected:
  static Window Focus()
  {
    Window focus = 0;
    int revert = 0;
    Function<decltype(&XGetInputFocus)>("XGetInputFocus")(XBackEnd::TheDisplay(), &focus, &revert);
    return focus;
  }
};

// The window GNUstep made key gets the X keyboard focus from this program's
// other window or from none (a request of GNUstep's older than the last
// focus change was ignored), never from another program's window; a hidden
// window gets none.
TEST_F(InputFocusTest, TheKeyWindowTakesTheFocusFromThisProgramOrNoneOnly)
{
  // The keyboard focus is the display's: in turn with the other tests.
  const Testing::CXDisplayLock lock;
  ASSERT_NE(XBackEnd::TheDisplay(), nullptr);
  NSWindow* own = MakeWindow(NSMakeSize(100, 60));
  NSWindow* key = MakeWindow(NSMakeSize(100, 60));
  ASSERT_TRUE(Show(own));
  ASSERT_TRUE(Show(key));
  COtherProgram other;
  ASSERT_TRUE(other.IsOpen());
  ASSERT_TRUE(Testing::RunUntil([&] { return other.Viewable(); }));
  const Window ownX = XBackEnd::XWindowOf(own);
  const Window keyX = XBackEnd::XWindowOf(key);
  struct SRow
  {
    const char* name;
    Window from;
    Window expected;
  };
  const SRow rows[] = {
    {"from this program's other window", ownX, keyX},
    {"from none", PointerRoot, keyX},
    {"from another program's window", other.OwnWindow(), other.OwnWindow()},
    {"already its own", keyX, keyX},
  };
  for (const SRow& row : rows)
  {
    SCOPED_TRACE(row.name);
    other.Focus(row.from);
    ConfirmInputFocus(key);
    EXPECT_EQ(Focus(), row.expected);
  }

  [key orderOut:nil];
  ASSERT_TRUE(Testing::RunUntil([&] { return ![key isVisible]; }));
  other.Focus(ownX);
  ConfirmInputFocus(key);
  EXPECT_EQ(Focus(), ownX) << "a hidden window took the focus";
}

} // namespace
} // namespace Tessel::Platform::Cocoa
