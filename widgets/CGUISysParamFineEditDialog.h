#pragma once

#include "datamodel/Controls/IParamControl.h"
#include "gui/native/GUI/CLightWidgetAdapter.h"
#include "widgets/CGUIParamTextWidget.h"
#include "widgets/CGUISysFineEditDialog.h"
#include "widgets/CGUISysParamTextEditBox.h"

namespace Tessel::DataModel::GUIWidgets {

// The panel in which the user types a parameter's value: an edit box with
// the bare number (six decimals for a continuous parameter) and the unit
// right of it. The typed text reaches the parameter when editing ends
// (Return, or the window closing the edit); text without a leading number
// changes nothing, a number out of range is limited to it. It follows the
// control when the control is connected to another parameter.
//
// Threads: the GUI thread.
class CGUISysParamFineEditDialog : public CGUISysFineEditDialog
{
public:
  // control is not owned and must outlive the dialog; no native window yet.
  explicit CGUISysParamFineEditDialog(Controls::IParamControl& control);
  ~CGUISysParamFineEditDialog() override;

  // The edit box and the unit follow the control's current parameter.
  void OnParamInfoChanged();

protected:
  const char* GetEditedName() override;
  void KeepOpeningValue() override;
  // Only to the parameter whose value was kept.
  void RestoreOpeningValue() override;
  void PrepareEditBox() override;
  void AddContentBesideEditBox(GUI::IWidget& content, GUI::CWidgetLayoutCell& contentCell) override;

private:
  CGUISysParamTextEditBox m_editBox;
  CGUIParamTextWidget m_unitLabel;
  GUI::CLightWidgetAdapter m_labelHost{&m_unitLabel, false};
  Core::TCommand<CGUISysParamFineEditDialog> m_infoCommand{this, &CGUISysParamFineEditDialog::OnParamInfoChanged};
  Controls::IParamControl& m_control;
  TICaptureObject<float, Objects::IConstParamInfo>* m_openingParam = nullptr;
  float m_openingValue = 0.0f;
};

} // namespace Tessel::DataModel::GUIWidgets
