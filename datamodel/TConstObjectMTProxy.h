#pragma once

#include "datamodel/TConstCaptureMTProxyBase.h"
#include "foundation/Core/CAutoLock.h"
#include "foundation/Core/TCommand.h"
#include "foundation/System/CCriticalSection.h"

namespace Tessel::DataModel {

// Shows a capture object whose value is a function object (a curve, a
// surface) that lives on another thread, the source thread, on the thread
// that builds the proxy, the proxy thread. The proxy holds its own clone of
// the source's function; each change of the source hands a fresh clone over
// under the pending lock, and a burst of changes queues a single update,
// which adopts the last clone.
//
// TConstObject is the TIConstCaptureObject<const TFunction&, TInfo> shown.
//
// The proxy thread waits for the source thread (construction, destruction,
// and the writes of the read/write form); the source thread only ever posts
// to the proxy thread and never waits for it, so the two cannot block each
// other. Nothing that runs on the source thread may wait for the proxy
// thread.
//
// The source and both invokers are borrowed and must outlive the proxy. The
// proxy never withdraws a command it has posted: its owner must make sure no
// posted command of the proxy runs after the proxy is gone.
template <typename TConstObject, typename TInfo, typename TFunction>
class TConstObjectMTProxy : public TConstCaptureMTProxyBase<TConstObject, TInfo>
{
  using Self = TConstObjectMTProxy;
  using CSelfCommand = Core::TCommand<Self>;
  using Base = TConstCaptureMTProxyBase<TConstObject, TInfo>;

public:
  // Returns once the source thread has connected the proxy: the proxy then
  // holds a clone of the source's function and its capture state, and
  // nothing has fired.
  TConstObjectMTProxy(TConstObject* source, System::IThreadInvoker* proxyInvoker, System::IThreadInvoker* sourceInvoker)
    : Base(source, proxyInvoker, sourceInvoker), m_updateCommand(this, &Self::UpdateValue)
  {
    this->m_sourceInvoker->InvokeAndWait(new CSelfCommand(this, &Self::ConnectToSource), true);
  }

  ~TConstObjectMTProxy() override
  {
    this->Disconnect();
    delete m_current;
    Core::CAutoLock pendingLock(&m_pendingLock);
    delete m_pending;
    m_pending = nullptr;
  }

  // The proxy's clone: valid until the proxy's value next changes.
  const TFunction& GetValue() const override { return *m_current; }

  // Proxy thread: adopts the clone handed over since the last update, if
  // any, and fires the value-changed event.
  void UpdateValue() override
  {
    TFunction* adopted = nullptr;
    {
      Core::CAutoLock pendingLock(&m_pendingLock);
      adopted = m_pending;
      m_pending = nullptr;
    }
    if (adopted == nullptr)
      return;
    delete m_current;
    m_current = adopted;
    this->m_valueChangedEvent.Notify();
  }

protected:
  // Source thread; the constructor waits for it.
  void ConnectToSource()
  {
    this->ListenToSource(new CSelfCommand(this, &Self::OnSourceValueChanged));
    m_current = this->m_source->GetValue().Clone();
    this->AdoptSourceCaptureState();
  }

  // Source thread. Posts only, never waits for the proxy thread; only the
  // first change of a burst posts.
  void OnSourceValueChanged()
  {
    TFunction* clone = this->m_source->GetValue().Clone();
    TFunction* replaced = nullptr;
    {
      Core::CAutoLock pendingLock(&m_pendingLock);
      replaced = m_pending;
      m_pending = clone;
    }
    const bool posted = replaced != nullptr;
    delete replaced;
    if (!posted)
      this->m_proxyInvoker->InvokeAsync(&m_updateCommand, false);
  }

  System::CCriticalSection m_pendingLock;
  // Proxy thread only (and the connection, which the proxy thread waits
  // for); never null once connected.
  TFunction* m_current = nullptr;
  // A clone not adopted yet, or null; guarded by the pending lock.
  TFunction* m_pending = nullptr;
  // Posted without ownership, so that a change of the source allocates no
  // command.
  CSelfCommand m_updateCommand;
};

} // namespace Tessel::DataModel
