#include <gtest/gtest.h>

#include "datamodel/Objects/IConstParamInfo.h"
#include "datamodel/TICaptureObject.h"
#include "tests/Tessel/SkinEngine/ModelTextFixtures.h"
#include "tests/support/SNotificationCount.h"

using namespace Tessel;
using namespace Tessel::SkinEngine;
using namespace Tessel::SkinEngine::Testing;
using Tessel::Testing::SNotificationCount;

TEST(CSkinModelPublishedSwitchesTest, LinkSwitchesNotifyAsTheirTargetsAllowAndReadTheirDefaultsOnceDisconnected)
{
  SModelText text;
  ASSERT_TRUE(text.Parse(R"(<PARAM_LINK id="l" from="a" to="b"/><PARAM id="a"/><PARAM id="b"/>)"));
  IParamObject* enabled = text.Find<IParamObject>("l.enabled");
  IParamObject* reverse = text.Find<IParamObject>("l.reverse");
  IParamObject* mode = text.Find<IParamObject>("l.mode");
  ASSERT_NE(enabled, nullptr);
  ASSERT_NE(reverse, nullptr);
  ASSERT_NE(mode, nullptr);
  SNotificationCount enabledChanges(enabled->GetValueChangedEvent());
  SNotificationCount reverseChanges(reverse->GetValueChangedEvent());
  SNotificationCount modeChanges(mode->GetValueChangedEvent());

  // With a change event, only real changes are told, through the link.
  enabled->SetValue(1.0f);
  EXPECT_EQ(enabledChanges.count, 0);
  enabled->SetValue(0.0f);
  EXPECT_EQ(enabled->GetValue(), 0.0f);
  EXPECT_EQ(enabledChanges.count, 1);
  reverse->SetValue(0.3f);
  EXPECT_EQ(reverse->GetValue(), 1.0f);
  reverse->SetValue(0.0f);
  EXPECT_EQ(reverse->GetValue(), 0.0f);
  EXPECT_EQ(reverseChanges.count, 2);
  // Without one, every write is told.
  mode->SetValue(0.0f);
  mode->SetValue(0.0f);
  EXPECT_EQ(modeChanges.count, 2);

  // A gesture stays with the parameter.
  SNotificationCount begins(enabled->GetCaptureBeginEvent());
  SNotificationCount ends(enabled->GetCaptureEndEvent());
  enabled->BeginCapture();
  EXPECT_TRUE(enabled->IsCaptured());
  enabled->EndCapture();
  EXPECT_FALSE(enabled->IsCaptured());
  EXPECT_EQ(begins.count, 1);
  EXPECT_EQ(ends.count, 1);
  EXPECT_EQ(enabledChanges.count, 1);

  // Disconnected: the default (the state when published) is read, and a
  // write changes nothing but is told.
  text.model.DisconnectAll();
  EXPECT_EQ(enabled->GetValue(), 1.0f);
  enabled->SetValue(0.0f);
  EXPECT_EQ(enabled->GetValue(), 1.0f);
  EXPECT_EQ(enabledChanges.count, 2);
}
