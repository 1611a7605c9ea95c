#pragma once

#include "datamodel/Controls/CStringViewer.h"
#include "foundation/Core/THolder.h"
#include "gui/cocoa/CTooltipBase.h"

namespace Tessel::DataModel::GUIWidgets {

// A native tool tip showing a string object's text, read when the tip is
// about to show, so a changed text shows the next time.
//
// Threads: the GUI thread.
class CGUISysStringTooltip : private Core::THolder<Controls::CStringViewer>, public GUI::Widgets::CTooltipBase
{
public:
  using StringObject = Controls::CStringViewer::StringObject;

  // Shows string until the viewer is connected to another one; string must
  // outlive that. Cocoa's tips have no balloon style: the flag is accepted
  // and has no effect.
  CGUISysStringTooltip(StringObject& string, bool balloon);
  ~CGUISysStringTooltip() override;

  // Binds the tip to the string a skin names.
  Core::TIConnect<StringObject>& GetConnector() { return GetHeld(); }
};

} // namespace Tessel::DataModel::GUIWidgets
