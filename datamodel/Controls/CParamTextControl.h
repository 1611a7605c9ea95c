#pragma once

#include "datamodel/Controls/CBaseParamTextViewer.h"
#include "datamodel/Controls/IParamTextControl.h"
#include "foundation/Core/TIConnect.h"

namespace Tessel::DataModel::Controls {

// The editable text of a float parameter, for text edit boxes and the
// fine-edit dialog. A text written to it is read as a number (in the "C"
// locale; what follows the number, a unit for instance, is ignored),
// limited to the parameter's range and set on the parameter. Afterwards the
// text always shows the parameter's formatted value: a text that starts
// with no number, or whose number is not a number ("nan"), leaves the
// parameter alone and the text returns to its value.
//
// The gesture is the parameter's: BeginCapture and EndCapture are passed on
// and the control keeps no state of its own.
class CParamTextControl : public CBaseParamTextViewer,
                          public virtual IParamTextControl,
                          public virtual Core::TIConnect<TICaptureObject<float, Objects::IConstParamInfo>>
{
public:
  using EditedParam = TICaptureObject<float, Objects::IConstParamInfo>;

  explicit CParamTextControl(EditedParam& param) : CBaseParamTextViewer(param), m_editedParam(&param) {}

  void Connect(EditedParam& param) override;
  // Fires the text-changed event at least once, whatever the text.
  void SetValue(const char* text) override;
  void BeginCapture() override { m_editedParam->BeginCapture(); }
  void EndCapture() override { m_editedParam->EndCapture(); }
  EditedParam& GetEditedParam() override { return *m_editedParam; }

private:
  EditedParam* m_editedParam;
};

} // namespace Tessel::DataModel::Controls
