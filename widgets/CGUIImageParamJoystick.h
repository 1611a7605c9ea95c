#pragma once

#include "foundation/Core/TCommand.h"
#include "widgets/CImageJoystickGraphics.h"
#include "widgets/CPushableWidgetState.h"
#include "widgets/CXYZParamWidget.h"

namespace Tessel::DataModel::GUIWidgets {

// A thumb image that edits up to three parameters: it sits at the x/y
// position and is dragged there, the wheel and keys act as on the scratch
// pad. The drag ranges are the thumb's travel, the drawer's size less both
// margins on each axis, so the thumb stays under the pointer; they follow
// every size and margin change and nothing else sets them. Only the thumb
// takes the mouse. The thumb shows the widget's state (disabled, normal,
// focus, hover), never the pushed image. It takes the keyboard focus. The
// control of an axis the skin gives no parameter is disabled by its
// builder.
//
// Threads: the GUI thread.
class CGUIImageParamJoystick : public CXYZParamWidget
{
public:
  // Edits the parameters until the controls are connected to others; they
  // must outlive that.
  CGUIImageParamJoystick(Param& x, Param& y, Param& z);
  ~CGUIImageParamJoystick() override;

  CImageJoystickGraphics* GetGraphics() override { return &m_drawer; }
  const CImageJoystickGraphics* GetGraphics() const override { return &m_drawer; }

  // The x and y ranges of both controls from the drawer's size and margins.
  void UpdatePixelRanges();

private:
  CPushableWidgetState m_state{*this};
  CImageJoystickGraphics m_drawer{m_state, GetXControl(), GetYControl()};
  Core::TCommand<CGUIImageParamJoystick> m_rangesCommand{this, &CGUIImageParamJoystick::UpdatePixelRanges};
};

} // namespace Tessel::DataModel::GUIWidgets
