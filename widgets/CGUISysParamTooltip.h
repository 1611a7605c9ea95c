#pragma once

#include "datamodel/Controls/CParamTextViewer.h"
#include "foundation/Core/THolder.h"
#include "gui/cocoa/CTooltipBase.h"

namespace Tessel::DataModel::GUIWidgets {

// A native tool tip showing a parameter's value as text, read when the tip
// is about to show, so a changed value shows the next time.
//
// Threads: the GUI thread.
class CGUISysParamTooltip : private Core::THolder<Controls::CParamTextViewer>, public GUI::Widgets::CTooltipBase
{
public:
  using Param = Controls::CParamTextViewer::Param;

  // Shows param until the viewer is connected to another parameter; param
  // must outlive that. Cocoa's tips have no balloon style: the flag is
  // accepted and has no effect.
  CGUISysParamTooltip(Param& param, bool balloon);
  ~CGUISysParamTooltip() override;

  // The number format and template of the text, for skins.
  Objects::CParamDataToText& GetConverter() { return GetHeld().GetConverter(); }
  // Binds the tip to the parameter a skin names.
  Core::TIConnect<Param>& GetConnector() { return GetHeld(); }
};

} // namespace Tessel::DataModel::GUIWidgets
