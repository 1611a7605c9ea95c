#pragma once

#include "datamodel/Objects/CParamInfo.h"
#include "datamodel/Objects/IConstCurveInfo.h"
#include "datamodel/TIConstCaptureObjectWrapper.h"
#include "foundation/Core/CEventProvider.h"
#include "foundation/Core/TCommand.h"
#include "math/IFunction.h"

namespace Tessel::DataModel::Objects {

// A read-only parameter whose value is a curve read at another parameter's
// value: curve(x). It is computed on every read, neither clamped nor cached;
// the info is a copy of the curve's y axis and follows it.
//
// Every value change of the curve or of x fires the value-changed event,
// without comparing. The parameter is captured while either source is: one
// capture-begin when the first begins, one capture-end when the last ends.
// Sources are not owned and must stay alive while connected.
class CCaptureCurveValueParam : public virtual TIConstCaptureObjectWrapper<float, IConstParamInfo>
{
public:
  using Curve = TIConstCaptureObject<const Math::IFunction&, IConstCurveInfo>;
  using Param = TIConstCaptureObject<float, IConstParamInfo>;

  // Connects the curve, then x; null sources stay disconnected.
  CCaptureCurveValueParam(Curve* curve, Param* xParam);
  CCaptureCurveValueParam(const CCaptureCurveValueParam&) = delete;
  CCaptureCurveValueParam& operator=(const CCaptureCurveValueParam&) = delete;
  ~CCaptureCurveValueParam() override;

  // Each replaces one source (null disconnects it) without firing. A source
  // left while captured keeps its captured flag until a capture of its
  // successor ends.
  void SetCurve(Curve* curve);
  void SetXParam(Param* xParam);
  // Drops the curve, then x. The info keeps the last curve's y axis.
  void Disconnect() override;

  // The info's default while the curve or x is missing.
  float GetValue() const override;
  IConstObjectInfo& GetObjectInfo() override { return m_info; }
  IConstParamInfo& GetInfo() override { return m_info; }
  Core::IEventProvider& GetValueChangedEvent() override { return m_valueChangedEvent; }
  Core::IEventProvider& GetCaptureBeginEvent() override { return m_captureBeginEvent; }
  Core::IEventProvider& GetCaptureEndEvent() override { return m_captureEndEvent; }
  bool IsCaptured() const override { return m_xCaptured || m_curveCaptured; }

private:
  void OnSourceValueChanged() { m_valueChangedEvent.Notify(); }
  void OnCurveInfoChanged();
  void OnXCaptureBegin() { BeginSourceCapture(m_xCaptured); }
  void OnXCaptureEnd() { EndSourceCapture(m_xCaptured); }
  void OnCurveCaptureBegin() { BeginSourceCapture(m_curveCaptured); }
  void OnCurveCaptureEnd() { EndSourceCapture(m_curveCaptured); }
  void BeginSourceCapture(bool& captured);
  void EndSourceCapture(bool& captured);

  Core::CEventProvider m_valueChangedEvent;
  Core::CEventProvider m_captureBeginEvent;
  Core::CEventProvider m_captureEndEvent;
  Curve* m_curve = nullptr;
  Param* m_xParam = nullptr;
  CParamInfo m_info{2, 0.0f, 0.0f, 0.0f, "", "", ""};
  bool m_xCaptured = false;
  bool m_curveCaptured = false;
  Core::TCommand<CCaptureCurveValueParam> m_valueRelay{this, &CCaptureCurveValueParam::OnSourceValueChanged};
  Core::TCommand<CCaptureCurveValueParam> m_infoRelay{this, &CCaptureCurveValueParam::OnCurveInfoChanged};
  Core::TCommand<CCaptureCurveValueParam> m_xCaptureBegin{this, &CCaptureCurveValueParam::OnXCaptureBegin};
  Core::TCommand<CCaptureCurveValueParam> m_xCaptureEnd{this, &CCaptureCurveValueParam::OnXCaptureEnd};
  Core::TCommand<CCaptureCurveValueParam> m_curveCaptureBegin{this, &CCaptureCurveValueParam::OnCurveCaptureBegin};
  Core::TCommand<CCaptureCurveValueParam> m_curveCaptureEnd{this, &CCaptureCurveValueParam::OnCurveCaptureEnd};
};

} // namespace Tessel::DataModel::Objects
