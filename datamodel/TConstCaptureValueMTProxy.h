#pragma once

#include "datamodel/TConstCaptureMTProxyBase.h"
#include "foundation/Core/CAutoLock.h"
#include "foundation/Core/TCommand.h"

namespace Tessel::DataModel {

// Shows a capture object held by value (a float parameter, a string) that
// lives on another thread, the source thread, on the thread that builds the
// proxy, the proxy thread. Readers get the proxy's own copy; the source's
// changes and capture transitions are posted to the proxy invoker as the
// proxy's own commands, and the proxy's events fire only on the proxy thread.
//
// TConstObject is the TIConstCaptureObject<TValue, TInfo> shown; THolder keeps
// a value (CParamFloatValueHolder, CStringValueHolder).
//
// The proxy thread waits for the source thread (construction, destruction,
// and the writes of the read/write form); the source thread only ever posts
// to the proxy thread and never waits for it, so the two cannot block each
// other. Everything here relies on that: nothing that runs on the source
// thread may wait for the proxy thread.
//
// The source and both invokers are borrowed and must outlive the proxy. The
// proxy never withdraws a command it has posted: its owner must make sure no
// posted command of the proxy runs after the proxy is gone (a serializer
// that is stopped and cleared before the proxies are destroyed).
template <typename TConstObject, typename TInfo, typename TValue, typename THolder>
class TConstCaptureValueMTProxy : public TConstCaptureMTProxyBase<TConstObject, TInfo>
{
  using Self = TConstCaptureValueMTProxy;
  using CSelfCommand = Core::TCommand<Self>;
  using Base = TConstCaptureMTProxyBase<TConstObject, TInfo>;

public:
  // Returns once the source thread has connected the proxy: the proxy then
  // shows the source's value and capture state, and nothing has fired.
  TConstCaptureValueMTProxy(TConstObject* source, System::IThreadInvoker* proxyInvoker,
                            System::IThreadInvoker* sourceInvoker)
    : Base(source, proxyInvoker, sourceInvoker), m_updateCommand(this, &IProxyValueUpdate::UpdateValue)
  {
    this->m_sourceInvoker->InvokeAndWait(new CSelfCommand(this, &Self::ConnectToSource), true);
  }

  ~TConstCaptureValueMTProxy() override { this->Disconnect(); }

  // Strings: never null, valid until the proxy's value next changes.
  TValue GetValue() const override { return m_current.GetValue(); }

  // Proxy thread: adopts the source's latest value and fires the
  // value-changed event when it differs from the one shown.
  void UpdateValue() override
  {
    bool changed = false;
    {
      Core::CAutoLock latestLock(&m_latest);
      Core::CAutoLock currentLock(&m_current);
      // A float holder's locks do nothing: a change can land between the read
      // of the latest value and the write of the current one, and compare
      // with the old current value, finding nothing to post. Comparing again
      // after each write catches it.
      while (m_current.Differs(m_latest))
      {
        m_current = m_latest;
        changed = true;
      }
    }
    if (changed)
      this->m_valueChangedEvent.Notify();
  }

protected:
  // Source thread.
  void ConnectToSource()
  {
    this->ListenToSource(new CSelfCommand(this, &Self::OnSourceValueChanged));
    // The constructor waits for this command: nobody else touches the
    // holders yet.
    m_current = this->m_source->GetValue();
    m_latest = m_current;
    this->AdoptSourceCaptureState();
  }

  // Source thread. Posts only, never waits for the proxy thread.
  void OnSourceValueChanged()
  {
    bool differs = false;
    {
      Core::CAutoLock latestLock(&m_latest);
      m_latest = this->m_source->GetValue();
      // The proxy thread writes the current value under its lock.
      Core::CAutoLock currentLock(&m_current);
      differs = m_current.Differs(m_latest);
    }
    if (differs)
      this->m_proxyInvoker->InvokeAsync(&m_updateCommand, false);
  }

  // Written on the proxy thread only (and by the connection, which the proxy
  // thread waits for); compared on the source thread under its lock.
  THolder m_current;
  // Written on the source thread, adopted on the proxy thread.
  THolder m_latest;
  // Posted without ownership, so that a change of the source allocates
  // nothing.
  Core::TCommand<IProxyValueUpdate> m_updateCommand;
};

} // namespace Tessel::DataModel
