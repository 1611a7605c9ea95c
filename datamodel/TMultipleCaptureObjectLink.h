#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "datamodel/CLinkPropagation.h"
#include "datamodel/IDisconnectAndPause.h"
#include "foundation/Core/CEventProvider.h"
#include "foundation/Core/IEnable.h"
#include "foundation/Core/TArgCommand.h"
#include "foundation/Core/TArgCommandWrapper.h"

namespace Tessel::DataModel {

// The link that feeds any number of targets (capture objects of type T) from
// a combination of any number of sources (read-only capture objects of type
// S, where T derives from S): derived links say how the sources combine, in
// Update. Neither sources nor targets are owned; the owner disconnects the
// link before any of them goes away.
//
// A link is created disabled and empty and writes nothing until enabled.
// Enabling it writes the first combination; while enabled and not paused,
// every value change of a source writes the combination again, and a gesture
// on any source is passed on to every target that is not that source: the
// end of any one source's gesture ends the targets' gestures, even while
// another source is still in one. Pausing makes source events no-ops;
// resuming disables and enables again, which brings the targets back in
// line.
//
// A target that is also a source notifies while the link writes it: the
// link is then updating and ignores it, and capture passes are guarded the
// same way, so a link never re-enters itself. Loops through other links
// settle after one pass: the link marks (CLinkPropagation) a source's change
// while it acts on it, Update marks each target while it writes it and
// skips every target that another link further up the call chain has
// marked.
//
// A modify-only link writes its targets only in answer to a change of a
// source's value: never when enabled, resumed, or given a source or a target.
//
// Gestures: the link begins a gesture only on a target that is free, and
// ends only the gestures it began; it ends them when it is disabled, when it
// is disconnected or destroyed, and at the end of a source's gesture, so a
// host's touch is always released.
//
// Single-threaded: the link runs on the thread that fires the sources'
// events, which must own the targets.
template <typename S, typename T>
class TMultipleCaptureObjectLink : public virtual Core::IEnable, public virtual IDisconnectAndPause
{
public:
  using Source = S;
  using Target = T;

  // A source in the order added; a source added twice has two entries.
  struct CItem
  {
    S* source;
  };

  TMultipleCaptureObjectLink() = default;
  TMultipleCaptureObjectLink(const TMultipleCaptureObjectLink&) = delete;
  TMultipleCaptureObjectLink& operator=(const TMultipleCaptureObjectLink&) = delete;
  // Disables the link, ends its gestures and leaves the sources' events.
  ~TMultipleCaptureObjectLink() override;

  bool IsEnabled() const override { return m_enabled; }
  Core::IEventProvider& GetEnabledChangedEvent() override { return m_enabledChangedEvent; }
  // Nothing when unchanged. Enabling joins a gesture in progress on any
  // source and writes the combination (unless paused or modify-only);
  // disabling ends the gestures the link began. Then the enabled-changed
  // event fires.
  void SetEnabled(bool enabled) override;
  // Nothing when unchanged. Pausing writes nothing; resuming an enabled link
  // disables and enables it (the enabled-changed event fires twice).
  void SetPaused(bool paused) override;
  bool IsPaused() const { return m_paused; }
  // Ends the gestures the link began, drops every target, leaves every
  // source's events and drops the sources. The enabled flag stays as it
  // was, with nothing to act on.
  void Disconnect() override;

  // Appends the source (null is ignored; a source added twice counts twice)
  // and, when enabled, not paused, not modify-only and given a target,
  // writes the combination to every target but the new source. The link
  // listens to each distinct source once, so a change of a source listed
  // many times is one update, and adding a source takes constant time
  // (amortised) apart from that write.
  void AddSource(S* source);
  // Appends the target (null is ignored) and, when enabled, not paused and
  // not modify-only, writes the combination. No gesture is begun on it.
  void AddTarget(T* target);

  // Only stored; set it right after construction.
  void SetModifyOnly(bool modifyOnly) { m_modifyOnly = modifyOnly; }
  bool IsModifyOnly() const { return m_modifyOnly; }

protected:
  // Writes the combination of the sources into the targets; changed is the
  // source whose change asked for it, null when the link was enabled,
  // resumed or reconfigured. Runs with the updating flag set.
  virtual void Update(S* changed) = 0;
  virtual void OnSourceAdded() {}
  virtual void OnSourcesCleared() {}

  // For the setters of derived links: Update(null) when enabled, paused or
  // not, unless an update is running.
  void Reconfigured();

  const std::vector<CItem>& GetSources() const { return m_sources; }
  int GetTargetCount() const { return static_cast<int>(m_targets.size()); }
  T* GetTarget(int index) const { return m_targets[static_cast<std::size_t>(index)].target; }

  // Whether writing the target now would feed back a change that another
  // link is still passing on; Update(changed) skips such targets.
  static bool IsFedBack(const T* target, const S* changed) { return CLinkPropagation::IsFedBack(target, changed); }

  // Whether the target is the object source (a target that is also a
  // source); false for a null source.
  static bool IsSame(const T* target, const S* source)
  {
    return source != nullptr && static_cast<const S*>(target) == source;
  }

private:
  struct CTarget
  {
    T* target;
    // The link began the gesture the target is in.
    bool captured;
  };
  using CCommand = Core::TArgCommand<TMultipleCaptureObjectLink, S*>;
  using CListener = Core::TArgCommandWrapper<CCommand>;
  // The three listeners the link gives a distinct source's events, in one
  // block (a map entry, which never moves).
  struct CListeners
  {
    CListeners(TMultipleCaptureObjectLink* link, S* source)
      : captureBegin(CCommand(link, &TMultipleCaptureObjectLink::OnSourceCaptureBegin), source),
        captureEnd(CCommand(link, &TMultipleCaptureObjectLink::OnSourceCaptureEnd), source),
        valueChanged(CCommand(link, &TMultipleCaptureObjectLink::OnSourceValueChanged), source)
    {
    }

    CListener captureBegin;
    CListener captureEnd;
    CListener valueChanged;
  };

  void OnSourceValueChanged(S* source);
  void OnSourceCaptureBegin(S* source);
  void OnSourceCaptureEnd(S* source);

  void RunUpdate(S* changed);
  bool IsAnySourceCaptured() const;
  // Begins a gesture on every free target but except (may be null).
  void BeginTargetCaptures(const S* except);
  // Ends the gestures the link began, on every target but except.
  void EndTargetCaptures(const S* except);
  // Disconnect without the hook, also for the destructor.
  void Detach();

  std::vector<CItem> m_sources;
  std::unordered_map<S*, CListeners> m_listeners;
  std::vector<CTarget> m_targets;
  bool m_enabled = false;
  bool m_paused = false;
  bool m_modifyOnly = false;
  bool m_updating = false;
  bool m_passingCaptureBegin = false;
  bool m_passingCaptureEnd = false;
  Core::CEventProvider m_enabledChangedEvent;
};

template <typename S, typename T>
TMultipleCaptureObjectLink<S, T>::~TMultipleCaptureObjectLink()
{
  TMultipleCaptureObjectLink::SetEnabled(false);
  Detach();
}

template <typename S, typename T>
void TMultipleCaptureObjectLink<S, T>::SetEnabled(bool enabled)
{
  if (enabled == m_enabled)
    return;
  m_enabled = enabled;
  if (!enabled)
    EndTargetCaptures(nullptr);
  else if (!m_paused)
  {
    if (!m_passingCaptureBegin && IsAnySourceCaptured())
      BeginTargetCaptures(nullptr);
    if (!m_updating && !m_modifyOnly)
      RunUpdate(nullptr);
  }
  m_enabledChangedEvent.Notify();
}

template <typename S, typename T>
void TMultipleCaptureObjectLink<S, T>::SetPaused(bool paused)
{
  if (paused == m_paused)
    return;
  m_paused = paused;
  if (!paused && m_enabled)
  {
    SetEnabled(false);
    SetEnabled(true);
  }
}

template <typename S, typename T>
void TMultipleCaptureObjectLink<S, T>::Disconnect()
{
  Detach();
  OnSourcesCleared();
}

template <typename S, typename T>
void TMultipleCaptureObjectLink<S, T>::AddSource(S* source)
{
  if (source == nullptr)
    return;
  const auto [entry, added] = m_listeners.try_emplace(source, this, source);
  if (added)
  {
    CListeners& listeners = entry->second;
    source->GetCaptureBeginEvent().AddListener(listeners.captureBegin);
    source->GetCaptureEndEvent().AddListener(listeners.captureEnd);
    source->GetValueChangedEvent().AddListener(listeners.valueChanged);
  }
  m_sources.push_back(CItem{source});
  OnSourceAdded();
  // Without a target there is nothing to write: a link given its sources
  // first combines them once, when its first target comes.
  if (m_enabled && !m_paused && !m_updating && !m_modifyOnly && !m_targets.empty())
    RunUpdate(source);
}

template <typename S, typename T>
void TMultipleCaptureObjectLink<S, T>::AddTarget(T* target)
{
  if (target == nullptr)
    return;
  m_targets.push_back(CTarget{target, false});
  if (m_enabled && !m_paused && !m_updating && !m_modifyOnly)
    RunUpdate(nullptr);
}

template <typename S, typename T>
void TMultipleCaptureObjectLink<S, T>::Reconfigured()
{
  if (m_enabled && !m_updating)
    RunUpdate(nullptr);
}

template <typename S, typename T>
void TMultipleCaptureObjectLink<S, T>::OnSourceValueChanged(S* source)
{
  if (m_enabled && !m_paused && !m_updating)
  {
    const CLinkPropagation propagation(source);
    RunUpdate(source);
  }
}

template <typename S, typename T>
void TMultipleCaptureObjectLink<S, T>::OnSourceCaptureBegin(S* source)
{
  if (m_enabled && !m_paused && !m_passingCaptureBegin)
    BeginTargetCaptures(source);
}

template <typename S, typename T>
void TMultipleCaptureObjectLink<S, T>::OnSourceCaptureEnd(S* source)
{
  if (m_enabled && !m_paused && !m_passingCaptureEnd)
    EndTargetCaptures(source);
}

template <typename S, typename T>
void TMultipleCaptureObjectLink<S, T>::RunUpdate(S* changed)
{
  m_updating = true;
  Update(changed);
  m_updating = false;
}

template <typename S, typename T>
bool TMultipleCaptureObjectLink<S, T>::IsAnySourceCaptured() const
{
  for (const auto& entry : m_listeners)
    if (entry.first->IsCaptured())
      return true;
  return false;
}

// Both passes walk by index and read the entry anew after each call out: a
// target's listeners may add targets meanwhile.
template <typename S, typename T>
void TMultipleCaptureObjectLink<S, T>::BeginTargetCaptures(const S* except)
{
  const bool passing = m_passingCaptureBegin;
  m_passingCaptureBegin = true;
  for (std::size_t i = 0; i < m_targets.size(); ++i)
  {
    T* target = m_targets[i].target;
    if (IsSame(target, except) || target->IsCaptured())
      continue;
    m_targets[i].captured = true;
    target->BeginCapture();
  }
  m_passingCaptureBegin = passing;
}

template <typename S, typename T>
void TMultipleCaptureObjectLink<S, T>::EndTargetCaptures(const S* except)
{
  const bool passing = m_passingCaptureEnd;
  m_passingCaptureEnd = true;
  for (std::size_t i = 0; i < m_targets.size(); ++i)
  {
    T* target = m_targets[i].target;
    if (!m_targets[i].captured || IsSame(target, except))
      continue;
    m_targets[i].captured = false;
    target->EndCapture();
  }
  m_passingCaptureEnd = passing;
}

template <typename S, typename T>
void TMultipleCaptureObjectLink<S, T>::Detach()
{
  EndTargetCaptures(nullptr);
  m_targets.clear();
  for (auto& [source, listeners] : m_listeners)
  {
    source->GetCaptureBeginEvent().RemoveListener(&listeners.captureBegin);
    source->GetCaptureEndEvent().RemoveListener(&listeners.captureEnd);
    source->GetValueChangedEvent().RemoveListener(&listeners.valueChanged);
  }
  m_listeners.clear();
  m_sources.clear();
}

} // namespace Tessel::DataModel
