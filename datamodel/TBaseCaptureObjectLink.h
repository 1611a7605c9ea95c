#pragma once

#include "datamodel/CLinkPropagation.h"
#include "datamodel/IDisconnectAndPause.h"
#include "foundation/Core/CEventProvider.h"
#include "foundation/Core/IEnable.h"
#include "foundation/Core/TCommand.h"

namespace Tessel::DataModel {

// The one-way link from a source capture object S (read-only, a
// TIConstCaptureObject instance) to a target capture object T (writable, a
// TICaptureObject instance): it listens to the source, passes the source's
// gestures (captures) on to the target and leaves the value transfer, Update,
// to derived classes. Neither end is owned; the owner disconnects the link
// before either end goes away.
//
// A link is created disabled and writes nothing until SetEnabled(true).
// Enabling it connects: a gesture in progress on the source is begun on the
// target, OnEnable runs, and the source's value is transferred (unless
// modify-only). While enabled and not paused, every value change of the
// source is transferred and every gesture passed on. Pausing makes source
// events no-ops; resuming disconnects and connects again, which brings the
// target back in line. Loops between links settle after one pass: the link
// marks (CLinkPropagation) the change of its source while it acts on it and
// its target while it writes it, and never writes a target that another
// link further up the call chain has marked.
//
// A gesture the link began on its target is ended on that same target when
// the link disconnects, when the source's gesture ends, and when the target
// is replaced or cleared (so a host's touch is always released); the link
// never ends a gesture it did not begin.
//
// Hooks for derived links (all run on the link's thread, synchronously):
// - Update: transfer the source's value to the target. Reached through
//   OnSourceValueChanged, so only while enabled and not paused; derived
//   setters may call it directly. Either end may be null.
// - OnEnable / OnDisable: after the link connected (before the first
//   transfer) / after it disconnected.
// - OnSourceSet / OnTargetSet: after the end was stored; OnSourceSet runs
//   while the link is held disabled, OnTargetSet before the transfer that
//   SetTarget makes.
// - OnSourceCaptureBegin / OnSourceValueChanged / OnSourceCaptureEnd: the
//   listeners of the source's events; override to change how gestures or
//   values pass, calling the base version or BeginTargetCapture /
//   EndTargetCapture.
// - ReleaseTargetCapture: how a disconnecting link lets go of the gesture it
//   holds on its target (the plain link ends it at once).
// Hooks are not run from the constructor or the destructor: a derived class
// is not alive then.
//
// Single-threaded: the link runs on the thread that fires the source's events,
// which must own the target.
template <typename S, typename T>
class TBaseCaptureObjectLink : public virtual Core::IEnable, public virtual IDisconnectAndPause
{
public:
  using Source = S;
  using Target = T;

  // Listens to the source; disabled, not paused, not modify-only.
  TBaseCaptureObjectLink(S* source, T* target);
  TBaseCaptureObjectLink(const TBaseCaptureObjectLink&) = delete;
  TBaseCaptureObjectLink& operator=(const TBaseCaptureObjectLink&) = delete;
  // Leaves the source's events and ends the gesture held on the target.
  ~TBaseCaptureObjectLink() override;

  bool IsEnabled() const override { return m_enabled; }
  Core::IEventProvider& GetEnabledChangedEvent() override { return m_enabledChangedEvent; }
  // Connects or disconnects, then fires the enabled-changed event; nothing
  // when unchanged.
  void SetEnabled(bool enabled) override;
  // Nothing when unchanged. Pausing writes nothing; resuming an enabled link
  // reconnects it.
  void SetPaused(bool paused) override;
  bool IsPaused() const { return m_paused; }
  // Clears the target, then the source. The enabled flag stays as it was,
  // with nothing to act on.
  void Disconnect() override;

  // Moves the three listeners from the old source to the new one (may be
  // null), holding the link disabled meanwhile: the enabled-changed event
  // fires twice for an enabled link.
  void SetSource(S* source);
  S* GetSource() const { return m_source; }
  // Stores the target (may be null) and, unless modify-only, transfers the
  // source's value to it when the link is enabled and not paused. A gesture
  // the link holds on the old target is ended there first.
  void SetTarget(T* target);
  T* GetTarget() const { return m_target; }

  // A modify-only link writes its target only in answer to a change of the
  // source's value: never when enabled, resumed, given a target or
  // reconfigured. Only stored; set it right after construction.
  void SetModifyOnly(bool modifyOnly) { m_modifyOnly = modifyOnly; }
  bool IsModifyOnly() const { return m_modifyOnly; }
  // Whether the link holds a gesture it began on its target.
  bool IsTargetCaptured() const { return m_targetCaptured; }

protected:
  virtual void Update() = 0;
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnSourceSet() {}
  virtual void OnTargetSet() {}
  // Begins the gesture on the target when enabled, not paused and a target
  // is set.
  virtual void OnSourceCaptureBegin();
  // Update when enabled and not paused, unless writing the target would feed
  // back a change that is still propagating.
  virtual void OnSourceValueChanged();
  // Ends the gesture held on the target when enabled, not paused and a
  // target is set.
  virtual void OnSourceCaptureEnd();
  virtual void ReleaseTargetCapture() { EndTargetCapture(); }

  // Marks the target as captured by the link, then begins its capture;
  // nothing when the target is already captured.
  void BeginTargetCapture();
  // Ends the gesture the link holds on its current target, if any.
  void EndTargetCapture();

private:
  // The listener of the source's value: marks the change while it is acted on.
  void OnSourceValueEvent()
  {
    const CLinkPropagation propagation(m_source);
    const bool acting = m_acting;
    m_acting = true;
    OnSourceValueChanged();
    m_acting = acting;
  }
  void SetConnected(bool connected);
  void AddSourceListeners();
  void RemoveSourceListeners();

  S* m_source = nullptr;
  T* m_target = nullptr;
  bool m_modifyOnly = false;
  bool m_targetCaptured = false;
  // The link is acting on a change of its source, which it has marked.
  bool m_acting = false;
  Core::TCommand<TBaseCaptureObjectLink> m_valueChangedCommand;
  Core::TCommand<TBaseCaptureObjectLink> m_captureBeginCommand;
  Core::TCommand<TBaseCaptureObjectLink> m_captureEndCommand;
  bool m_enabled = false;
  bool m_paused = false;
  Core::CEventProvider m_enabledChangedEvent;
};

template <typename S, typename T>
TBaseCaptureObjectLink<S, T>::TBaseCaptureObjectLink(S* source, T* target)
  : m_valueChangedCommand(this, &TBaseCaptureObjectLink::OnSourceValueEvent),
    m_captureBeginCommand(this, &TBaseCaptureObjectLink::OnSourceCaptureBegin),
    m_captureEndCommand(this, &TBaseCaptureObjectLink::OnSourceCaptureEnd)
{
  m_source = source;
  AddSourceListeners();
  m_target = target;
}

template <typename S, typename T>
TBaseCaptureObjectLink<S, T>::~TBaseCaptureObjectLink()
{
  SetSource(nullptr);
  TBaseCaptureObjectLink::Disconnect();
}

template <typename S, typename T>
void TBaseCaptureObjectLink<S, T>::SetEnabled(bool enabled)
{
  if (enabled == m_enabled)
    return;
  SetConnected(enabled);
  m_enabledChangedEvent.Notify();
}

template <typename S, typename T>
void TBaseCaptureObjectLink<S, T>::SetPaused(bool paused)
{
  if (paused == m_paused)
    return;
  m_paused = paused;
  if (!paused && m_enabled)
  {
    SetConnected(false);
    SetConnected(true);
  }
}

template <typename S, typename T>
void TBaseCaptureObjectLink<S, T>::Disconnect()
{
  SetTarget(nullptr);
  SetSource(nullptr);
}

template <typename S, typename T>
void TBaseCaptureObjectLink<S, T>::SetSource(S* source)
{
  const bool enabled = m_enabled;
  SetEnabled(false);
  RemoveSourceListeners();
  m_source = source;
  AddSourceListeners();
  OnSourceSet();
  SetEnabled(enabled);
}

template <typename S, typename T>
void TBaseCaptureObjectLink<S, T>::SetTarget(T* target)
{
  if (target != m_target)
    EndTargetCapture();
  m_target = target;
  OnTargetSet();
  if (!m_modifyOnly && m_target != nullptr)
    OnSourceValueChanged();
}

template <typename S, typename T>
void TBaseCaptureObjectLink<S, T>::OnSourceCaptureBegin()
{
  if (!m_paused && m_enabled && m_target != nullptr)
    BeginTargetCapture();
}

template <typename S, typename T>
void TBaseCaptureObjectLink<S, T>::OnSourceValueChanged()
{
  if (m_paused || !m_enabled || CLinkPropagation::IsFedBack(m_target, m_acting ? m_source : nullptr))
    return;
  const CLinkPropagation writing(m_target);
  Update();
}

template <typename S, typename T>
void TBaseCaptureObjectLink<S, T>::OnSourceCaptureEnd()
{
  if (!m_paused && m_enabled && m_target != nullptr)
    EndTargetCapture();
}

template <typename S, typename T>
void TBaseCaptureObjectLink<S, T>::BeginTargetCapture()
{
  // A target already in someone else's gesture is left to them.
  if (m_target == nullptr || m_target->IsCaptured())
    return;
  m_targetCaptured = true;
  m_target->BeginCapture();
}

template <typename S, typename T>
void TBaseCaptureObjectLink<S, T>::EndTargetCapture()
{
  if (!m_targetCaptured)
    return;
  m_targetCaptured = false;
  if (m_target != nullptr)
    m_target->EndCapture();
}

template <typename S, typename T>
void TBaseCaptureObjectLink<S, T>::SetConnected(bool connected)
{
  if (m_source == nullptr)
  {
    m_enabled = connected;
    return;
  }
  if (!connected)
  {
    if (m_targetCaptured)
      ReleaseTargetCapture();
    m_enabled = false;
    OnDisable();
    return;
  }
  if (m_enabled)
    return;
  m_enabled = true;
  if (m_source->IsCaptured())
    OnSourceCaptureBegin();
  OnEnable();
  if (!m_modifyOnly)
    OnSourceValueChanged();
}

template <typename S, typename T>
void TBaseCaptureObjectLink<S, T>::AddSourceListeners()
{
  if (m_source == nullptr)
    return;
  m_source->GetValueChangedEvent().AddListener(m_valueChangedCommand);
  m_source->GetCaptureBeginEvent().AddListener(m_captureBeginCommand);
  m_source->GetCaptureEndEvent().AddListener(m_captureEndCommand);
}

template <typename S, typename T>
void TBaseCaptureObjectLink<S, T>::RemoveSourceListeners()
{
  if (m_source == nullptr)
    return;
  m_source->GetValueChangedEvent().RemoveListener(&m_valueChangedCommand);
  m_source->GetCaptureBeginEvent().RemoveListener(&m_captureBeginCommand);
  m_source->GetCaptureEndEvent().RemoveListener(&m_captureEndCommand);
}

} // namespace Tessel::DataModel
