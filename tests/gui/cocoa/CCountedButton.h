#pragma once

// Objective-C++ only: a push button created in a host widget at a position,
// counting its clicks.
#include <gtest/gtest.h>

#include "gui/cocoa/CButton.h"
#include "tests/support/CFunctionCommand.h"

namespace Tessel::GUI::Testing {

struct CCountedButton
{
  Widgets::CButton button;
  int clicks = 0;
  Tessel::Testing::CFunctionCommand counter{[this] { ++clicks; }};

  CCountedButton(IWidget& host, int x, int y)
  {
    button.SetPosition(Core::C2DPoint(x, y));
    button.GetClickedEvent().AddListener(counter);
    EXPECT_TRUE(button.CreateInWidget(host));
  }
  ~CCountedButton() { button.GetClickedEvent().RemoveListener(&counter); }
  CCountedButton(const CCountedButton&) = delete;
  CCountedButton& operator=(const CCountedButton&) = delete;
};

} // namespace Tessel::GUI::Testing
