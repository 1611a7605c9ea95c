#pragma once

#include "datamodel/IDisconnectAndPause.h"
#include "datamodel/IReverse.h"
#include "datamodel/Objects/IConstParamInfo.h"
#include "datamodel/TICaptureObject.h"
#include "foundation/Core/CEventProvider.h"
#include "foundation/Core/IEnable.h"
#include "foundation/Core/TCommand.h"
#include "math/IFunction.h"

namespace Tessel::DataModel::Objects {

// Ties two float parameters to each other: a change of either end moves the
// other, and a gesture on either end is a gesture on the other. The mapping
// is the parameter link's (plain, normalised, reversed, difference) with the
// response curve of a kind: its curve from the first end to the second, its
// inverse on the way back, so that the way back undoes the way forth.
//
// The change that a propagation causes on the other end is not propagated
// back (a depth count drops it), except in constrained mode outside
// difference mode: there, when an end clamps the value it is given, the
// accepted value is pushed back so that both ends agree.
//
// Neither end is owned; the listeners exist exactly while the connection is
// enabled with both ends set. Pausing stops value propagation but not
// gestures; resuming re-enables, the first end leading. Single-threaded.
class CCaptureParamConnection : public virtual Core::IEnable, public virtual IReverse, public virtual IDisconnectAndPause
{
public:
  using Param = TICaptureObject<float, IConstParamInfo>;

  // Note the order: the second end, then the first. Disabled, linear.
  explicit CCaptureParamConnection(Param* second = nullptr, Param* first = nullptr);
  CCaptureParamConnection(const CCaptureParamConnection&) = delete;
  CCaptureParamConnection& operator=(const CCaptureParamConnection&) = delete;
  ~CCaptureParamConnection() override;

  // Replace an end (may be null) with the connection held disabled meanwhile.
  void SetParam1(Param* param);
  void SetParam2(Param* param);
  Param* GetParam1() const { return m_first; }
  Param* GetParam2() const { return m_second; }

  bool IsEnabled() const override { return m_enabled; }
  Core::IEventProvider& GetEnabledChangedEvent() override { return m_enabledChangedEvent; }
  // Enabling with both ends passes on a gesture in progress and moves the
  // second end to the first; disabling ends the gestures it began.
  void SetEnabled(bool enabled) override;
  // Resuming an enabled connection disables and enables it again (two
  // enabled-changed notifications).
  void SetPaused(bool paused) override;
  bool IsPaused() const { return m_paused; }
  // Clears both ends.
  void Disconnect() override;

  // The mode setters act only on a change and, while enabled, move the
  // second end to the first (leaving difference mode does; entering it does
  // not).
  void SetDiffMode(bool diffMode);
  bool IsDiffMode() const { return m_diffMode; }
  void SetNormalized(bool normalized);
  bool IsNormalized() const { return m_normalized; }
  void SetReverse(bool reverse) override;
  bool IsReverse() const override { return m_reverse; }
  Core::IEventProvider& GetReverseChangedEvent() override { return m_reverseChangedEvent; }
  // Kinds outside the known ones give the identity both ways.
  void SetResponseCurve(int kind);
  // Only stored: applies to the next propagation.
  void SetConstrained(bool constrained) { m_constrained = constrained; }
  bool IsConstrained() const { return m_constrained; }

private:
  void OnFirstCaptureBegin();
  void UpdateSecond();
  void OnFirstCaptureEnd();
  void OnSecondCaptureBegin();
  void UpdateFirst();
  void OnSecondCaptureEnd();

  void AddListeners(Param& param, Core::ICommand& valueChanged, Core::ICommand& captureBegin,
                    Core::ICommand& captureEnd);
  void RemoveListeners();
  // Moves "to" after "from"; forward is the way from the first end to the
  // second.
  void Propagate(Param& from, Param& to, float last, bool forward);
  float Map(Param& from, Param& to, float x, bool forward) const;

  Param* m_first = nullptr;
  Param* m_second = nullptr;
  Core::TCommand<CCaptureParamConnection> m_firstValueCommand;
  Core::TCommand<CCaptureParamConnection> m_firstCaptureBeginCommand;
  Core::TCommand<CCaptureParamConnection> m_firstCaptureEndCommand;
  Core::TCommand<CCaptureParamConnection> m_secondValueCommand;
  Core::TCommand<CCaptureParamConnection> m_secondCaptureBeginCommand;
  Core::TCommand<CCaptureParamConnection> m_secondCaptureEndCommand;
  // The ends the six commands listen to, null while they listen to nothing.
  Param* m_listenedFirst = nullptr;
  Param* m_listenedSecond = nullptr;
  bool m_enabled = false;
  const Math::IFunction* m_responseFunction;
  const Math::IFunction* m_inverseResponseFunction;
  bool m_reverse = false;
  Core::CEventProvider m_reverseChangedEvent;
  bool m_normalized = false;
  bool m_constrained = false;
  int m_depth = 0;
  bool m_diffMode = false;
  float m_lastFirst = 0.0f;
  float m_lastSecond = 0.0f;
  Core::CEventProvider m_enabledChangedEvent;
  bool m_paused = false;
  bool m_secondCaptured = false;
  bool m_firstCaptured = false;
};

} // namespace Tessel::DataModel::Objects
