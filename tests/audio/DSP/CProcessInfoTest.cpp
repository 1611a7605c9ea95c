/*
 * Checks how a process info builds its input and output pins, from bare counts or from arrays of
 * pin infos. The second test also copies an info, once by its own type and once through the
 * interface, then renames a pin of each copy to show that the pins are not shared with the source.
 */
#include <gtest/gtest.h>

#include <string>

#include "audio/DSP/CProcessInfo.h"

using namespace Tessel::Audio::DSP;

TEST(CProcessInfo, NewPinsAreInAndOut)
{
  CProcessInfo info(1, 1);
  ASSERT_EQ(info.GetInputPins().GetCount(), 1);
  ASSERT_EQ(info.GetOutputPins().GetCount(), 1);
  EXPECT_STREQ(info.GetInputPins().GetAt(0).GetName(), "In");
  EXPECT_STREQ(info.GetOutputPins().GetAt(0).GetName(), "Out");
  EXPECT_STREQ(info.GetInputPins().GetAt(0).GetDescription(), "");

  CProcessInfo sink(2, 0);
  EXPECT_EQ(sink.GetInputPins().GetCount(), 2);
  EXPECT_EQ(sink.GetOutputPins().GetCount(), 0);
  // A negative count yields an empty pin list.
  EXPECT_EQ(CProcessInfo(-1, -1).GetInputPins().GetCount(), 0);
}

TEST(CProcessInfo, NamedPinsAndIndependentCopies)
{
  const CInputInfo inputs[2] = {CInputInfo("Left in", "left channel"), CInputInfo("Right in")};
  const COutputInfo outputs[2] = {COutputInfo("Left out"), COutputInfo("Right out", "right channel")};
  CProcessInfo source(2, 2, inputs, outputs);
  EXPECT_STREQ(source.GetInputPins().GetAt(0).GetDescription(), "left channel");
  EXPECT_STREQ(source.GetOutputPins().GetAt(1).GetName(), "Right out");

  const IProcessInfo& asInterface = source;
  CProcessInfo copies[] = {CProcessInfo(source), CProcessInfo(asInterface)};
  for (auto& copy : copies)
  {
    ASSERT_EQ(copy.GetInputPins().GetCount(), 2);
    ASSERT_EQ(copy.GetOutputPins().GetCount(), 2);
    EXPECT_STREQ(copy.GetInputPins().GetAt(1).GetName(), "Right in");
    EXPECT_STREQ(copy.GetOutputPins().GetAt(1).GetDescription(), "right channel");

    // The cast is by reference, so it throws std::bad_cast if the copied pin is not a CInputInfo.
    dynamic_cast<CInputInfo&>(copy.GetInputPins().GetAt(0)).SetName("changed");
    EXPECT_STREQ(copy.GetInputPins().GetAt(0).GetName(), "changed");
    EXPECT_STREQ(source.GetInputPins().GetAt(0).GetName(), "Left in");
  }
}
