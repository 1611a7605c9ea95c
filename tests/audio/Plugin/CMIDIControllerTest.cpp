/*
 * Checks the object that holds a plug-in's MIDI settings: one list for the inputs, one for the
 * outputs, one for automation, and the last control change message. The three sizes are fixed by
 * the constructor's arguments. Settings are changed through the references that the non-const
 * getters return, and the const getters show the same objects.
 */
#include <gtest/gtest.h>

#include "audio/Plugin/CMIDIController.h"

using namespace Tessel::Audio::Plugin;

TEST(CMIDIController, HoldsOneDefaultSettingPerParameter)
{
  struct Case
  {
    int inputs;
    int outputs;
  };
  // Lists of size zero are valid, on their own or all together.
  const Case cases[] = {{10, 2}, {10, 0}, {0, 0}};
  for (const Case& c : cases)
  {
    const CMIDIController controller(c.inputs, c.outputs, c.outputs);
    // The counts are asserted, as the loops below would otherwise read past a list that is too
    // short.
    ASSERT_EQ(c.inputs, controller.GetInputCCSettings().GetCount());
    ASSERT_EQ(c.outputs, controller.GetOutputCCSettings().GetCount());
    ASSERT_EQ(c.outputs, controller.GetAutomationSettings().GetCount());
    for (int i = 0; i < c.inputs; ++i)
    {
      const IMIDICCSetting& setting = controller.GetInputCCSettings().GetAt(i);
      EXPECT_FALSE(setting.IsEnabled());
      EXPECT_EQ(0, setting.GetChannel());
      EXPECT_EQ(Tessel::DataModel::Objects::kParamValueCurveLinear, setting.GetCurve());
    }
    for (int i = 0; i < c.outputs; ++i)
    {
      EXPECT_FALSE(controller.GetOutputCCSettings().GetAt(i).IsEnabled());
      // Automation starts enabled, unlike the controller settings, which do nothing until they are
      // switched on.
      EXPECT_TRUE(controller.GetAutomationSettings().GetAt(i).IsEnabled());
    }
  }
}

TEST(CMIDIController, BothViewsShowTheSameSettings)
{
  CMIDIController controller(3, 2, 2);
  const CMIDIController& readOnly = controller;

  controller.GetInputCCSettings().GetAt(2).SetNumber(74);
  controller.GetOutputCCSettings().GetAt(1).SetChannel(16);
  controller.GetAutomationSettings().GetAt(0).SetEnabled(false);

  EXPECT_EQ(74, readOnly.GetInputCCSettings().GetAt(2).GetNumber());
  // The neighbour must stay at its default: each index has a setting of its own.
  EXPECT_EQ(0, readOnly.GetInputCCSettings().GetAt(1).GetNumber());
  EXPECT_EQ(16, readOnly.GetOutputCCSettings().GetAt(1).GetChannel());
  EXPECT_FALSE(readOnly.GetAutomationSettings().GetAt(0).IsEnabled());
  EXPECT_TRUE(readOnly.GetAutomationSettings().GetAt(1).IsEnabled());
}

TEST(CMIDIController, TheLastMessageStartsEmpty)
{
  CMIDIController controller(1, 1, 1);
  IMIDICCMessage& message = controller.GetLastMIDICCMessage();
  EXPECT_EQ(0, message.GetChannel());
  EXPECT_EQ(0, message.GetNumber());
  EXPECT_EQ(0, message.GetValue());
}
