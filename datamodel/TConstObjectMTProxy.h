#pragma once

#include <atomic>

#include "datamodel/IConstObjectInfo.h"
#include "datamodel/TIConstCaptureObjectProxy.h"
#include "foundation/Core/CAutoLock.h"
#include "foundation/Core/CEventProvider.h"
#include "foundation/Core/ICommand.h"
#include "foundation/Core/TCommand.h"
#include "foundation/System/CCriticalSection.h"
#include "foundation/System/IThreadInvoker.h"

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
class TConstObjectMTProxy : public virtual TIConstCaptureObjectProxy<TConstObject>
{
  using Self = TConstObjectMTProxy;
  using CSelfCommand = Core::TCommand<Self>;

public:
  // Returns once the source thread has connected the proxy: the proxy then
  // holds a clone of the source's function and its capture state, and
  // nothing has fired.
  TConstObjectMTProxy(TConstObject* source, System::IThreadInvoker* proxyInvoker, System::IThreadInvoker* sourceInvoker)
    : m_proxyInvoker(proxyInvoker),
      m_sourceInvoker(sourceInvoker),
      m_source(source),
      m_updateCommand(this, &Self::UpdateValue),
      m_captureStateCommand(this, &Self::UpdateCaptureState)
  {
    m_sourceInvoker->InvokeAndWait(new CSelfCommand(this, &Self::ConnectToSource), true);
  }

  ~TConstObjectMTProxy() override
  {
    m_sourceInvoker->InvokeAndWait(new CSelfCommand(this, &Self::DisconnectFromSource), true);
    delete m_current;
    Core::CAutoLock pendingLock(&m_pendingLock);
    delete m_pending;
    m_pending = nullptr;
  }

  TConstObjectMTProxy(const TConstObjectMTProxy&) = delete;
  TConstObjectMTProxy& operator=(const TConstObjectMTProxy&) = delete;

  Core::IEventProvider& GetValueChangedEvent() override { return m_valueChangedEvent; }
  // The proxy's clone: valid until the proxy's value next changes.
  const TFunction& GetValue() const override { return *m_current; }
  // The source's own info, read from the proxy thread as it is.
  IConstObjectInfo& GetObjectInfo() override { return m_source->GetInfo(); }
  TInfo& GetInfo() override { return m_source->GetInfo(); }
  Core::IEventProvider& GetCaptureBeginEvent() override { return m_captureBeginEvent; }
  Core::IEventProvider& GetCaptureEndEvent() override { return m_captureEndEvent; }
  bool IsCaptured() const override { return m_captured; }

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
    m_valueChangedEvent.Notify();
  }

protected:
  // Proxy thread: the proxy's capture state follows the source's. The
  // source's state is read again after each transition: one that raced with
  // the write of the proxy's flag may have posted nothing.
  void UpdateCaptureState()
  {
    for (bool sourceCaptured = m_sourceCaptured; sourceCaptured != m_captured; sourceCaptured = m_sourceCaptured)
    {
      m_captured = sourceCaptured;
      if (sourceCaptured)
        m_captureBeginEvent.Notify();
      else
        m_captureEndEvent.Notify();
    }
  }

  // Source thread; the constructor waits for it.
  void ConnectToSource()
  {
    m_captureBeginListener = new CSelfCommand(this, &Self::OnSourceCaptureBegin);
    m_source->GetCaptureBeginEvent().AddListener(m_captureBeginListener);
    m_captureEndListener = new CSelfCommand(this, &Self::OnSourceCaptureEnd);
    m_source->GetCaptureEndEvent().AddListener(m_captureEndListener);
    m_valueListener = new CSelfCommand(this, &Self::OnSourceValueChanged);
    m_source->GetValueChangedEvent().AddListener(m_valueListener);

    m_current = m_source->GetValue().Clone();
    const bool captured = m_source->IsCaptured();
    m_captured = captured;
    m_sourceCaptured = captured;
  }

  // Source thread.
  void DisconnectFromSource()
  {
    m_source->GetCaptureBeginEvent().RemoveListener(m_captureBeginListener, true);
    m_source->GetCaptureEndEvent().RemoveListener(m_captureEndListener, true);
    m_source->GetValueChangedEvent().RemoveListener(m_valueListener, true);
  }

  // Source thread. Posts only, never waits for the proxy thread; only the
  // first change of a burst posts.
  void OnSourceValueChanged()
  {
    TFunction* clone = m_source->GetValue().Clone();
    TFunction* replaced = nullptr;
    {
      Core::CAutoLock pendingLock(&m_pendingLock);
      replaced = m_pending;
      m_pending = clone;
    }
    const bool posted = replaced != nullptr;
    delete replaced;
    if (!posted)
      m_proxyInvoker->InvokeAsync(&m_updateCommand, false);
  }

  // Source thread. Posts only when the proxy's state differs.
  void OnSourceCaptureBegin()
  {
    m_sourceCaptured = true;
    if (!m_captured)
      m_proxyInvoker->InvokeAsync(&m_captureStateCommand, false);
  }

  void OnSourceCaptureEnd()
  {
    m_sourceCaptured = false;
    if (m_captured)
      m_proxyInvoker->InvokeAsync(&m_captureStateCommand, false);
  }

  Core::CEventProvider m_valueChangedEvent;
  Core::CEventProvider m_captureBeginEvent;
  Core::CEventProvider m_captureEndEvent;
  System::IThreadInvoker* const m_proxyInvoker;
  System::IThreadInvoker* const m_sourceInvoker;
  System::CCriticalSection m_pendingLock;
  // Proxy thread only (and the connection, which the proxy thread waits
  // for); never null once connected.
  TFunction* m_current = nullptr;
  // A clone not adopted yet, or null; guarded by the pending lock.
  TFunction* m_pending = nullptr;
  // Written on the proxy thread, read on the source thread.
  std::atomic<bool> m_captured{false};
  // Written on the source thread, read on the proxy thread.
  std::atomic<bool> m_sourceCaptured{false};
  TConstObject* const m_source;
  Core::ICommand* m_valueListener = nullptr;
  Core::ICommand* m_captureBeginListener = nullptr;
  Core::ICommand* m_captureEndListener = nullptr;
  // Posted without ownership, so that a change of the source allocates no
  // command.
  CSelfCommand m_updateCommand;
  CSelfCommand m_captureStateCommand;
};

} // namespace Tessel::DataModel
