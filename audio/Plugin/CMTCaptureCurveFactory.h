#pragma once

#include <atomic>

#include "audio/Plugin/CFunctionContainer.h"
#include "datamodel/Objects/ICaptureCurveFactory.h"
#include "foundation/Core/ILock.h"
#include "foundation/System/CMTEventProvider.h"

namespace Tessel::Audio::Plugin {

// The hand-over point of one output curve between the audio thread and the
// GUI: it holds the latest copy of the curve, and whoever wants the curve
// takes a copy of its own with CreateCurve. Only copies cross threads, and
// every copy in or out is made under the shared lock (the plug-in's curve
// lock, set by the collection) taken through the factory's own Lock and
// Unlock; the events are thread-safe providers.
//
// A new state of a curve that is an IAssignableFunction is copied into the
// held copy in place, so the audio thread's hand-over allocates and frees
// nothing; any other curve is cloned. Readers cannot tell the two apart:
// they only ever see clones of the held copy.
//
// Lock order where both are held: the curve lock first, then an event
// provider's own lock.
class CMTCaptureCurveFactory : public virtual DataModel::Objects::ICaptureCurveFactory,
                               public virtual Core::ILock
{
public:
  // No curve, no lock, no info, not captured.
  CMTCaptureCurveFactory();
  CMTCaptureCurveFactory(const CMTCaptureCurveFactory&) = delete;
  // Takes the other's info, lock and a clone of its curve; the events, their
  // listeners and the capture state stay. Used when the collection's array
  // moves, before anyone listens: nothing is locked.
  CMTCaptureCurveFactory& operator=(const CMTCaptureCurveFactory& other);
  // Destroys the events, then the held curve.
  ~CMTCaptureCurveFactory() override;

  // The curve's info, owned by the filter and set by the collection. A
  // factory never given one answers an unnamed curve info.
  DataModel::IConstObjectInfo& GetObjectInfo() override;
  DataModel::Objects::IConstCurveInfo& GetInfo() override;
  void SetCurveInfo(DataModel::Objects::IConstCurveInfo* info) { m_info = info; }

  // A clone of the held curve, owned by the caller, made under the lock;
  // null while the factory has never received a curve.
  Math::IFunction* CreateCurve() const override;
  // Fired after a new copy has been stored, on the storing thread.
  Core::IEventProvider& GetCurveChangedEvent() override { return m_curveChangedEvent; }

  // The shared lock (not owned; null: the factory does not synchronise).
  void SetLock(Core::ILock* lock) { m_lock = lock; }
  int Lock() override;
  int Unlock() override;

  // Stores a copy of the curve under the lock, then fires the curve-changed
  // event outside it.
  void SetCurve(const Math::IFunction& curve) override;
  // Stores a copy of the curve, neither locking nor firing: for a caller
  // that holds the lock and then fires NotifyCurveChanged itself.
  void ReplaceCurve(const Math::IFunction& curve);
  void NotifyCurveChanged();

  // Fire only on a real change of the capture state.
  void BeginCapture() override;
  void EndCapture() override;
  bool IsCaptured() const override { return m_captured.load(); }
  Core::IEventProvider& GetCaptureBeginEvent() override { return m_captureBeginEvent; }
  Core::IEventProvider& GetCaptureEndEvent() override { return m_captureEndEvent; }

private:
  // Copies the curve into the held copy in place when they allow it; the
  // held copy is then unchanged in identity and nothing is allocated.
  bool AssignInPlace(const Math::IFunction& curve);

  CFunctionContainer m_curve;
  Core::ILock* m_lock = nullptr;
  DataModel::Objects::IConstCurveInfo* m_info = nullptr;
  System::CMTEventProvider m_curveChangedEvent;
  System::CMTEventProvider m_captureBeginEvent;
  System::CMTEventProvider m_captureEndEvent;
  // Begun and ended from any thread.
  std::atomic<bool> m_captured{false};
};

} // namespace Tessel::Audio::Plugin
