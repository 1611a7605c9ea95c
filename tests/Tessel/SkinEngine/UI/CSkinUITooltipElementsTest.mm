#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Tessel/SkinEngine/FindObjectById.h"
#include "Tessel/SkinEngine/ISkinModelExposure.h"
#include "datamodel/Objects/CAction.h"
#include "datamodel/Objects/CCaptureCurve.h"
#include "datamodel/Objects/CCaptureParam.h"
#include "datamodel/Objects/CCaptureString.h"
#include "datamodel/Objects/CCaptureSurface.h"
#include "gui/cocoa/CTooltipBase.h"
#include "tests/Tessel/SkinEngine/UI/CHandlerRig.h"
#include "tests/gui/cocoa/CTooltipOwnerSpy.h"
#include "tests/widgets/WidgetTestFixture.h"

namespace Tessel::SkinEngine {
namespace {

using Core::C2DPoint;
using Core::C2DRectangle;

// Keeps what the handler queues for opening, in order, and hands it on to
// the handler's own list.
class COpenRecorder : public ISkinWidgetOpenList
{
public:
  explicit COpenRecorder(CSkinUIElementsHandler& handler) : m_handler(handler) {}
  void QueueOpen(GUI::IChildCreate* object, Core::ICommand* command) override
  {
    queued.push_back(object);
    m_handler.QueueOpen(object, command);
  }
  void RemoveOpen(GUI::IChildCreate* object) override { m_handler.RemoveOpen(object); }

  std::vector<GUI::IChildCreate*> queued;

private:
  CSkinUIElementsHandler& m_handler;
};

// Tool-tip elements of a skin inside a light widget at (20, 20), 60 x 20,
// of the widget fixture's root: the light host of the elements.
class CSkinUITooltipElementsTest : public Tessel::Testing::CWidgetTest
{
protected:
  void SetUp() override
  {
    CWidgetTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    m_widget = new Tessel::Testing::CTestLightWidget(C2DRectangle(20, 20, 60, 20));
    Root().AddChild(m_widget, true);
  }

  GUI::ILightWidget& Host() { return *m_widget; }

  // What a queued tool tip's owner answers Cocoa on the host; "(none)" for
  // no tip.
  std::string Asked(GUI::IChildCreate* queued, const C2DPoint& point = C2DPoint(30, 25))
  {
    auto* tooltip = dynamic_cast<GUI::Widgets::CTooltipBase*>(queued);
    if (tooltip == nullptr)
      return "(not a tool tip)";
    NSString* answer = GUI::Testing::AskOwner(tooltip->GetNativeOwner(), AdapterView(), point, nullptr);
    return answer != nil ? [answer UTF8String] : "(none)";
  }

private:
  Tessel::Testing::CTestLightWidget* m_widget = nullptr;
};

TEST_F(CSkinUITooltipElementsTest, TipsAreMadeInTheCurrentLightHostAndAnswerTheirTextsOnceBuilt)
{
  Testing::CHandlerRig rig;
  COpenRecorder openings(rig.handler);
  rig.handler.SetWidgetOpenList(&openings);
  rig.handler.PushWidgetParent(nullptr, &Host());
  rig.skin.GetModel().GetExposure().DeclareReference("hint");
  rig.skin.GetModel().GetExposure().DeclareReference("gain");

  // The objects are declared after the tips that name them; a string id
  // wins over a text.
  EXPECT_TRUE(rig.Parse(R"(<SKIN>
      <TOOLTIP string_id="hint" text="ignored" tip_style="balloon"/>
      <TOOLTIP text="Plain" delay_ms="250" show_on_click="true" background_color="#ffff00" font_size="20"/>
      <PARAM_TOOLTIP param_id="gain" value_format="x"/>
      <PARAM_TOOLTIP param_id="gain" value_format=".3" content="{value} {unit}" font_weight="bold"/>
      <TOOLTIP/>
      <STRING id="hint" default="Rate"/><PARAM id="gain" min="0" max="10" default="2.5" unit="Hz"/>
    </SKIN>)"));
  const std::vector<std::string> messages = Testing::Messages(rig.log);
  EXPECT_EQ(std::count_if(messages.begin(), messages.end(), [](const std::string& m) { return m.rfind("W: ", 0) == 0; }),
            1)
    << "the invalid value format, and nothing else";
  ASSERT_EQ(openings.queued.size(), 5u);
  EXPECT_EQ(Asked(openings.queued[1]), "(none)") << "not attached before the build";

  EXPECT_TRUE(rig.handler.BuildWidgets());
  EXPECT_EQ(Asked(openings.queued[0]), "Rate");
  EXPECT_EQ(Asked(openings.queued[1]), "Plain");
  EXPECT_EQ(Asked(openings.queued[2]), "2.50 Hz");
  EXPECT_EQ(Asked(openings.queued[3]), "2.500 Hz");
  EXPECT_EQ(Asked(openings.queued[4]), "");
  EXPECT_EQ(Asked(openings.queued[1], C2DPoint(90, 25)), "(none)") << "beside the host";

  // The tips follow their objects.
  IStringObject* hint = FindObjectById<IStringObject>(rig.skin.GetModel().GetObjects(), "hint", true);
  ASSERT_NE(hint, nullptr);
  hint->SetValue("Rate: 2 Hz");
  EXPECT_EQ(Asked(openings.queued[0]), "Rate: 2 Hz");
  IParamObject* gain = FindObjectById<IParamObject>(rig.skin.GetModel().GetObjects(), "gain", true);
  ASSERT_NE(gain, nullptr);
  gain->SetValue(7.0f);
  EXPECT_EQ(Asked(openings.queued[3]), "7.000 Hz");
}

} // namespace
} // namespace Tessel::SkinEngine
