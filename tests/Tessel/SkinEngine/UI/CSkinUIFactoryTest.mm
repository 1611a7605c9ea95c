#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Tessel/SkinEngine/CSkinParser.h"
#include "Tessel/SkinEngine/UI/CGUISkinData.h"
#include "Tessel/SkinEngine/UI/CSkinUIFactory.h"
#include "foundation/CoreUtilities/CMemMessageLog.h"
#include "gui/GUI/CResourcesManager.h"
#include "tests/Tessel/SkinEngine/SkinParserFixtures.h"
#include "tests/Tessel/SkinEngine/UI/CRecordingSkinWindow.h"
#include "tests/gui/cocoa/CNativeControlTest.h"
#include "tests/support/CHandTimerProvider.h"
#include "tests/support/CQueuedInvoker.h"

namespace Tessel::SkinEngine {
namespace {

using Testing::CRecordingSkinWindow;
using Testing::Messages;

class CSkinUIFactoryTest : public GUI::Testing::CNativeControlTest
{
protected:
  static constexpr int kWindowWidth = 300;
  static constexpr int kWindowHeight = 200;

  void SetUp() override
  {
    CNativeControlTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    window = std::make_unique<CRecordingSkinWindow>(skin);
    window->SetSize(Core::C2DSize(kWindowWidth, kWindowHeight));
    ASSERT_TRUE(window->CreateInWidget(Host()));
    factory = std::make_unique<CSkinUIFactory>(&log, &parser, *window, &GUI::CResourcesManager::GetInstance());
  }

  void TearDown() override
  {
    factory.reset();
    skin.Clear();
    window.reset();
    CNativeControlTest::TearDown();
  }

  std::string Write(const std::string& text) { return folder.Write("skin.xml", text); }
  bool Parse(const std::string& text) { return factory->Parse(Write(text).c_str()); }

  CoreUtilities::CMemMessageLog log;
  Tessel::Testing::CHandTimerProvider timers;
  Tessel::Testing::CQueuedInvoker invoker;
  Testing::CSkinFolder folder;
  CGUISkinData skin{&timers, &invoker, &log};
  CSkinParser parser{&log};
  std::unique_ptr<CRecordingSkinWindow> window;
  std::unique_ptr<CSkinUIFactory> factory;
};

TEST_F(CSkinUIFactoryTest, Experiment)
{
  for (const char* text : {"<SKIN background_color=\"#3366cc\"/>", "<SKIN background_color=\"#3366cc\" width=\"100\"/>",
                           "<SKIN background_color=\"#3366cc\" light_mode=\"false\" width=\"120\" height=\"50\"/>"})
  {
    EXPECT_TRUE(Parse(text));
    for (const std::string& m : Messages(log))
      printf("%s\n", m.c_str());
    log.Clear();
    NSView* view = ViewOf(*window);
    printf("window %s\n", [NSStringFromRect([view frame]) UTF8String]);
    NSArray* subs = [view subviews];
    for (NSUInteger i = 0; i < [subs count]; ++i)
      printf("  sub %s\n", [NSStringFromRect([[subs objectAtIndex:i] frame]) UTF8String]);
    for (auto& c : window->calls)
      printf("  %s\n", c.c_str());
    window->calls.clear();
    factory->Reset();
    skin.Clear();
  }
}

} // namespace
} // namespace Tessel::SkinEngine
