#pragma once

#include <memory>

#include "foundation/Core/TDynamicVector.h"
#include "math/IBinaryFunction.h"
#include "math/IFunction.h"

namespace Tessel::Math {

// The history of a curve over time, seen as a surface: Evaluate(x, y) is the
// curve as it was x seconds before its newest copy (0 the newest, negative x
// the past), taken at y, interpolated linearly in time between two copies.
//
// The ring of copies works as in CSweptValues (same sizes, search and
// interpolation), with owned curve copies in place of values and a default
// curve in place of the default value. The owner sizes the ring with
// SetCurveCount before adding copies, and again after a stored state was
// rejected. No lock: a caller that adds on one thread and evaluates on
// another serialises the calls itself.
class CSweptCurvesFunction : public virtual IBinaryFunction
{
public:
  static constexpr char kClassGUID[] = "{D4E5AB2C-72BD-446e-BC18-BA7745DCA94A}";

  // The default curve is the constant 0; no ring yet.
  CSweptCurvesFunction();
  ~CSweptCurvesFunction() override;
  CSweptCurvesFunction(const CSweptCurvesFunction&) = delete;
  CSweptCurvesFunction& operator=(const CSweptCurvesFunction&) = delete;

  // Sizes the ring as CSweptValues::SetValueCount does and deletes every
  // stored copy. The default curve, the duration and the rate stay.
  void SetCurveCount(int count);
  // Stores a clone of the curve (the caller keeps its own), deleting the
  // oldest copy once the ring is full. False, and nothing changes, when the
  // time is not later than the newest copy's or the ring has not been sized.
  bool AddCurve(float time, const IFunction& curve);
  // The span the owner wants the ring to cover: kept and stored only.
  void SetDuration(float seconds);
  // Keeps a clone of the curve as the answer wherever no stored copy applies.
  void SetDefaultCurve(const IFunction& curve);

  float GetDuration() const { return m_duration; }
  const IFunction& GetDefaultCurve() const { return *m_defaultValue; }
  // 0 until the ring is sized.
  int GetRingSize() const { return m_times.GetCount(); }
  int GetPointsCount() const { return m_pointsCount; }
  float GetPointsPerSecond() const { return m_pointsPerSecond; }

  // The newest copy at y for x >= 0; the default curve at y without copies,
  // with a single copy for x < 0, and for times at or before the oldest copy.
  // A slot that holds no copy (an empty record in a stored state) reads as
  // the default curve.
  float Evaluate(float x, float y) const override;
  // Deep: the clone owns copies of every curve.
  CSweptCurvesFunction* Clone() const override;
  const char* GetClassGUID() const override { return kClassGUID; }

  // Every write is attempted; true only when all succeeded.
  bool Serialize(Serialization::IWriteDataStream& stream) const override;
  // Rejects (false, no ring, default curve the constant 0) a state whose
  // arrays do not form a ring of at least 2; otherwise true only when every
  // key was read.
  bool DeSerialize(const Serialization::IReadDataStream& stream) override;

private:
  void DeleteCurves();
  const IFunction& CurveAt(int position) const;

  std::unique_ptr<IFunction> m_defaultValue;
  // Owned copies; null in a slot that never received one.
  Core::TDynamicVector<IFunction*> m_values;
  Core::TDynamicVector<float> m_times;
  int m_currentIndex = -1;
  int m_mask = 0;
  int m_pointsCount = 0;
  float m_duration = 0.0f;
  float m_pointsPerSecond = 0.0f;
};

} // namespace Tessel::Math
