#pragma once

// Objective-C++ only.
#import <AppKit/AppKit.h>

#include <objc/runtime.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "tests/gui/cocoa/CModeTimer.h"
#include "tests/gui/cocoa/CSeenWindows.h"

namespace Tessel::GUI::Testing {

// While it lives, answers each open panel that the code under test runs
// modally, in turn, with the next of the given picks: a file's full path,
// or "" for Cancel (so is every panel past the last pick). It acts from a
// timer of the modal panel mode, once a panel is up, and records what each
// panel showed. Tests using it hold the display (CXDisplayLock): modal
// panels talk to GNUstep's daemons.
class COpenPanelAnswers
{
public:
  struct SPanel
  {
    std::string title;
    std::string directory;
    std::string name;
  };

  explicit COpenPanelAnswers(std::vector<std::string> picks) : m_picks(std::move(picks)) {}

  COpenPanelAnswers(const COpenPanelAnswers&) = delete;
  COpenPanelAnswers& operator=(const COpenPanelAnswers&) = delete;

  const std::vector<SPanel>& Panels() const { return m_panels; }

  // Selects the file in the panel's browser, as a click on it does.
  static void Select(NSSavePanel* panel, const std::string& path)
  {
    Ivar ivar = class_getInstanceVariable([NSSavePanel class], "_browser");
    NSBrowser* browser = ivar != nullptr ? (NSBrowser*)object_getIvar(panel, ivar) : nil;
    ASSERT_TRUE([browser respondsToSelector:@selector(setPath:)]);
    [browser setPath:[NSString stringWithUTF8String:path.c_str()]];
  }

private:
  static std::string Text(NSString* text) { return text != nil ? [text UTF8String] : ""; }

  void Tick()
  {
    NSSavePanel* panel = (NSSavePanel*)[NSApp modalWindow];
    if (![panel isKindOfClass:[NSOpenPanel class]] || ![panel isVisible] || !m_answered.Add(panel))
      return;
    m_panels.push_back({Text([panel title]), Text([panel directory]), Text([panel nameFieldStringValue])});
    const std::size_t index = m_panels.size() - 1;
    const std::string pick = index < m_picks.size() ? m_picks[index] : "";
    if (pick.empty())
    {
      [panel cancel:nil];
    }
    else
    {
      Select(panel, pick);
      [panel ok:nil];
    }
    WakeEventLoop();
  }

  std::vector<std::string> m_picks;
  std::vector<SPanel> m_panels;
  CSeenWindows m_answered;
  CModeTimer m_timer{NSModalPanelRunLoopMode, [this] { Tick(); }};
};

} // namespace Tessel::GUI::Testing
