#pragma once

// Fixtures of the curve capture factory tests: a filter that publishes output
// curves, and a lock that tells whether it is held.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "audio/DSP/CBaseCoreDSPFilter.h"
#include "audio/DSP/IAssignableFunction.h"
#include "audio/DSP/CProcessInfo.h"
#include "datamodel/Objects/CParamInfo.h"
#include "datamodel/Objects/CProductInfo.h"
#include "foundation/Containers/TIConstValueVector.h"
#include "foundation/Core/CDirty.h"
#include "foundation/Core/ICommand.h"
#include "foundation/Core/IEventProvider.h"
#include "foundation/Core/ILock.h"
#include "foundation/CoreUtilities/TDynamicCollection.h"
#include "math/CConstantFunction.h"

namespace Tessel::Audio::Plugin::Testing {

// A flat curve whose copies take over the value of another such curve in
// place, as a filter's real-time output curves do.
class CAssignableFlatCurve : public Math::CConstantFunction, public virtual DSP::IAssignableFunction
{
public:
  explicit CAssignableFlatCurve(float value = 0.0f) : Math::CConstantFunction(value) {}
  CAssignableFlatCurve* Clone() const override { return new CAssignableFlatCurve(GetValue()); }
  bool AssignFrom(const Math::IFunction& source) override
  {
    const auto* same = dynamic_cast<const CAssignableFlatCurve*>(&source);
    if (same == nullptr)
      return false;
    SetValue(same->GetValue());
    return true;
  }
};

// A gain filter with one input parameter, "Gain", and curveCount output
// curves: curve i is the flat response (i + 1) x gain. Update brings the
// curves up to the last parameters and marks the dirty flag of each curve
// whose value changed. With assignable curves, the factories copy them in
// place.
class CCurvesFilter : public DSP::CBaseCoreDSPFilter
{
public:
  using DirtyCollection = CoreUtilities::TDynamicCollection<Core::CDirty, Core::IDirty>;

  explicit CCurvesFilter(int curveCount, bool assignable = false)
  {
    auto& inputs = m_inputParamInfos.GetVector();
    inputs.SetSize(1, false);
    inputs[0] = DataModel::Objects::CParamInfo(2, 0.f, 4.f, 1.f, "Gain");

    m_curveInfos.GetVector().SetSize(curveCount, false);
    m_dirty.GetVector().SetSize(curveCount, false);
    for (int i = 0; i < curveCount; ++i)
    {
      m_curveInfos.GetVector()[i].SetName(("Curve " + std::to_string(i)).c_str());
      if (assignable)
        m_curves.values.push_back(std::make_unique<CAssignableFlatCurve>(CurveValue(i)));
      else
        m_curves.values.push_back(std::make_unique<Math::CConstantFunction>(CurveValue(i)));
    }
  }

  CCurvesFilter(const CCurvesFilter&) = delete;

  IFilter* Clone() const override { return nullptr; }
  const DataModel::Objects::CProductInfo& GetProductInfo() const override
  {
    static const DataModel::Objects::CProductInfo s_info("Curves", "1.0", "", "");
    return s_info;
  }
  const DSP::IProcessInfo& GetProcessInfo() const override
  {
    static const DSP::CProcessInfo s_info(1, 1);
    return s_info;
  }

  void SetParams(const Values& values) override { m_gain = values.GetValue(0); }

  void Process(const ConstStreams& input, Streams& output, int frames, const DSP::IParamsVariations*) override
  {
    const DSP::IAudioStream& in = input.GetAt(0);
    DSP::IAudioStream& out = output.GetAt(0);
    for (int k = 0; k < frames; ++k)
      out.GetData()[k * out.GetStride()] = in.GetConstData()[k * in.GetStride()] * m_gain;
  }

  void UpdateOutputCurves() override
  {
    for (int i = 0; i < m_curves.GetCount(); ++i)
    {
      Math::CConstantFunction& curve = *m_curves.values[i];
      if (curve.GetValue() != CurveValue(i))
      {
        curve.SetValue(CurveValue(i));
        m_dirty.GetVector()[i].SetDirty();
      }
    }
  }

  const Curves& GetOutputCurves() const override { return m_curves; }
  DirtyFlags& GetDirtyFlags() override { return m_dirty; }

  void SetGain(float gain) { m_gain = gain; }
  float CurveValue(int index) const { return static_cast<float>(index + 1) * m_gain; }

  // Output curves held by the filter: constants it changes in place.
  struct CCurves : public virtual Curves
  {
    int GetCount() const override { return static_cast<int>(values.size()); }
    const Math::IFunction& GetValue(int index) const override { return *values[index]; }
    std::vector<std::unique_ptr<Math::CConstantFunction>> values;
  };

private:
  float m_gain = 1.0f;
  CCurves m_curves;
  DirtyCollection m_dirty;
};

// A recursive lock that counts how deep the current holder holds it.
class CDepthLock : public virtual Core::ILock
{
public:
  int Lock() override
  {
    m_mutex.lock();
    ++m_depth;
    ++m_locks;
    return 0;
  }
  int Unlock() override
  {
    --m_depth;
    m_mutex.unlock();
    return 0;
  }
  // Meaningful on the thread that may hold the lock.
  int GetDepth() const { return m_depth.load(); }
  int GetLocks() const { return m_locks.load(); }

private:
  std::recursive_mutex m_mutex;
  std::atomic<int> m_depth{0};
  std::atomic<int> m_locks{0};
};

// A listener that runs a function.
class CCallCommand : public virtual Core::ICommand
{
public:
  explicit CCallCommand(std::function<void()> call) : m_call(std::move(call)) {}
  void Execute() override { m_call(); }

private:
  std::function<void()> m_call;
};

// Counts the notifications of one event and notes the depth of a lock seen
// by the last one. Declared after the object whose event it follows.
class CEventCounter
{
public:
  explicit CEventCounter(Core::IEventProvider& event, const CDepthLock* lock = nullptr)
    : m_event(event), m_command([this, lock] {
        ++calls;
        depth = lock != nullptr ? lock->GetDepth() : -1;
      })
  {
    m_event.AddListener(m_command);
  }
  ~CEventCounter() { m_event.RemoveListener(&m_command); }
  CEventCounter(const CEventCounter&) = delete;
  CEventCounter& operator=(const CEventCounter&) = delete;

  std::atomic<int> calls{0};
  std::atomic<int> depth{-1};

private:
  Core::IEventProvider& m_event;
  CCallCommand m_command;
};

// A flat curve whose clones note how deep a lock was held while they were
// made.
class CProbeCurve : public Math::CConstantFunction
{
public:
  CProbeCurve(float value, const CDepthLock& lock, std::atomic<int>& depthAtClone)
    : Math::CConstantFunction(value), m_lock(lock), m_depthAtClone(depthAtClone)
  {
  }
  CProbeCurve(const CProbeCurve& other) = default;
  CProbeCurve* Clone() const override
  {
    m_depthAtClone = m_lock.GetDepth();
    return new CProbeCurve(*this);
  }

private:
  const CDepthLock& m_lock;
  std::atomic<int>& m_depthAtClone;
};

} // namespace Tessel::Audio::Plugin::Testing
