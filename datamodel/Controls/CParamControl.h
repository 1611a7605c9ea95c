#pragma once

#include "datamodel/Controls/CBaseParamViewer.h"
#include "datamodel/Controls/IParamControl.h"
#include "foundation/Core/CEnable.h"
#include "foundation/Core/TIConnect.h"

namespace Tessel::DataModel::Controls {

// The editing viewer of a float parameter, held by knobs, sliders, buttons,
// switches and pads. The position is never written directly: it follows the
// parameter's value-changed event, so it shows the value after the
// parameter's own limiting and the type snapping.
class CParamControl : public CBaseParamViewer,
                      public virtual IParamControl,
                      public virtual Core::TIConnect<TICaptureObject<float, Objects::IConstParamInfo>>
{
public:
  using EditedParam = TICaptureObject<float, Objects::IConstParamInfo>;

  // Enabled, fine mode off, fine ratio 10, page ratio 5.
  explicit CParamControl(EditedParam& param);
  // Ends the gesture it holds, with its event: a widget destroyed while
  // held must not leave its parameter touched.
  ~CParamControl() override;
  CParamControl(const CParamControl&) = delete;
  CParamControl& operator=(const CParamControl&) = delete;

  void SetEnabled(bool enabled) override { m_enable.SetEnabled(enabled); }
  bool IsEnabled() const override { return m_enable.IsEnabled(); }
  Core::IEventProvider& GetEnabledChangedEvent() override { return m_enable.GetEnabledChangedEvent(); }

  void Connect(EditedParam& param) override;

  // Each acts once per transition: the control's own event fires, then the
  // parameter's capture is begun or ended. Neither depends on the enabled
  // state.
  void BeginCapture() override;
  void EndCapture() override;

  void SetPosition(float position) override;
  void ResetToDefault() override;

  EditedParam& GetEditedParam() override { return *m_editedParam; }
  float GetPageRatio() const override { return m_pageRatio; }

  void SetFineMode(bool fine) override;
  bool IsFineMode() const override { return m_fineMode; }
  void SetFineRatio(int ratio) override;
  int GetFineRatio() const override { return m_fineRatio; }

  void BeginMirroredCapture() override { m_mirroredCapture.BeginCapture(); }
  void HoldMirroredCapture() override { m_mirroredCapture.BeginCapture(); }

private:
  Core::CEnable m_enable;
  EditedParam* m_editedParam;
  float m_pageRatio = 5.0f;
  int m_fineRatio = 10;
  bool m_fineMode = false;
};

} // namespace Tessel::DataModel::Controls
