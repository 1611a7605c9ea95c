#pragma once

#include "datamodel/Controls/CParamControl.h"
#include "graphics/C2DEmptyGraphics.h"
#include "gui/GUI/CLightWidget.h"
#include "widgets/CScratchPadKeyboardControl.h"
#include "widgets/CScratchPadMouseControl.h"

namespace Tessel::DataModel::GUIWidgets {

// An invisible rectangle that edits up to three parameters, x, y and z,
// with one gesture: a drag moves x and y, the wheel z, keys all three (see
// its mouse and keyboard controls). It takes the keyboard focus. An axis
// the skin gives no parameter stays on the placeholder it was built on and
// keeps moving it.
//
// Threads: the GUI thread.
class CParamScratchPad : public GUI::CLightWidget
{
public:
  using Param = Controls::CParamControl::EditedParam;

  // Edits the parameters until the controls are connected to others; they
  // must outlive that.
  CParamScratchPad(Param& x, Param& y, Param& z);
  ~CParamScratchPad() override;

  Graphics::C2DEmptyGraphics* GetGraphics() override { return &m_drawer; }
  const Graphics::C2DEmptyGraphics* GetGraphics() const override { return &m_drawer; }
  GUI::IMouseTarget& GetUserMouseTarget() override { return m_mouseControl; }
  GUI::IKeyboardTarget& GetUserKeyboardTarget() override { return m_keyboardControl; }

  // The axes' controls; each binds its axis to the parameter a skin names.
  Controls::CParamControl& GetXControl() { return m_x; }
  Controls::CParamControl& GetYControl() { return m_y; }
  Controls::CParamControl& GetZControl() { return m_z; }
  CScratchPadMouseControl& GetMouseControl() { return m_mouseControl; }
  CScratchPadKeyboardControl& GetKeyboardControl() { return m_keyboardControl; }

  // Pixels for an axis's whole range, for the mouse and the keys alike (40
  // at first); negative reverses the drag, 0 stops drag and wheel.
  void SetXPixelRange(int pixels);
  void SetYPixelRange(int pixels);
  void SetZPixelRange(int pixels);
  // Rounded to the nearest pixel.
  int GetXPixelRange() const;
  int GetYPixelRange() const;
  int GetZPixelRange() const;
  // Off, the fine-edit dialog on z never opens (no z parameter).
  void SetZFineEditEnabled(bool enabled);

private:
  Controls::CParamControl m_x;
  Controls::CParamControl m_y;
  Controls::CParamControl m_z;
  Graphics::C2DEmptyGraphics m_drawer;
  CScratchPadMouseControl m_mouseControl{*this, m_x, m_y, m_z, &CLightWidget::GetUserMouseTarget()};
  CScratchPadKeyboardControl m_keyboardControl{*this, m_x, m_y, m_z, &CLightWidget::GetUserKeyboardTarget()};
};

} // namespace Tessel::DataModel::GUIWidgets
