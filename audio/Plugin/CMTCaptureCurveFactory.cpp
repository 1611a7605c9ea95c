#include "audio/Plugin/CMTCaptureCurveFactory.h"

#include <memory>

#include "audio/DSP/IAssignableFunction.h"
#include "datamodel/Objects/CCurveInfo.h"
#include "foundation/Core/CAutoLock.h"
#include "math/IFunction.h"

namespace Tessel::Audio::Plugin {

namespace {

// What a factory that was never given an info answers. Only a factory the
// collection has not yet set up has none.
DataModel::Objects::IConstCurveInfo& NoCurveInfo()
{
  static DataModel::Objects::CCurveInfo s_info("", "");
  return s_info;
}

} // namespace

CMTCaptureCurveFactory::CMTCaptureCurveFactory() = default;

CMTCaptureCurveFactory::~CMTCaptureCurveFactory() = default;

CMTCaptureCurveFactory& CMTCaptureCurveFactory::operator=(const CMTCaptureCurveFactory& other)
{
  if (this != &other)
  {
    m_info = other.m_info;
    m_lock = other.m_lock;
    const Math::IFunction* curve = other.m_curve.GetFunction();
    m_curve.Set(curve != nullptr ? curve->Clone() : nullptr);
  }
  return *this;
}

DataModel::IConstObjectInfo& CMTCaptureCurveFactory::GetObjectInfo() { return GetInfo(); }

DataModel::Objects::IConstCurveInfo& CMTCaptureCurveFactory::GetInfo()
{
  return m_info != nullptr ? *m_info : NoCurveInfo();
}

Math::IFunction* CMTCaptureCurveFactory::CreateCurve() const
{
  // Locking leaves the factory as it is.
  const Core::CAutoLock scope(const_cast<CMTCaptureCurveFactory*>(this));
  const Math::IFunction* curve = m_curve.GetFunction();
  return curve != nullptr ? curve->Clone() : nullptr;
}

int CMTCaptureCurveFactory::Lock() { return m_lock != nullptr ? m_lock->Lock() : 0; }

int CMTCaptureCurveFactory::Unlock() { return m_lock != nullptr ? m_lock->Unlock() : 0; }

bool CMTCaptureCurveFactory::AssignInPlace(const Math::IFunction& curve)
{
  // The held copy is ours alone (readers get clones of it), so overwriting
  // it under the lock is as good as replacing it.
  auto* held = dynamic_cast<DSP::IAssignableFunction*>(m_curve.GetFunction());
  return held != nullptr && held->AssignFrom(curve);
}

void CMTCaptureCurveFactory::SetCurve(const Math::IFunction& curve)
{
  std::unique_ptr<Math::IFunction> previous;
  {
    const Core::CAutoLock scope(this);
    if (!AssignInPlace(curve))
      previous.reset(m_curve.Exchange(curve.Clone()));
  }
  // The old copy is freed and the listeners run outside the lock.
  previous.reset();
  m_curveChangedEvent.Notify();
}

void CMTCaptureCurveFactory::ReplaceCurve(const Math::IFunction& curve)
{
  if (!AssignInPlace(curve))
    m_curve.Set(curve.Clone());
}

void CMTCaptureCurveFactory::NotifyCurveChanged() { m_curveChangedEvent.Notify(); }

void CMTCaptureCurveFactory::BeginCapture()
{
  if (!m_captured.exchange(true))
    m_captureBeginEvent.Notify();
}

void CMTCaptureCurveFactory::EndCapture()
{
  if (m_captured.exchange(false))
    m_captureEndEvent.Notify();
}

} // namespace Tessel::Audio::Plugin
