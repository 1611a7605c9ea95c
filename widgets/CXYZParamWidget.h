#pragma once

#include "datamodel/Controls/CParamControl.h"
#include "gui/GUI/CLightWidget.h"
#include "widgets/CScratchPadKeyboardControl.h"
#include "widgets/CScratchPadMouseControl.h"

namespace Tessel::DataModel::GUIWidgets {

// What the scratch pad and the joystick share: the controls of three
// parameters, x, y and z, edited with one gesture through the pad's mouse
// and keyboard controls, whose next targets are the light widget's own.
// The derived widget supplies the drawer.
//
// Threads: the GUI thread.
class CXYZParamWidget : public GUI::CLightWidget
{
public:
  using Param = Controls::CParamControl::EditedParam;

  GUI::IMouseTarget& GetUserMouseTarget() override { return m_mouseControl; }
  GUI::IKeyboardTarget& GetUserKeyboardTarget() override { return m_keyboardControl; }

  // The axes' controls; each binds its axis to the parameter a skin names.
  Controls::CParamControl& GetXControl() { return m_x; }
  Controls::CParamControl& GetYControl() { return m_y; }
  Controls::CParamControl& GetZControl() { return m_z; }
  CScratchPadMouseControl& GetMouseControl() { return m_mouseControl; }
  const CScratchPadMouseControl& GetMouseControl() const { return m_mouseControl; }
  CScratchPadKeyboardControl& GetKeyboardControl() { return m_keyboardControl; }

  // Off, the fine-edit dialog on z never opens (no z parameter).
  void SetZFineEditEnabled(bool enabled);

protected:
  // Edits the parameters until the controls are connected to others; they
  // must outlive that.
  CXYZParamWidget(Param& x, Param& y, Param& z);
  ~CXYZParamWidget() override;

  // An axis's pixel range, in both controls.
  void SetXPixelRangeOfControls(int pixels);
  void SetYPixelRangeOfControls(int pixels);
  void SetZPixelRangeOfControls(int pixels);

private:
  Controls::CParamControl m_x;
  Controls::CParamControl m_y;
  Controls::CParamControl m_z;
  CScratchPadMouseControl m_mouseControl{*this, m_x, m_y, m_z, &CLightWidget::GetUserMouseTarget()};
  CScratchPadKeyboardControl m_keyboardControl{*this, m_x, m_y, m_z, &CLightWidget::GetUserKeyboardTarget()};
};

} // namespace Tessel::DataModel::GUIWidgets
