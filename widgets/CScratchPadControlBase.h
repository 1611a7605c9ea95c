#pragma once

#include <memory>

#include "datamodel/Controls/IParamControl.h"
#include "foundation/Core/C2DPoint.h"
#include "gui/GUI/ILightWidget.h"
#include "widgets/CGUISysParamFineEditDialog.h"

namespace Tessel::DataModel::GUIWidgets {

// What the pad's mouse and keyboard controls each keep: the three axes,
// their pixel ranges (pixels for an axis's whole range, 40 at first), the
// switch of the fine-edit dialog on z and the last dialog opened, which
// lives until the next one replaces it or the control goes.
//
// Threads: the GUI thread.
class CScratchPadControlBase
{
public:
  using Control = Controls::IParamControl;

  CScratchPadControlBase(const CScratchPadControlBase&) = delete;
  CScratchPadControlBase& operator=(const CScratchPadControlBase&) = delete;

  void SetXPixelRange(int pixels) { m_xPixelRange = static_cast<float>(pixels); }
  void SetYPixelRange(int pixels) { m_yPixelRange = static_cast<float>(pixels); }
  void SetZPixelRange(int pixels) { m_zPixelRange = static_cast<float>(pixels); }
  float GetXPixelRange() const { return m_xPixelRange; }
  float GetYPixelRange() const { return m_yPixelRange; }
  float GetZPixelRange() const { return m_zPixelRange; }
  // Off, the control opens no dialog.
  void SetFineEditEnabled(bool enabled) { m_fineEditEnabled = enabled; }
  bool IsFineEditEnabled() const { return m_fineEditEnabled; }
  // The dialog this control opened last; null before the first.
  CGUISysParamFineEditDialog* GetFineEditDialog() { return m_fineEditDialog.get(); }

protected:
  // None is owned; all must outlive the control.
  CScratchPadControlBase(GUI::ILightWidget& widget, Control& x, Control& y, Control& z)
    : m_widget(widget), m_x(x), m_y(y), m_z(z)
  {
  }
  ~CScratchPadControlBase();

  // When switched on: a new fine-edit dialog on z replaces the last one, a
  // panel over the widget's window shown at a screen point and made the
  // key window.
  void OpenFineEditDialog(const Core::C2DPoint& screenPoint);

  GUI::ILightWidget& m_widget;
  Control& m_x;
  Control& m_y;
  Control& m_z;
  float m_xPixelRange = 40.0f;
  float m_yPixelRange = 40.0f;
  float m_zPixelRange = 40.0f;

private:
  bool m_fineEditEnabled = true;
  std::unique_ptr<CGUISysParamFineEditDialog> m_fineEditDialog;
};

} // namespace Tessel::DataModel::GUIWidgets
