#pragma once

#include "graphics/InactiveWidget.h"
#include "widgets/TStateFilmStripGraphics.h"

namespace Tessel::DataModel::GUIWidgets {

// The image meter's drawer: one frame of a film strip, the strip of the
// widget's state (0 disabled, 1 normal) and the frame nearest the viewer's
// position among the images count.
//
// Threads: the GUI thread.
class CGUIImageParamMeterGraphics : public TStateFilmStripGraphics<InactiveWidget::EStateValue, 2>
{
public:
  // Two images, vertical strips; viewer and state must outlive the drawer.
  using TStateFilmStripGraphics::TStateFilmStripGraphics;
};

} // namespace Tessel::DataModel::GUIWidgets
