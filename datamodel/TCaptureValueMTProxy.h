#pragma once

#include "datamodel/TConstCaptureValueMTProxy.h"
#include "datamodel/TICaptureObjectProxy.h"
#include "foundation/Core/TIValue.h"
#include "foundation/Core/TArgCommand.h"
#include "foundation/Core/TArgCommandWrapper.h"

namespace Tessel::DataModel {

// The read/write form of TConstCaptureValueMTProxy. Writes and gestures run
// on the source thread while the proxy thread waits; the proxy fires its own
// events at once, and the source's echo of them, finding the proxy already
// in that state, posts nothing.
template <typename TObject, typename TConstObject, typename TInfo, typename TValue, typename THolder>
class TCaptureValueMTProxy : public TConstCaptureValueMTProxy<TConstObject, TInfo, TValue, THolder>,
                             public virtual TICaptureObjectProxy<TConstObject, TObject>
{
  using Base = TConstCaptureValueMTProxy<TConstObject, TInfo, TValue, THolder>;

public:
  TCaptureValueMTProxy(TObject* source, System::IThreadInvoker* proxyInvoker, System::IThreadInvoker* sourceInvoker)
    : Base(source, proxyInvoker, sourceInvoker), m_mutableSource(source)
  {
  }

  // Fires the value-changed event once, after the source has been set, when
  // the value differs from the one shown; the source is set in any case. A
  // string is handed over as the caller's pointer: the call waits.
  void SetValue(TValue value) override
  {
    bool changed = false;
    {
      Core::CAutoLock currentLock(&this->m_current);
      changed = this->m_current.Differs(value);
      if (changed)
        this->m_current = value;
    }
    using CSetValue = Core::TArgCommand<Core::TIValue<TValue>, TValue>;
    this->m_sourceInvoker->InvokeAndWait(
      new Core::TArgCommandWrapper<CSetValue>(CSetValue(m_mutableSource, &Core::TIValue<TValue>::SetValue), value),
      true);
    if (changed)
      this->m_valueChangedEvent.Notify();
  }

  // The source's BeginCapture runs on every call; the proxy's event fires
  // only when the proxy was not captured.
  void BeginCapture() override { this->BeginCaptureOf(m_mutableSource); }
  void EndCapture() override { this->EndCaptureOf(m_mutableSource); }

private:
  TObject* const m_mutableSource;
};

} // namespace Tessel::DataModel
