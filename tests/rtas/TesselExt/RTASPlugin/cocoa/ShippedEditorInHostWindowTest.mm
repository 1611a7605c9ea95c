#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "audio/Plugin/IPluginGUI.h"
#include "platform/HostLibrary/Host/CHostedProcess.h"
#include "platform/HostLibrary/Host/CPluginHost.h"
#include "platform/HostLibrary/Host/cocoa/HostWindows.h"
#include "rtas/TesselExt/RTASPlugin/CRTASEffectProcess.h"
#include "rtas/TesselExt/RTASPlugin/cocoa/CRTASPluginViewHelper.h"
#include "tests/platform/cocoa/CocoaTestSupport.h"
#include "tests/rtas/TesselExt/RTASPlugin/cocoa/CEditorModuleCopy.h"
#include "tests/support/TestPaths.h"

namespace TesselExt::RTASPlugin {
namespace {

namespace HostWindows = Tessel::Platform::Cocoa;
using Tessel::Platform::Cocoa::Testing::CGUITest;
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

} // namespace
} // namespace TesselExt::RTASPlugin
