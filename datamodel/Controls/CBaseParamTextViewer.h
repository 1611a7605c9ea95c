#pragma once

#include "datamodel/Controls/IParamTextViewer.h"
#include "datamodel/Objects/CParamDataToText.h"
#include "foundation/Core/CCharString.h"
#include "foundation/Core/CEventProvider.h"
#include "foundation/Core/IUpdate.h"
#include "foundation/Core/TCommand.h"
#include "foundation/Core/TConstCommand.h"

namespace Tessel::DataModel::Controls {

// The common part of the parameter text viewer and control: the text of the
// parameter's value as "{text_value} {unit}" (the info's own text for the
// value, a blank, the unit), refreshed on every value change, info change
// and connection, with the text-changed event fired only on a real change.
// The capture events relay the parameter's, and IsCaptured asks it.
//
// The parameter is not owned; it and its info must outlive the connection.
// GUI thread only.
class CBaseParamTextViewer : public virtual IParamTextViewer, public virtual Core::IUpdate
{
public:
  using Param = TIConstCaptureObject<float, Objects::IConstParamInfo>;

  explicit CBaseParamTextViewer(Param& param);
  CBaseParamTextViewer(const CBaseParamTextViewer&) = delete;
  CBaseParamTextViewer& operator=(const CBaseParamTextViewer&) = delete;
  ~CBaseParamTextViewer() override;

  Core::IEventProvider& GetValueChangedEvent() override { return m_textChangedEvent; }
  // Never null; valid until the next change of the text.
  const char* GetValue() const override { return m_text.GetString(); }
  Param& GetParam() override { return *m_param; }
  Core::IEventProvider& GetCaptureBeginEvent() override { return m_captureBeginEvent; }
  Core::IEventProvider& GetCaptureEndEvent() override { return m_captureEndEvent; }
  bool IsCaptured() const override { return m_param->IsCaptured(); }
  void Update() override { UpdateText(); }

  // The converter that makes the text, for whoever sets its format or
  // template (skins, dialogs, rulers, tool tips): the text follows each
  // change at once.
  Objects::CParamDataToText& GetConverter() { return m_converter; }
  const Objects::CParamDataToText& GetConverter() const { return m_converter; }

protected:
  // Follows another parameter and its info, then refreshes the text.
  void Connect(Param& param);
  // Formats the parameter's value; stores the text and fires the
  // text-changed event when it differs from the stored one.
  void UpdateText();

  Core::CCharString m_text;
  Core::CEventProvider m_textChangedEvent;

private:
  void OnParamInfoChanged();
  void AddListeners();
  void RemoveListeners();

  Objects::CParamDataToText m_converter{"%.1f", false, "{text_value} {unit}"};
  // Where each new text is made before it is compared with the shown one.
  Core::CCharString m_newText;
  Param* m_param;
  Core::CEventProvider m_captureBeginEvent;
  Core::CEventProvider m_captureEndEvent;
  Core::TCommand<Core::IUpdate> m_valueListener{this, &Core::IUpdate::Update};
  Core::TConstCommand<Core::CEventProvider> m_captureBeginRelay{&m_captureBeginEvent, &Core::CEventProvider::Notify};
  Core::TConstCommand<Core::CEventProvider> m_captureEndRelay{&m_captureEndEvent, &Core::CEventProvider::Notify};
  Core::TCommand<CBaseParamTextViewer> m_infoListener{this, &CBaseParamTextViewer::OnParamInfoChanged};
};

} // namespace Tessel::DataModel::Controls
