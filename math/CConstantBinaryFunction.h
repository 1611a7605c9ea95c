#pragma once

#include "math/IBinaryFunction.h"

namespace Tessel::Math {

// A function of two variables that returns its value whatever x and y: a flat
// surface.
class CConstantBinaryFunction : public virtual IBinaryFunction
{
public:
  static constexpr char kClassGUID[] = "{D21815E0-885C-4996-B493-90E08E953055}";

  // The registry's default object has the value 0.
  explicit CConstantBinaryFunction(float value = 0.0f) : m_value(value) {}

  float Evaluate(float, float) const override { return m_value; }
  float GetValue() const { return m_value; }
  // Notifies nobody: holders read the new value at their next evaluation.
  void SetValue(float value) { m_value = value; }

  CConstantBinaryFunction* Clone() const override { return new CConstantBinaryFunction(m_value); }
  const char* GetClassGUID() const override { return kClassGUID; }

  // "value" as a float.
  bool Serialize(Serialization::IWriteDataStream& stream) const override;
  // A missing "value" fails and leaves the value as it was.
  bool DeSerialize(const Serialization::IReadDataStream& stream) override;

private:
  float m_value;
};

} // namespace Tessel::Math
