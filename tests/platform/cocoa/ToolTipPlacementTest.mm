#include <gtest/gtest.h>

#include "platform/cocoa/ToolTipPlacement.h"

namespace Tessel::Platform::Cocoa {
namespace {

// Screen coordinates, y up: a tip 100 x 17 on a screen 1280 x 1024, the
// pointer at (500, 500) unless a row says otherwise. The tip's bottom is
// its y; its top is y + 17.
TEST(ToolTipPlacement, ATipShowsBesideThePointerWithinItsControlsRowsAndOnTheScreen)
{
  const NSRect screen = NSMakeRect(0, 0, 1280, 1024);
  const NSSize tip = NSMakeSize(100, 17);
  struct SRow
  {
    const char* name;
    NSPoint pointer;
    NSRect area;
    NSPoint expected;  // the tip's corner
  };
  const SRow rows[] = {
    {"no area known: right of the pointer, its top on the pointer's row", {500, 500}, NSZeroRect, {516, 483}},
    {"a tall control: as without one", {500, 500}, NSMakeRect(480, 470, 40, 60), {516, 483}},
    {"the pointer low on a slider: moved up to the slider's bottom row, over nothing below it", {500, 495},
     NSMakeRect(400, 490, 200, 26), {516, 490}},
    {"a control lower than the tip: centred on its rows", {500, 500}, NSMakeRect(480, 495, 40, 10),
     {516, 491.5}},
    {"the screen's right edge: left of the pointer", {1250, 500}, NSZeroRect, {1146, 483}},
    {"the screen's bottom edge: on the screen", {500, 10}, NSZeroRect, {516, 0}},
    {"the screen's top edge: on the screen", {500, 1030}, NSZeroRect, {516, 1007}},
  };
  for (const SRow& row : rows)
  {
    SCOPED_TRACE(row.name);
    const NSRect frame = ToolTipFrame(tip, row.pointer, row.area, screen);
    EXPECT_DOUBLE_EQ(frame.origin.x, row.expected.x);
    EXPECT_DOUBLE_EQ(frame.origin.y, row.expected.y);
    EXPECT_DOUBLE_EQ(frame.size.width, tip.width);
    EXPECT_DOUBLE_EQ(frame.size.height, tip.height);
  }
}

// A tip's frame is whole pixels, never fewer than its text was measured
// at: GNUstep measures a text a hair over whole pixels, and a tip's view
// one pixel short of that wraps the line's last word away.
TEST(ToolTipPlacement, ATipsSizeIsRoundedUpToWholePixels)
{
  const NSRect screen = NSMakeRect(0, 0, 1280, 1024);
  struct SRow
  {
    NSSize asked;
    NSSize expected;
  };
  const SRow rows[] = {
    {{163.00000000000003, 17}, {164, 17}},
    {{295.00000000000006, 31.5}, {296, 32}},
    {{100, 17}, {100, 17}},
  };
  for (const SRow& row : rows)
  {
    SCOPED_TRACE(::testing::Message() << row.asked.width << " x " << row.asked.height);
    const NSRect frame = ToolTipFrame(row.asked, NSMakePoint(500, 500), NSZeroRect, screen);
    EXPECT_EQ(frame.size.width, row.expected.width);
    EXPECT_EQ(frame.size.height, row.expected.height);
  }
}

// A tip wider than the room on either side of the pointer still starts on
// the screen.
TEST(ToolTipPlacement, ATipWiderThanTheRoomEitherSideStaysOnTheScreen)
{
  const NSRect frame = ToolTipFrame(NSMakeSize(1250, 17), NSMakePoint(60, 500), NSZeroRect,
                                    NSMakeRect(0, 0, 1280, 1024));
  EXPECT_DOUBLE_EQ(frame.origin.x, 0);
}

} // namespace
} // namespace Tessel::Platform::Cocoa
