#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>

#include "audio/Plugin/IPluginGUI.h"
#include "platform/HostLibrary/Host/CHostedProcess.h"
#include "platform/HostLibrary/Host/CPluginHost.h"
#include "platform/HostLibrary/Host/cocoa/HostWindows.h"
#include "rtas/TesselExt/RTASPlugin/CRTASEffectProcess.h"
#include "rtas/TesselExt/RTASPlugin/cocoa/CRTASPluginViewHelper.h"
#include "tests/platform/cocoa/CXPointer.h"
#include "tests/platform/cocoa/CocoaTestSupport.h"
#include "tests/rtas/FactorySkin.h"
#include "tests/rtas/TesselExt/RTASPlugin/cocoa/CEditorModuleCopy.h"
#include "tests/support/TestPaths.h"
// Last: it brings Xlib's macros.
#include "tests/platform/cocoa/CXRoundTrips.h"

namespace TesselExt::RTASPlugin {
namespace {

namespace HostWindows = Tessel::Platform::Cocoa;
namespace Skin = Tessel::Testing::FactorySkin;
using Tessel::Platform::Cocoa::Testing::CGUITest;
using Tessel::Platform::Cocoa::Testing::CXPointer;
using Tessel::Platform::Cocoa::Testing::CXRoundTrips;
using Tessel::Platform::Cocoa::Testing::RunUntil;
using Tessel::Platform::HostLibrary::CHostedProcess;
using Tessel::Platform::HostLibrary::CPluginHost;
using Tessel::Platform::HostLibrary::SViewRect;

// An instance of the shipped module, its data folder beside it, opens its
// skinned editor in a host window, closes it and opens it again, and goes
// with its editor shown, the host window staying. A data folder without the
// factory skin gets a small one: a skin that cannot load is reported in a
// modal alert.
class ShippedEditorInHostWindowTest : public CGUITest
{
protected:
  void TearDown() override
  {
    if (m_window != nullptr)
      HostWindows::DisposeWindow(m_window);
    CGUITest::TearDown();
  }

  // Draws what the window has to draw.
  static void Draw(NSWindow* window)
  {
    for (int pass = 0; pass < 4 && [window viewsNeedDisplay]; ++pass)
      [window displayIfNeeded];
  }

  // Moves the real pointer to a point of the view (y down from its top
  // left) and hands the application its events, each drawn, until that
  // move came; then the events the server sent back for what the move
  // sent. The counter counts from the move to there. False when the move
  // never came; redrawn says whether it asked for a redraw.
  static bool MoveAndHandle(CXPointer& pointer, CXRoundTrips& counter, NSView* view, const Skin::SRect& spot,
                            bool& redrawn)
  {
    NSWindow* window = [view window];
    const double y = spot.CentreY() + 0.5;
    const NSPoint at =
      [view convertPoint:NSMakePoint(spot.CentreX() + 0.5, [view isFlipped] ? y : NSHeight([view bounds]) - y)
                  toView:nil];
    const NSPoint screen = [window convertBaseToScreen:at];
    counter.Start();
    pointer.MoveTo(screen);
    bool arrived = false;
    NSDate* deadline = [NSDate dateWithTimeIntervalSinceNow:10];
    while (!arrived)
    {
      NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
      NSEvent* event =
        [NSApp nextEventMatchingMask:NSAnyEventMask untilDate:deadline inMode:NSDefaultRunLoopMode dequeue:YES];
      if (event == nil)
      {
        [pool release];
        break;
      }
      // The server moves to whole pixels.
      arrived = [event type] == NSMouseMoved && [event window] == window &&
                std::fabs([event locationInWindow].x - at.x) <= 1 && std::fabs([event locationInWindow].y - at.y) <= 1;
      [NSApp sendEvent:event];
      if (arrived)
        redrawn = [window viewsNeedDisplay];
      Draw(window);
      [pool release];
    }
    counter.Pause();
    Tessel::Platform::Cocoa::XBackEnd::Function<decltype(&XSync)>("XSync")(
      Tessel::Platform::Cocoa::XBackEnd::TheDisplay(), False);
    counter.Resume();
    for (;;)
    {
      NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
      NSEvent* event = [NSApp nextEventMatchingMask:NSAnyEventMask
                                          untilDate:[NSDate distantPast]
                                             inMode:NSDefaultRunLoopMode
                                            dequeue:YES];
      if (event != nil)
        [NSApp sendEvent:event];
      Draw(window);
      [pool release];
      if (event == nil)
        break;
    }
    counter.Pause();
    return arrived;
  }

  HostWindows::WindowRef m_window = nullptr;
};

TEST_F(ShippedEditorInHostWindowTest, TheInstanceOpensItsEditorInAHostWindowAndSurvivesClosingIt)
{
  Testing::CEditorModuleCopy copy(TESSEL_PLUGIN_MODULE_PATH);
  const std::filesystem::path skin = copy.GetDataFolder() / "Skins" / "default.xml";
  if (!std::filesystem::exists(skin))
    std::ofstream(skin) << R"(<SKIN width="120" height="80"/>)";
  std::unique_ptr<CPluginHost> host = CPluginHost::Load(copy.GetModule().string());
  ASSERT_NE(host, nullptr);
  CHostedProcess* instance = host->CreateInstance(0);
  ASSERT_NE(instance, nullptr);
  auto& process = dynamic_cast<CRTASEffectProcess&>(instance->GetProcess());
  Tessel::Audio::Plugin::IPluginGUI* editor = process.GetInternals().GetGUI();
  ASSERT_NE(editor, nullptr);
  ASSERT_NE(process.GetViewHelper(), nullptr);
  m_window = HostWindows::NewHostWindow(NSMakeRect(200, 200, 400, 300), "Mix", HostWindows::Rect{0, 0, 300, 400});
  void* port = HostWindows::GetWindowPort(m_window);
  NSWindow* hostWindow = [HostWindows::CreateWindowWrapper(m_window) autorelease];

  for (int opening = 0; opening < 2; ++opening)
  {
    SCOPED_TRACE(opening);
    SViewRect rect{-1, -1, -1, -1};
    ASSERT_TRUE(instance->OpenView(port, rect));
    EXPECT_GT(rect.right - rect.left, 0);
    EXPECT_GT(rect.bottom - rect.top, 0);
    NSView* view = reinterpret_cast<NSView*>(editor->GetNativeView());
    ASSERT_NE(view, nil);
    NSWindow* editorWindow = [view window];
    ASSERT_NE(editorWindow, nil);
    EXPECT_EQ([editorWindow parentWindow], hostWindow);
    EXPECT_TRUE(RunUntil([&] { return [editorWindow isVisible] == YES; }));

    [editorWindow retain];
    instance->CloseView();
    EXPECT_FALSE(process.GetViewHelper()->IsAttached());
    EXPECT_FALSE([editorWindow isVisible]);
    [editorWindow release];
  }

  SViewRect rect{};
  ASSERT_TRUE(instance->OpenView(port, rect));
  NSWindow* editorWindow = [[reinterpret_cast<NSView*>(editor->GetNativeView()) window] retain];
  ASSERT_NE(editorWindow, nil);
  host->DestroyInstance(instance);
  EXPECT_FALSE([editorWindow isVisible]);
  [editorWindow release];
  EXPECT_TRUE(HostWindows::IsValidWindowPtr(m_window));
  EXPECT_TRUE(RunUntil([] { return true; }));
}

// A pointer move over the editor as the host shows it (inside the host's
// window) waits on no reply from the X server, also on a remote display:
// a plain move from a bare spot of the background to another, and a hover
// move onto a knob (its tool tip then pending) and off it, each redrawing
// the knob. GNUstep asked the server where the pointer was at every move
// while a tip was pending, as did the tip's placement, and the tip's
// window, made before it ever showed, was moved and ordered out at the
// knob's leave, each change read back from the server. A run stalled past
// the tip's delay between two moves shows the tip, whose own requests are
// no move's: a move is tried again then.
TEST_F(ShippedEditorInHostWindowTest, RealPointerMovesOverTheEditorWaitOnNoReplyFromTheServer)
{
  CXPointer pointer;
  if (!pointer.IsAvailable())
    GTEST_SKIP() << "no XTEST";
  Testing::CEditorModuleCopy copy(TESSEL_PLUGIN_MODULE_PATH);
  const Skin::SReadSkin skin = Skin::Read((copy.GetDataFolder() / "Skins" / "default.xml").string());
  ASSERT_TRUE(skin.problems.empty()) << ::testing::PrintToString(skin.problems);
  const std::vector<Skin::SElement> controls = Skin::Controls(skin);
  const auto knob = std::find_if(controls.begin(), controls.end(), [](const Skin::SElement& element) {
    return element.name == "IMAGE_PARAM_KNOB" && element.Has("image_hover");
  });
  ASSERT_NE(knob, controls.end());
  const Skin::SRect onKnob = Skin::ControlRect(*knob);
  // Two spots near the panel's bottom-left corner, within no control.
  const int height = skin.elements.front().Int("height", 0);
  const Skin::SRect bare{12, height - 20, 1, 1};
  const Skin::SRect otherBare{20, height - 14, 1, 1};
  for (const Skin::SElement& control : controls)
  {
    EXPECT_FALSE(Skin::ControlRect(control).Contains(bare.x, bare.y)) << control.name;
    EXPECT_FALSE(Skin::ControlRect(control).Contains(otherBare.x, otherBare.y)) << control.name;
  }

  std::unique_ptr<CPluginHost> host = CPluginHost::Load(copy.GetModule().string());
  ASSERT_NE(host, nullptr);
  CHostedProcess* instance = host->CreateInstance(0);
  ASSERT_NE(instance, nullptr);
  Tessel::Audio::Plugin::IPluginGUI* editor =
    dynamic_cast<CRTASEffectProcess&>(instance->GetProcess()).GetInternals().GetGUI();
  ASSERT_NE(editor, nullptr);
  m_window = HostWindows::NewHostWindow(NSMakeRect(200, 200, 640, 360), "Mix", HostWindows::Rect{0, 0, 360, 640});
  SViewRect rect{};
  ASSERT_TRUE(instance->OpenView(HostWindows::GetWindowPort(m_window), rect));
  NSView* view = reinterpret_cast<NSView*>(editor->GetNativeView());
  ASSERT_NE(view, nil);
  ASSERT_TRUE(RunUntil([&] { return [[view window] isVisible] == YES; }));

  CXRoundTrips counter;
  ASSERT_TRUE(counter.IsCounting());
  bool redrawn = false;
  // The first moves into the window set what the next ones find.
  for (const Skin::SRect& spot : {bare, onKnob, bare, onKnob})
    ASSERT_TRUE(MoveAndHandle(pointer, counter, view, spot, redrawn));
  struct SMove
  {
    const char* name;
    Skin::SRect from, to;
    bool redraws;
  };
  const SMove moves[] = {
    {"a plain move", bare, otherBare, false},
    {"a hover move onto the knob", bare, onKnob, true},
    {"a hover move off the knob", onKnob, bare, true},
  };
  for (const SMove& move : moves)
  {
    SCOPED_TRACE(move.name);
    int fewest = INT_MAX;
    for (int attempt = 0; attempt < 3 && fewest > 0; ++attempt)
    {
      ASSERT_TRUE(MoveAndHandle(pointer, counter, view, move.from, redrawn));
      redrawn = false;
      ASSERT_TRUE(MoveAndHandle(pointer, counter, view, move.to, redrawn));
      EXPECT_EQ(redrawn, move.redraws);
      fewest = std::min(fewest, counter.RoundTrips());
    }
    EXPECT_EQ(fewest, 0);
  }
  instance->CloseView();
  host->DestroyInstance(instance);
}

} // namespace
} // namespace TesselExt::RTASPlugin
