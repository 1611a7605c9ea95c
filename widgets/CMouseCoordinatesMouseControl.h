#pragma once

#include "datamodel/Controls/IParamControl.h"
#include "graphics/IConst2DSize.h"
#include "gui/GUI/CMouseTarget.h"

namespace Tessel::DataModel::GUIWidgets {

// Writes the pointer's place into two parameters while it moves over an
// area: across the width for x (0 at the left), up the height for y (1 at
// the top), each axis spanning the whole of its parameter's range. Only
// moves count, and only inside the area: a drag with a button held changes
// nothing, and no gesture ever begins, so a host reacting to gestures sees
// none. An axis one pixel long or less has no range to map and is left
// alone. Every event then goes on to the next target.
//
// Threads: the GUI thread.
class CMouseCoordinatesMouseControl : public GUI::CMouseTarget
{
public:
  // None is owned; all must outlive the control. sizeSource gives the
  // area's size (the widget's drawer).
  CMouseCoordinatesMouseControl(GUI::IMouseTarget* next, const Graphics::IConst2DSize& sizeSource,
                                Controls::IParamControl& x, Controls::IParamControl& y);
  CMouseCoordinatesMouseControl(const CMouseCoordinatesMouseControl&) = delete;
  CMouseCoordinatesMouseControl& operator=(const CMouseCoordinatesMouseControl&) = delete;

  void OnMouseMove(const GUI::IMouseEvent& event) override;

protected:
  const Graphics::IConst2DSize& GetSizeSource() const { return m_sizeSource; }
  Controls::IParamControl& GetXControl() const { return m_x; }
  Controls::IParamControl& GetYControl() const { return m_y; }

private:
  const Graphics::IConst2DSize& m_sizeSource;
  Controls::IParamControl& m_x;
  Controls::IParamControl& m_y;
};

} // namespace Tessel::DataModel::GUIWidgets
