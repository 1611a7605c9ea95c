/*
 * Checks that a string viewer passes on the text, info and value event of the string it is
 * connected to, and that it lets go of a string on reconnection and on its own destruction. The
 * tests change the strings directly and watch the outcome through the viewer or a log its event
 * fills.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "datamodel/Controls/CStringViewer.h"
#include "datamodel/Objects/CCaptureString.h"
#include "tests/support/CFunctionCommand.h"

using namespace Tessel;
using namespace Tessel::DataModel::Controls;
using namespace Tessel::DataModel::Objects;

namespace {

using Tessel::Testing::CFunctionCommand;

} // namespace

TEST(CStringViewer, ForwardsTheObjectAndRelaysItsChanges)
{
  CCaptureString a;
  CCaptureString b;
  CCaptureString c;
  a.SetValue("left");
  b.SetValue("left");
  c.SetValue("right");
  a.GetInfo().SetName("first");
  CStringViewer viewer(a);
  std::string log;
  CFunctionCommand changed{[&] { log += std::string("[") + viewer.GetValue() + "]"; }};
  viewer.GetValueChangedEvent().AddListener(changed);

  EXPECT_STREQ(viewer.GetInfo().GetName(), "first");
  EXPECT_STREQ(viewer.GetObjectInfo().GetName(), "first");
  a.SetValue("up");
  EXPECT_EQ(log, "[up]");
  log.clear();

  // A connection fires only when the text differs.
  a.SetValue("left");
  log.clear();
  viewer.Connect(b);
  EXPECT_EQ(log, "");
  viewer.Connect(c);
  EXPECT_EQ(log, "[right]");
  log.clear();
  // The viewer follows c by now, so a change of a must leave the log empty.
  a.SetValue("gone");
  EXPECT_EQ(log, "");
}

TEST(CStringViewer, ReadsTheObjectAndKeepsItsOwnGesture)
{
  CCaptureString text;
  CStringViewer viewer(text);
  // Nothing listens, yet the text is current.
  text.SetValue("now");
  EXPECT_STREQ(viewer.GetValue(), "now");
  // The gesture begins on the string, and the viewer's own flag stays false.
  text.BeginCapture();
  EXPECT_FALSE(viewer.IsCaptured());
}

TEST(CStringViewer, LeavesTheEventsOfItsStringWhenItGoes)
{
  CCaptureString first;
  CCaptureString second;
  {
    CStringViewer moved(first);
    // From here moved has left first for second, so both strings have had a viewer to forget when
    // the block ends.
    moved.Connect(second);
    CStringViewer kept(first);
  }
  // Neither string reaches a viewer that is gone (the sanitizer sees it).
  first.SetValue("after");
  second.SetValue("after");
  EXPECT_STREQ(first.GetValue(), "after");
}
