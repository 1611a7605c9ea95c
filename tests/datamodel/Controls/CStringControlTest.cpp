/*
 * Checks a string control that passes writes and capture gestures on to a string object and takes
 * its shown text back from that object. Loggers append letters to one shared string, which gives
 * the order of events across control and object. The tests cover unchanged and null text, repeated
 * gesture calls and moving the control to another object.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "datamodel/Controls/CStringControl.h"
#include "datamodel/Controls/CStringViewer.h"
#include "datamodel/Objects/CCaptureString.h"
#include "tests/support/CFunctionCommand.h"

using namespace Tessel;
using namespace Tessel::DataModel::Controls;
using namespace Tessel::DataModel::Objects;

namespace {

using Tessel::Testing::CFunctionCommand;

// Appends text to log whenever the event fires.
struct SLogger
{
  // Keeps a reference to log and the bare pointer text, so both must outlive the logger. The tests
  // pass string literals and declare the log first.
  SLogger(Core::IEventProvider& event, std::string& log, const char* text)
    : action([&log, text] { log += text; })
  {
    event.AddListener(action);
  }

  CFunctionCommand action;
};

} // namespace

TEST(CStringControl, WritesGoToTheObjectAndComeBackThroughIt)
{
  CCaptureString text;
  CStringControl control(text);
  std::string log;
  SLogger changed(control.GetValueChangedEvent(), log, "V");

  control.SetValue("abc");
  EXPECT_STREQ(text.GetValue(), "abc");
  EXPECT_STREQ(control.GetValue(), "abc");
  EXPECT_EQ(log, "V");
  // The object ignores an unchanged text, and so does the control.
  control.SetValue("abc");
  EXPECT_EQ(log, "V");
  // Null is stored as the empty text. It differs from "abc", so it counts as a change and fires.
  control.SetValue(nullptr);
  EXPECT_STREQ(text.GetValue(), "");
  EXPECT_EQ(log, "VV");
}

TEST(CStringControl, GestureActsOncePerTransition)
{
  CCaptureString text;
  CStringControl control(text);
  CStringViewer viewer(text);
  std::string log;
  SLogger begun(control.GetCaptureBeginEvent(), log, "B");
  SLogger ended(control.GetCaptureEndEvent(), log, "E");
  SLogger objectBegun(text.GetCaptureBeginEvent(), log, "b");
  SLogger objectEnded(text.GetCaptureEndEvent(), log, "e");

  // No gesture is open yet, so this call leaves no trace in the log, and neither do the repeated
  // calls below.
  control.EndCapture();
  control.BeginCapture();
  control.BeginCapture();
  EXPECT_TRUE(control.IsCaptured());
  EXPECT_TRUE(text.IsCaptured());
  // Another view of the object keeps its own gesture.
  EXPECT_FALSE(viewer.IsCaptured());
  control.EndCapture();
  control.EndCapture();
  // For begin and end alike, the control's own event comes before the object's.
  EXPECT_EQ(log, "BbEe");
  EXPECT_FALSE(text.IsCaptured());
}

TEST(CStringControl, ConnectMovesTheEditedObject)
{
  CCaptureString first;
  CCaptureString second;
  // Set before the control moves here, so that connecting changes the shown text from empty to
  // "two".
  second.SetValue("two");
  CStringControl control(first);
  std::string log;
  SLogger changed(control.GetValueChangedEvent(), log, "V");
  control.Connect(second);
  EXPECT_EQ(log, "V");
  control.SetValue("three");
  EXPECT_STREQ(second.GetValue(), "three");
  EXPECT_STREQ(first.GetValue(), "");
  control.BeginCapture();
  EXPECT_TRUE(second.IsCaptured());
  EXPECT_FALSE(first.IsCaptured());
  control.EndCapture();
}
