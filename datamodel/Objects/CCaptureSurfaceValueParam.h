#pragma once

#include "datamodel/Objects/CParamInfo.h"
#include "datamodel/Objects/IConstSurfaceInfo.h"
#include "datamodel/TIConstCaptureObjectWrapper.h"
#include "foundation/Core/CEventProvider.h"
#include "foundation/Core/TCommand.h"
#include "math/IBinaryFunction.h"

namespace Tessel::DataModel::Objects {

// A read-only parameter whose value is a surface read at two other
// parameters' values: surface(x, y). It is computed on every read, neither
// clamped nor cached; the info is a copy of the surface's z axis and follows
// it.
//
// Every value change of the surface, x or y fires the value-changed event,
// without comparing (one parameter used as both x and y fires it twice).
// The parameter is captured while any source is: one capture-begin when the
// first begins, one capture-end when the last ends. Sources are not owned
// and must stay alive while connected.
class CCaptureSurfaceValueParam : public virtual TIConstCaptureObjectWrapper<float, IConstParamInfo>
{
public:
  using Surface = TIConstCaptureObject<const Math::IBinaryFunction&, IConstSurfaceInfo>;
  using Param = TIConstCaptureObject<float, IConstParamInfo>;

  // Connects the surface, then x, then y; null sources stay disconnected.
  CCaptureSurfaceValueParam(Surface* surface, Param* xParam, Param* yParam);
  CCaptureSurfaceValueParam(const CCaptureSurfaceValueParam&) = delete;
  CCaptureSurfaceValueParam& operator=(const CCaptureSurfaceValueParam&) = delete;
  ~CCaptureSurfaceValueParam() override;

  // Each replaces one source (null disconnects it) without firing. A source
  // left while captured keeps its captured flag until a capture of its
  // successor ends.
  void SetSurface(Surface* surface);
  void SetXParam(Param* xParam);
  void SetYParam(Param* yParam);
  // Drops the surface, then x, then y. The info keeps the last surface's z
  // axis.
  void Disconnect() override;

  // The info's default while the surface, x or y is missing.
  float GetValue() const override;
  IConstObjectInfo& GetObjectInfo() override { return m_info; }
  IConstParamInfo& GetInfo() override { return m_info; }
  Core::IEventProvider& GetValueChangedEvent() override { return m_valueChangedEvent; }
  Core::IEventProvider& GetCaptureBeginEvent() override { return m_captureBeginEvent; }
  Core::IEventProvider& GetCaptureEndEvent() override { return m_captureEndEvent; }
  bool IsCaptured() const override { return m_xCaptured || m_yCaptured || m_surfaceCaptured; }

private:
  using Command = Core::TCommand<CCaptureSurfaceValueParam>;

  // One source's listeners. Each source has its own value relay, so that
  // leaving one source never unhooks another that is the same object.
  struct SSource
  {
    Command valueRelay;
    Command captureBegin;
    Command captureEnd;
  };

  void OnSourceValueChanged() { m_valueChangedEvent.Notify(); }
  void OnSurfaceInfoChanged();
  void OnXCaptureBegin() { BeginSourceCapture(m_xCaptured); }
  void OnXCaptureEnd() { EndSourceCapture(m_xCaptured); }
  void OnYCaptureBegin() { BeginSourceCapture(m_yCaptured); }
  void OnYCaptureEnd() { EndSourceCapture(m_yCaptured); }
  void OnSurfaceCaptureBegin() { BeginSourceCapture(m_surfaceCaptured); }
  void OnSurfaceCaptureEnd() { EndSourceCapture(m_surfaceCaptured); }
  void BeginSourceCapture(bool& captured);
  void EndSourceCapture(bool& captured);
  // Moves one source's listeners from old to source.
  template <typename S>
  static void Reconnect(S*& old, S* source, SSource& listeners);

  Core::CEventProvider m_valueChangedEvent;
  Core::CEventProvider m_captureBeginEvent;
  Core::CEventProvider m_captureEndEvent;
  Surface* m_surface = nullptr;
  Param* m_xParam = nullptr;
  Param* m_yParam = nullptr;
  CParamInfo m_info{2, 0.0f, 0.0f, 0.0f, "", "", ""};
  bool m_xCaptured = false;
  bool m_yCaptured = false;
  bool m_surfaceCaptured = false;
  SSource m_surfaceListeners{{this, &CCaptureSurfaceValueParam::OnSourceValueChanged},
                             {this, &CCaptureSurfaceValueParam::OnSurfaceCaptureBegin},
                             {this, &CCaptureSurfaceValueParam::OnSurfaceCaptureEnd}};
  SSource m_xListeners{{this, &CCaptureSurfaceValueParam::OnSourceValueChanged},
                       {this, &CCaptureSurfaceValueParam::OnXCaptureBegin},
                       {this, &CCaptureSurfaceValueParam::OnXCaptureEnd}};
  SSource m_yListeners{{this, &CCaptureSurfaceValueParam::OnSourceValueChanged},
                       {this, &CCaptureSurfaceValueParam::OnYCaptureBegin},
                       {this, &CCaptureSurfaceValueParam::OnYCaptureEnd}};
  Command m_infoRelay{this, &CCaptureSurfaceValueParam::OnSurfaceInfoChanged};
};

} // namespace Tessel::DataModel::Objects
