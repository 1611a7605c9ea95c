#pragma once

#include "math/IFunction.h"

namespace Tessel::Math {

// A function of one variable that returns its value whatever x: a flat curve
// (the default of curve infos and swept curves).
class CConstantFunction : public virtual IFunction
{
public:
  static constexpr char kClassGUID[] = "{72E2E475-5248-41cb-BBE2-9E1F1E4BAF30}";

  // The registry's default object has the value 0.
  explicit CConstantFunction(float value = 0.0f) : m_value(value) {}

  float Evaluate(float) const override { return m_value; }
  float GetValue() const { return m_value; }
  // Notifies nobody: holders read the new value at their next evaluation.
  void SetValue(float value) { m_value = value; }

  CConstantFunction* Clone() const override { return new CConstantFunction(m_value); }
  const char* GetClassGUID() const override { return kClassGUID; }

  // "value" as a float.
  bool Serialize(Serialization::IWriteDataStream& stream) const override;
  // A missing "value" fails and leaves the value as it was.
  bool DeSerialize(const Serialization::IReadDataStream& stream) override;

private:
  float m_value;
};

} // namespace Tessel::Math
