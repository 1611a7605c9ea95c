#pragma once

#include <atomic>

#include "datamodel/IConstObjectInfo.h"
#include "datamodel/TIConstCaptureObjectProxy.h"
#include "foundation/Core/CEventProvider.h"
#include "foundation/Core/ICapture.h"
#include "foundation/Core/ICommand.h"
#include "foundation/Core/TCommand.h"
#include "foundation/System/IThreadInvoker.h"

namespace Tessel::DataModel {

// What the proxies that show a capture object of another thread share,
// whatever the form of the value they keep: the proxy's events, the capture
// state that follows the source's, and the listeners on the source. The
// source thread only ever posts to the proxy thread and never waits for it;
// the proxy thread waits for the source thread.
//
// A proxy connects from its constructor, on the source thread: it calls
// ListenToSource, takes the source's value, then AdoptSourceCaptureState.
// Its destructor calls Disconnect before its own members go, since the
// source thread may use them until then.
template <typename TConstObject, typename TInfo>
class TConstCaptureMTProxyBase : public virtual TIConstCaptureObjectProxy<TConstObject>
{
  using Self = TConstCaptureMTProxyBase;
  using CSelfCommand = Core::TCommand<Self>;

public:
  TConstCaptureMTProxyBase(const TConstCaptureMTProxyBase&) = delete;
  TConstCaptureMTProxyBase& operator=(const TConstCaptureMTProxyBase&) = delete;

  Core::IEventProvider& GetValueChangedEvent() override { return m_valueChangedEvent; }
  // The source's own info, read from the proxy thread as it is.
  IConstObjectInfo& GetObjectInfo() override { return m_source->GetInfo(); }
  TInfo& GetInfo() override { return m_source->GetInfo(); }
  Core::IEventProvider& GetCaptureBeginEvent() override { return m_captureBeginEvent; }
  Core::IEventProvider& GetCaptureEndEvent() override { return m_captureEndEvent; }
  bool IsCaptured() const override { return m_captured; }

protected:
  TConstCaptureMTProxyBase(TConstObject* source, System::IThreadInvoker* proxyInvoker,
                           System::IThreadInvoker* sourceInvoker)
    : m_proxyInvoker(proxyInvoker),
      m_sourceInvoker(sourceInvoker),
      m_source(source),
      m_captureStateCommand(this, &Self::UpdateCaptureState)
  {
  }

  ~TConstCaptureMTProxyBase() override = default;

  // Source thread: adds the capture listeners, then the proxy's own value
  // listener (owned by the source's event from now on).
  void ListenToSource(Core::ICommand* valueListener)
  {
    m_captureBeginListener = new CSelfCommand(this, &Self::OnSourceCaptureBegin);
    m_source->GetCaptureBeginEvent().AddListener(m_captureBeginListener);
    m_captureEndListener = new CSelfCommand(this, &Self::OnSourceCaptureEnd);
    m_source->GetCaptureEndEvent().AddListener(m_captureEndListener);
    m_valueListener = valueListener;
    m_source->GetValueChangedEvent().AddListener(m_valueListener);
  }

  // Source thread, while the constructor waits: the proxy starts in the
  // source's capture state.
  void AdoptSourceCaptureState()
  {
    const bool captured = m_source->IsCaptured();
    m_captured = captured;
    m_sourceCaptured = captured;
  }

  // Proxy thread. Once the source thread has removed the proxy's listeners,
  // it can no longer post to the proxy.
  void Disconnect() { m_sourceInvoker->InvokeAndWait(new CSelfCommand(this, &Self::DisconnectFromSource), true); }

  // Proxy thread, for the read/write forms: the source's BeginCapture runs
  // on every call; the proxy's event fires only when the proxy was not
  // captured.
  void BeginCaptureOf(Core::ICapture* source)
  {
    const bool was = m_captured.exchange(true);
    m_sourceInvoker->InvokeAndWait(new Core::TCommand<Core::ICapture>(source, &Core::ICapture::BeginCapture), true);
    if (!was)
      m_captureBeginEvent.Notify();
  }

  void EndCaptureOf(Core::ICapture* source)
  {
    const bool was = m_captured.exchange(false);
    m_sourceInvoker->InvokeAndWait(new Core::TCommand<Core::ICapture>(source, &Core::ICapture::EndCapture), true);
    if (was)
      m_captureEndEvent.Notify();
  }

  Core::CEventProvider m_valueChangedEvent;
  Core::CEventProvider m_captureBeginEvent;
  Core::CEventProvider m_captureEndEvent;
  System::IThreadInvoker* const m_proxyInvoker;
  System::IThreadInvoker* const m_sourceInvoker;
  TConstObject* const m_source;
  // Written on the proxy thread, read on the source thread.
  std::atomic<bool> m_captured{false};

private:
  // Proxy thread: the proxy's capture state follows the source's. A
  // transition of the source that raced with the write of the proxy's flag
  // may have posted nothing, so the source's state is read again after each
  // transition.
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

  // Source thread.
  void DisconnectFromSource()
  {
    m_source->GetCaptureBeginEvent().RemoveListener(m_captureBeginListener, true);
    m_source->GetCaptureEndEvent().RemoveListener(m_captureEndListener, true);
    m_source->GetValueChangedEvent().RemoveListener(m_valueListener, true);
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

  // Written on the source thread, read on the proxy thread.
  std::atomic<bool> m_sourceCaptured{false};
  Core::ICommand* m_valueListener = nullptr;
  Core::ICommand* m_captureBeginListener = nullptr;
  Core::ICommand* m_captureEndListener = nullptr;
  // Posted without ownership, so that a transition of the source allocates
  // nothing.
  CSelfCommand m_captureStateCommand;
};

} // namespace Tessel::DataModel
