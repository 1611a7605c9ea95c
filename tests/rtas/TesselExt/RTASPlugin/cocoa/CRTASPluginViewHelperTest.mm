#include "rtas/TesselExt/RTASPlugin/cocoa/CRTASPluginViewHelper.h"

#include <gtest/gtest.h>
#include <objc/runtime.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "gui/cocoa/OSXGUIUtils.h"
#include "platform/HostLibrary/CCustomView.h"
#include "platform/HostLibrary/Host/CHostedProcess.h"
#include "platform/HostLibrary/Host/CPluginHost.h"
#include "platform/HostLibrary/Host/cocoa/HostWindows.h"
#include "platform/cocoa/HostWindowRecords.h"
#include "platform/cocoa/MethodHooks.h"
#include "rtas/TesselExt/RTASPlugin/CRTASEffectProcess.h"
#include "rtas/TesselExt/RTASPlugin/CRTASPluginView.h"
#include "rtas/TesselExt/RTASPlugin/cocoa/CMyRTASWindow.h"
#include "tests/platform/cocoa/CocoaTestSupport.h"
#include "tests/rtas/TesselExt/RTASPlugin/cocoa/CEditorModuleCopy.h"
#include "tests/rtas/TesselExt/RTASPlugin/cocoa/Modules/ITestEditor.h"

namespace TesselExt::RTASPlugin {
namespace {

namespace fs = std::filesystem;
namespace HostWindows = Tessel::Platform::Cocoa;
using Tessel::Core::C2DPoint;
using Tessel::Core::C2DSize;
using Tessel::Platform::Cocoa::Testing::CGUITest;
using Tessel::Platform::Cocoa::Testing::DispatchUntil;
using Tessel::Platform::Cocoa::Testing::RunUntil;
using Tessel::Platform::HostLibrary::CHostedProcess;
using Tessel::Platform::HostLibrary::CPluginHost;
using Tessel::Platform::HostLibrary::SHostCommand;
using Tessel::Platform::HostLibrary::SViewRect;
using Testing::ITestEditor;

// The test skin: one picture of a single colour.
constexpr int kSkinWidth = 160;
constexpr int kSkinHeight = 90;
constexpr std::uint32_t kSkinColour = 0x2080C0;

// What the host windows were told of their opacity, and the key-downs they
// received (by title), through methods the test adds to the host window
// class.
std::vector<float> s_alphaValues;
std::vector<std::string> s_keyDownsReceived;

void RecordAlpha(id self, SEL selector, CGFloat alpha)
{
  s_alphaValues.push_back(static_cast<float>(alpha));
  using Setter = void (*)(id, SEL, CGFloat);
  HostWindows::FromImplementation<Setter>(class_getMethodImplementation([NSWindow class], selector))(self, selector,
                                                                                                      alpha);
}

void RecordKeyDown(id self, SEL, id)
{
  s_keyDownsReceived.push_back([[self title] UTF8String]);
}

// A copy of the test module with the test skin in its data folder, loaded by a plug-in host with one
// instance; host windows made by the test's own host-window calls.
class EditorInHostWindowTest : public CGUITest
{
protected:
  void SetUp() override
  {
    CGUITest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    m_copy = std::make_unique<Testing::CEditorModuleCopy>();
    m_folder = m_copy->GetFolder();
    const fs::path data = m_copy->GetDataFolder();
    fs::create_directories(data / "Skins");
    ASSERT_TRUE(WriteSkinPicture(data / "Skins" / ITestEditor::kSkinFile));

    Class hostClass = HostWindows::HostWindowRecords::HostWindowClass(true);
    class_addMethod(hostClass, @selector(setAlphaValue:), HostWindows::ToImplementation(&RecordAlpha), "v@:d");
    class_addMethod(hostClass, @selector(keyDown:), HostWindows::ToImplementation(&RecordKeyDown), "v@:@");

    m_host = CPluginHost::Load(m_copy->GetModule().string());
    ASSERT_NE(m_host, nullptr);
    m_instance = m_host->CreateInstance(0);
    ASSERT_NE(m_instance, nullptr);
  }

  void TearDown() override
  {
    m_host.reset();
    for (HostWindows::WindowRef window : m_hostWindows)
      HostWindows::DisposeWindow(window);
    m_copy.reset();
    CGUITest::TearDown();
  }

  static bool WriteSkinPicture(const fs::path& path)
  {
    NSBitmapImageRep* picture = [[NSBitmapImageRep alloc] initWithBitmapDataPlanes:nullptr
                                                                         pixelsWide:kSkinWidth
                                                                         pixelsHigh:kSkinHeight
                                                                      bitsPerSample:8
                                                                    samplesPerPixel:3
                                                                           hasAlpha:NO
                                                                           isPlanar:NO
                                                                     colorSpaceName:NSDeviceRGBColorSpace
                                                                        bytesPerRow:kSkinWidth * 3
                                                                       bitsPerPixel:24];
    unsigned char* bytes = [picture bitmapData];
    for (int i = 0; i < kSkinWidth * kSkinHeight; ++i)
    {
      bytes[3 * i] = (kSkinColour >> 16) & 0xFF;
      bytes[3 * i + 1] = (kSkinColour >> 8) & 0xFF;
      bytes[3 * i + 2] = kSkinColour & 0xFF;
    }
    const bool written = WritePNG(picture, path.string());
    [picture release];
    return written;
  }

  CRTASEffectProcess& Process() { return dynamic_cast<CRTASEffectProcess&>(m_instance->GetProcess()); }
  ITestEditor& Editor() { return *static_cast<ITestEditor*>(Process().GetInternals().GetGUI()); }
  NSView* EditorView() { return reinterpret_cast<NSView*>(Editor().GetView()); }
  // The editor window (nil while the editor is in no window).
  NSWindow* EditorWindow() { return [EditorView() window]; }

  HostWindows::WindowRef MakeHostWindow(const char* title, const HostWindows::Rect& bounds)
  {
    HostWindows::WindowRef window = HostWindows::NewHostWindow(NSMakeRect(200, 200, 400, 300), title, bounds);
    m_hostWindows.push_back(window);
    return window;
  }
  static NSWindow* NativeOf(HostWindows::WindowRef window)
  {
    return [HostWindows::CreateWindowWrapper(window) autorelease];
  }
  static void* PortOf(HostWindows::WindowRef window) { return HostWindows::GetWindowPort(window); }

  // Opens the view in the host window as the host does; the rectangle.
  SViewRect Open(HostWindows::WindowRef window)
  {
    SViewRect rect{-1, -1, -1, -1};
    EXPECT_TRUE(m_instance->OpenView(PortOf(window), rect));
    return rect;
  }

  // Where the editor window stands against the host window's content.
  C2DPoint EditorOffsetIn(HostWindows::WindowRef window)
  {
    C2DPoint editor = Tessel::GUI::OSXGUIUtils::GetViewScreenPosition([EditorWindow() contentView]);
    const C2DPoint content = Tessel::GUI::OSXGUIUtils::GetViewScreenPosition([NativeOf(window) contentView]);
    return {editor.x - content.x, editor.y - content.y};
  }

  std::unique_ptr<Testing::CEditorModuleCopy> m_copy;
  fs::path m_folder;
  std::unique_ptr<CPluginHost> m_host;
  CHostedProcess* m_instance = nullptr;
  std::vector<HostWindows::WindowRef> m_hostWindows;
};

// The key-down waiting in the application's queue, left there; nil for none.
NSEvent* QueuedKeyDown()
{
  return [NSApp nextEventMatchingMask:NSKeyDownMask untilDate:[NSDate distantPast] inMode:NSDefaultRunLoopMode
                              dequeue:NO];
}

bool SameRect(const SViewRect& a, const SViewRect& b)
{
  return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

// Asked before any port, the rectangle is the editor's size, which the
// editor has once placed in the helper's off-screen view; the instance's
// view carries the editor.
TEST_F(EditorInHostWindowTest, TheRectangleAskedBeforeAnyPortIsTheEditorsSizeInTheOffscreenView)
{
  ASSERT_NE(Process().GetViewHelper(), nullptr);
  SViewRect rect{-1, -1, -1, -1};
  EXPECT_EQ(Process().GetViewRect(&rect), 0);
  EXPECT_TRUE(SameRect(rect, SViewRect{0, 0, kSkinHeight, kSkinWidth}));
  ASSERT_NE(Editor().GetParentView(), nullptr) << "opened in the off-screen view";
  EXPECT_EQ([reinterpret_cast<NSView*>(Editor().GetParentView()) window], nil);
  EXPECT_FALSE(Process().GetViewHelper()->IsAttached());

  std::unique_ptr<Tessel::Platform::HostLibrary::CCustomView> view(Process().CreateView());
  auto* pluginView = dynamic_cast<CRTASPluginView*>(view.get());
  ASSERT_NE(pluginView, nullptr);
  EXPECT_EQ(pluginView->GetEditor(), &Editor());
}

// The editor window is a borderless child of the host window, above it at
// the port's origin, and shows the skin.
TEST_F(EditorInHostWindowTest, TheEditorWindowIsAChildOfTheHostWindowAboveItShowingTheSkin)
{
  HostWindows::WindowRef host = MakeHostWindow("Mix", HostWindows::Rect{0, 0, 300, 400});
  EXPECT_TRUE(SameRect(Open(host), SViewRect{0, 0, kSkinHeight, kSkinWidth}));
  EXPECT_TRUE(Process().GetViewHelper()->IsAttached());
  EXPECT_TRUE(SameRect(m_instance->GetViewRect(), SViewRect{0, 0, 0, 0})) << "no change to tell the host";

  NSWindow* editorWindow = EditorWindow();
  ASSERT_NE(editorWindow, nil);
  NSWindow* hostWindow = NativeOf(host);
  EXPECT_STREQ([[editorWindow title] UTF8String], CMyRTASWindow::kTitle);
  EXPECT_EQ([editorWindow parentWindow], hostWindow);
  EXPECT_EQ([editorWindow styleMask], 0u);
  EXPECT_FALSE([editorWindow hasShadow]);
  EXPECT_TRUE([editorWindow isExcludedFromWindowsMenu]);
  EXPECT_TRUE(RunUntil([&] { return [editorWindow isVisible] == YES; }));
  EXPECT_GE([editorWindow level], [hostWindow level]);
  EXPECT_EQ(EditorOffsetIn(host), C2DPoint(0, 0));
  EXPECT_FALSE([EditorView() isHidden]);

  NSBitmapImageRep* picture = Picture([editorWindow contentView]);
  ASSERT_NE(picture, nil);
  EXPECT_TRUE(WritePNG(picture, (m_folder / "editor.png").string()));
  EXPECT_EQ([picture pixelsWide], kSkinWidth);
  EXPECT_EQ([picture pixelsHigh], kSkinHeight);
  for (const auto& [x, y] : {std::pair{1, 1}, {kSkinWidth / 2, kSkinHeight / 2}, {kSkinWidth - 2, kSkinHeight - 2}})
  {
    SCOPED_TRACE(testing::Message() << x << ", " << y);
    EXPECT_EQ(Pixel(picture, x, y), kSkinColour);
  }
  [picture release];
}

// Each new port moves the same editor window into the new host window, at
// the offset its bounds give: a port scrolled left and up shows its origin
// that far in, any other at the content's corner.
TEST_F(EditorInHostWindowTest, ANewPortMovesTheEditorWindowToItsOffsetWithoutMakingItAgain)
{
  struct SCase
  {
    HostWindows::Rect bounds;
    C2DPoint offset;
  };
  const SCase cases[] = {
    {{0, 0, 300, 400}, {0, 0}},
    {{-10, -20, 290, 380}, {20, 10}},
    {{-10, 5, 290, 405}, {0, 0}},
    {{10, -20, 310, 380}, {0, 0}},
  };
  NSWindow* editorWindow = nil;
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(testing::Message() << "bounds " << c.bounds.left << ", " << c.bounds.top);
    HostWindows::WindowRef host = MakeHostWindow("Mix", c.bounds);
    EXPECT_EQ(Process().SetViewPort(PortOf(host)), 0);
    ASSERT_NE(EditorWindow(), nil);
    if (editorWindow == nil)
      editorWindow = EditorWindow();
    EXPECT_EQ(EditorWindow(), editorWindow) << "the same window";
    EXPECT_EQ([editorWindow parentWindow], NativeOf(host));
    EXPECT_EQ(EditorOffsetIn(host), c.offset);
    EXPECT_TRUE([editorWindow isVisible]);
  }
}

// A new size goes to the host's view and, once, to the host as a
// window-resized command; the same size sends nothing, nor does a change
// while the editor is in no host window.
TEST_F(EditorInHostWindowTest, ASizeChangeSendsOneWindowResizedCommandAndTheSameSizeNone)
{
  Editor().Resize(C2DSize(kSkinWidth, kSkinHeight));
  EXPECT_TRUE(m_instance->TakeHostCommands().empty()) << "not in a host window";

  Open(MakeHostWindow("Mix", HostWindows::Rect{}));
  m_instance->TakeHostCommands();
  Editor().Resize(C2DSize(200, 120));
  const std::vector<SHostCommand> commands = m_instance->TakeHostCommands();
  ASSERT_EQ(commands.size(), 1u);
  const SHostCommand& command = commands.front();
  const int32_t id = m_instance->GetHostIdentifier();
  EXPECT_NE(id, 0);
  EXPECT_EQ(command.senderID, id);
  EXPECT_EQ(command.codes[0], Tessel::Platform::HostLibrary::FourCharCode("SETV"));
  EXPECT_EQ(command.codes[1], Tessel::Platform::HostLibrary::FourCharCode("WNRS"));
  EXPECT_EQ(command.codes[2], Tessel::Platform::HostLibrary::FourCharCode("DGDN"));
  EXPECT_EQ(command.codes[3], Tessel::Platform::HostLibrary::FourCharCode("Proc"));
  EXPECT_EQ(command.targetID, id);
  EXPECT_EQ(command.arguments[0], 0);
  EXPECT_EQ(command.arguments[1], 0);
  EXPECT_EQ(command.value, 38);
  EXPECT_TRUE(SameRect(m_instance->GetViewRect(), SViewRect{0, 0, 120, 200}));
  EXPECT_EQ(Tessel::GUI::OSXGUIUtils::GetViewSize([EditorWindow() contentView]), C2DSize(200, 120));

  Editor().Resize(C2DSize(200, 120));
  EXPECT_TRUE(m_instance->TakeHostCommands().empty());
}

// The host window's opacity follows the editor's: 0 first, then the
// editor's.
TEST_F(EditorInHostWindowTest, OpacityChangesReachTheHostWindowZeroFirst)
{
  HostWindows::WindowRef host = MakeHostWindow("Mix", HostWindows::Rect{});
  s_alphaValues.clear();
  Open(host);
  EXPECT_EQ(s_alphaValues, (std::vector<float>{0.0f, 1.0f}));
  s_alphaValues.clear();
  Editor().ChangeOpacity(0.5f);
  EXPECT_EQ(s_alphaValues, (std::vector<float>{0.0f, 0.5f}));
  EXPECT_FLOAT_EQ([NativeOf(host) alphaValue], 0.5f);
}

// A key pressed in the editor window goes to the host: its front document
// window becomes active and gets the key-down, through the application's
// queue. The same event coming back to the editor window is dropped; another
// key typed at the same time is not (the server stamps keys typed at once
// alike).
TEST_F(EditorInHostWindowTest, AKeyDownInTheEditorWindowReachesTheHostWindowAndComesBackOnlyOnce)
{
  HostWindows::WindowRef mix = MakeHostWindow("Mix", HostWindows::Rect{});
  HostWindows::WindowRef session = MakeHostWindow("Session", HostWindows::Rect{});
  Open(mix);
  NSWindow* editorWindow = EditorWindow();
  ASSERT_NE(editorWindow, nil);
  NSEvent* key = [NSEvent keyEventWithType:NSKeyDown
                                  location:NSZeroPoint
                             modifierFlags:0
                                 timestamp:42
                              windowNumber:[editorWindow windowNumber]
                                   context:nil
                                characters:@"a"
               charactersIgnoringModifiers:@"a"
                                 isARepeat:NO
                                   keyCode:38];
  s_keyDownsReceived.clear();
  [editorWindow sendEvent:key];
  EXPECT_EQ(HostWindows::FrontNonFloatingWindow(), session);
  EXPECT_NE(QueuedKeyDown(), nil);
  EXPECT_TRUE(DispatchUntil([&] { return !s_keyDownsReceived.empty(); }));
  EXPECT_EQ(s_keyDownsReceived, std::vector<std::string>{"Session"});

  // Sent again, it is the one already forwarded.
  ASSERT_EQ(HostWindows::ActivateWindow(mix, true), HostWindows::noErr);
  [editorWindow sendEvent:key];
  EXPECT_EQ(HostWindows::FrontNonFloatingWindow(), mix) << "nothing activated";
  EXPECT_EQ(QueuedKeyDown(), nil) << "nothing posted";

  NSEvent* other = [NSEvent keyEventWithType:NSKeyDown
                                    location:NSZeroPoint
                               modifierFlags:0
                                   timestamp:42
                                windowNumber:[editorWindow windowNumber]
                                     context:nil
                                  characters:@"b"
                 charactersIgnoringModifiers:@"b"
                                   isARepeat:NO
                                     keyCode:56];
  s_keyDownsReceived.clear();
  [editorWindow sendEvent:other];
  EXPECT_TRUE(DispatchUntil([&] { return !s_keyDownsReceived.empty(); }));
  EXPECT_EQ(s_keyDownsReceived, std::vector<std::string>{"Mix"});
}

// A null port takes the editor out and destroys its window; ports that name
// no open host window change nothing, attached or not.
TEST_F(EditorInHostWindowTest, ANullPortDetachesAndPortsOfNoWindowChangeNothing)
{
  HostWindows::WindowRef mix = MakeHostWindow("Mix", HostWindows::Rect{});
  HostWindows::WindowRef closed = MakeHostWindow("Closed", HostWindows::Rect{});
  void* closedPort = PortOf(closed);
  HostWindows::DisposeWindow(closed);
  Open(mix);
  NSWindow* editorWindow = [EditorWindow() retain];
  const std::vector<void*> badPorts = {closedPort, mix, reinterpret_cast<void*>(NativeOf(mix))};
  for (void* port : badPorts)
  {
    SCOPED_TRACE(port);
    EXPECT_EQ(Process().SetViewPort(port), 0);
    EXPECT_TRUE(Process().GetViewHelper()->IsAttached());
    EXPECT_EQ(EditorWindow(), editorWindow);
    EXPECT_EQ([editorWindow parentWindow], NativeOf(mix));
  }

  m_instance->CloseView();
  EXPECT_FALSE(Process().GetViewHelper()->IsAttached());
  EXPECT_EQ(Editor().GetParentView(), nullptr);
  EXPECT_FALSE([editorWindow isVisible]);
  [editorWindow release];

  for (void* port : badPorts)
  {
    SCOPED_TRACE(port);
    EXPECT_EQ(Process().SetViewPort(port), 0);
    EXPECT_FALSE(Process().GetViewHelper()->IsAttached());
    EXPECT_EQ(Editor().GetParentView(), nullptr);
  }
  // And the editor opens again.
  EXPECT_TRUE(SameRect(Open(mix), SViewRect{0, 0, kSkinHeight, kSkinWidth}));
  EXPECT_NE(EditorWindow(), nil);
}

// An instance destroyed while its editor shows takes the editor window
// with it; the host window stays.
TEST_F(EditorInHostWindowTest, AnInstanceDestroyedWithItsEditorShownTakesTheEditorWindowAlong)
{
  HostWindows::WindowRef mix = MakeHostWindow("Mix", HostWindows::Rect{});
  Open(mix);
  NSWindow* editorWindow = [EditorWindow() retain];
  m_host->DestroyInstance(m_instance);
  m_instance = nullptr;
  EXPECT_FALSE([editorWindow isVisible]);
  EXPECT_EQ([editorWindow parentWindow], nil);
  [editorWindow release];
  EXPECT_TRUE(HostWindows::IsValidWindowPtr(mix));
  EXPECT_TRUE(RunUntil([] { return true; }));
}

} // namespace
} // namespace TesselExt::RTASPlugin
