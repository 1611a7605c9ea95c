#pragma once

#include "datamodel/Objects/CConstCaptureParamTimerProxy.h"
#include "datamodel/TICaptureObject.h"
#include "datamodel/TICaptureObjectTimerProxy.h"

namespace Tessel::DataModel::Objects {

// The read/write form of CConstCaptureParamTimerProxy. Writes and gestures
// go straight to the source on the calling thread, which the source must
// accept; the proxy fires its own events at once, and the flags that the
// source's echo sets are already settled, so the next tick fires nothing
// more for the same write.
class CCaptureParamTimerProxy
  : public CConstCaptureParamTimerProxy,
    public virtual TICaptureObjectTimerProxy<TIConstCaptureObject<float, IConstParamInfo>,
                                             TICaptureObject<float, IConstParamInfo>>
{
public:
  CCaptureParamTimerProxy(TICaptureObject<float, IConstParamInfo>* source, System::ITimerProvider* timerProvider);

  // The source's BeginCapture runs on every call; the proxy's event fires
  // only on a transition of the proxy's own state.
  void BeginCapture() override;
  void EndCapture() override;
  // The source is always set. The value-changed event fires when the value
  // differs from the source's before the call (a NaN on either side counts
  // as equal), or when a change of the source was still to be published;
  // the next tick then fires nothing for it.
  void SetValue(float value) override;

private:
  TICaptureObject<float, IConstParamInfo>* const m_mutableSource;
};

} // namespace Tessel::DataModel::Objects
