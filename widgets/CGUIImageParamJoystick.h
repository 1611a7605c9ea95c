#pragma once

#include "datamodel/Controls/CParamControl.h"
#include "foundation/Core/TCommand.h"
#include "gui/GUI/CLightWidget.h"
#include "widgets/CImageJoystickGraphics.h"
#include "widgets/CPushableWidgetState.h"
#include "widgets/CScratchPadKeyboardControl.h"
#include "widgets/CScratchPadMouseControl.h"

namespace Tessel::DataModel::GUIWidgets {

// A thumb image that edits up to three parameters: it sits at the x/y
// position and is dragged there, the wheel and keys act as on the scratch
// pad. The drag ranges are the thumb's travel, the drawer's size less both
// margins on each axis, so the thumb stays under the pointer; they follow
// every size and margin change and nothing else sets them. Only the thumb
// takes the mouse. The thumb shows the widget's state (disabled, normal,
// focus, hover), never the pushed image. It takes the keyboard focus.
//
// Threads: the GUI thread.
class CGUIImageParamJoystick : public GUI::CLightWidget
{
public:
  using Param = Controls::CParamControl::EditedParam;

  // Edits the parameters until the controls are connected to others; they
  // must outlive that.
  CGUIImageParamJoystick(Param& x, Param& y, Param& z);
  ~CGUIImageParamJoystick() override;

  CImageJoystickGraphics* GetGraphics() override { return &m_drawer; }
  const CImageJoystickGraphics* GetGraphics() const override { return &m_drawer; }
  GUI::IMouseTarget& GetUserMouseTarget() override { return m_mouseControl; }
  GUI::IKeyboardTarget& GetUserKeyboardTarget() override { return m_keyboardControl; }

  // The axes' controls; each binds its axis to the parameter a skin names
  // and is disabled when the skin names none.
  Controls::CParamControl& GetXControl() { return m_x; }
  Controls::CParamControl& GetYControl() { return m_y; }
  Controls::CParamControl& GetZControl() { return m_z; }
  CScratchPadMouseControl& GetMouseControl() { return m_mouseControl; }
  CScratchPadKeyboardControl& GetKeyboardControl() { return m_keyboardControl; }

  // Off, the fine-edit dialog on z never opens (no z parameter).
  void SetZFineEditEnabled(bool enabled);

  // The x and y ranges of both controls from the drawer's size and margins.
  void UpdatePixelRanges();

private:
  Controls::CParamControl m_x;
  Controls::CParamControl m_y;
  Controls::CParamControl m_z;
  CPushableWidgetState m_state{*this};
  CImageJoystickGraphics m_drawer{m_state, m_x, m_y};
  CScratchPadMouseControl m_mouseControl{*this, m_x, m_y, m_z, &CLightWidget::GetUserMouseTarget()};
  CScratchPadKeyboardControl m_keyboardControl{*this, m_x, m_y, m_z, &CLightWidget::GetUserKeyboardTarget()};
  Core::TCommand<CGUIImageParamJoystick> m_rangesCommand{this, &CGUIImageParamJoystick::UpdatePixelRanges};
};

} // namespace Tessel::DataModel::GUIWidgets
