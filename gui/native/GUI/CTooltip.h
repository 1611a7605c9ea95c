#pragma once

#include "datamodel/CCaptureText.h"
#include "foundation/Core/THolder.h"
#include "gui/cocoa/CTooltipBase.h"

namespace Tessel::GUI::Widgets {

// A tool tip with a fixed text of its own, initially empty. The native tool
// tip reads the text each time it is about to show, so SetText after
// creation shows at the next tip.
//
// The text is held as a base listed before the tool-tip base: built before
// it and destroyed after it, once the native tool tip has let go of it.
//
// Threads: the GUI thread.
class CTooltip : private Core::THolder<DataModel::CCaptureText, 0>, public CTooltipBase
{
public:
  // The balloon style has no native counterpart here: Cocoa's tips have one
  // look.
  explicit CTooltip(bool balloon);

  // Null sets the empty text.
  void SetText(const char* text);
};

} // namespace Tessel::GUI::Widgets
