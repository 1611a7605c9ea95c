#pragma once

#include <atomic>

#include "datamodel/IConstObjectInfo.h"
#include "datamodel/TIConstCaptureObjectProxy.h"
#include "foundation/Core/CAutoLock.h"
#include "foundation/Core/CEventProvider.h"
#include "foundation/Core/ICommand.h"
#include "foundation/Core/TCommand.h"
#include "foundation/System/IThreadInvoker.h"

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
class TConstCaptureValueMTProxy : public virtual TIConstCaptureObjectProxy<TConstObject>
{
  using Self = TConstCaptureValueMTProxy;
  using CSelfCommand = Core::TCommand<Self>;

public:
  // Returns once the source thread has connected the proxy: the proxy then
  // shows the source's value and capture state, and nothing has fired.
  TConstCaptureValueMTProxy(TConstObject* source, System::IThreadInvoker* proxyInvoker,
                            System::IThreadInvoker* sourceInvoker)
    : m_proxyInvoker(proxyInvoker),
      m_sourceInvoker(sourceInvoker),
      m_source(source),
      m_updateCommand(this, &IProxyValueUpdate::UpdateValue),
      m_captureStateCommand(this, &Self::UpdateCaptureState)
  {
    m_sourceInvoker->InvokeAndWait(new CSelfCommand(this, &Self::ConnectToSource), true);
  }

  // Once the source thread has removed the proxy's listeners, it can no
  // longer post to the proxy.
  ~TConstCaptureValueMTProxy() override
  {
    m_sourceInvoker->InvokeAndWait(new CSelfCommand(this, &Self::DisconnectFromSource), true);
  }

  TConstCaptureValueMTProxy(const TConstCaptureValueMTProxy&) = delete;
  TConstCaptureValueMTProxy& operator=(const TConstCaptureValueMTProxy&) = delete;

  Core::IEventProvider& GetValueChangedEvent() override { return m_valueChangedEvent; }
  // Strings: never null, valid until the proxy's value next changes.
  TValue GetValue() const override { return m_current.GetValue(); }
  // The source's own info, read from the proxy thread as it is.
  IConstObjectInfo& GetObjectInfo() override { return m_source->GetInfo(); }
  TInfo& GetInfo() override { return m_source->GetInfo(); }
  Core::IEventProvider& GetCaptureBeginEvent() override { return m_captureBeginEvent; }
  Core::IEventProvider& GetCaptureEndEvent() override { return m_captureEndEvent; }
  bool IsCaptured() const override { return m_captured; }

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
      m_valueChangedEvent.Notify();
  }

protected:
  // Proxy thread: the proxy's capture state follows the source's.
  void UpdateCaptureState()
  {
    // As in UpdateValue: a transition of the source that raced with the
    // write of the proxy's flag may have posted nothing, so the source's
    // state is read again after each transition.
    for (bool sourceCaptured = m_sourceCaptured; sourceCaptured != m_captured; sourceCaptured = m_sourceCaptured)
    {
      m_captured = sourceCaptured;
      if (sourceCaptured)
        m_captureBeginEvent.Notify();
      else
        m_captureEndEvent.Notify();
    }
  }

  // Source thread.
  void ConnectToSource()
  {
    m_captureBeginListener = new CSelfCommand(this, &Self::OnSourceCaptureBegin);
    m_source->GetCaptureBeginEvent().AddListener(m_captureBeginListener);
    m_captureEndListener = new CSelfCommand(this, &Self::OnSourceCaptureEnd);
    m_source->GetCaptureEndEvent().AddListener(m_captureEndListener);
    m_valueListener = new CSelfCommand(this, &Self::OnSourceValueChanged);
    m_source->GetValueChangedEvent().AddListener(m_valueListener);

    // The constructor waits for this command: nobody else touches the
    // holders yet.
    m_current = m_source->GetValue();
    m_latest = m_current;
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

  // Source thread. Posts only, never waits for the proxy thread.
  void OnSourceValueChanged()
  {
    bool differs = false;
    {
      Core::CAutoLock latestLock(&m_latest);
      m_latest = m_source->GetValue();
      // The proxy thread writes the current value under its lock.
      Core::CAutoLock currentLock(&m_current);
      differs = m_current.Differs(m_latest);
    }
    if (differs)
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
  // Written on the proxy thread only (and by the connection, which the proxy
  // thread waits for); compared on the source thread under its lock.
  THolder m_current;
  // Written on the source thread, adopted on the proxy thread.
  THolder m_latest;
  // Written on the proxy thread, read on the source thread.
  std::atomic<bool> m_captured{false};
  // Written on the source thread, read on the proxy thread.
  std::atomic<bool> m_sourceCaptured{false};
  TConstObject* const m_source;
  Core::ICommand* m_valueListener = nullptr;
  Core::ICommand* m_captureBeginListener = nullptr;
  Core::ICommand* m_captureEndListener = nullptr;
  // Posted without ownership, so that a change of the source allocates
  // nothing.
  Core::TCommand<IProxyValueUpdate> m_updateCommand;
  CSelfCommand m_captureStateCommand;
};

} // namespace Tessel::DataModel
