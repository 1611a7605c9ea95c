#pragma once

#include "math/IConstant.h"

namespace Tessel::Math {

// A constant holding one float: numbers, "pi" and named parameters of
// formulas, whose owners change it with SetValue.
class CConstant : public virtual IConstant
{
public:
  static constexpr char kClassGUID[] = "{8794ACBA-1CC8-4ab8-902F-3A2C352E66CE}";

  // The registry's default object has the value 0.
  explicit CConstant(float value = 0.0f) : m_value(value) {}

  float GetValue() const override { return m_value; }
  // Notifies nobody: holders read the new value at their next evaluation.
  void SetValue(float value) { m_value = value; }

  CConstant* Clone() const override { return new CConstant(m_value); }
  const char* GetClassGUID() const override { return kClassGUID; }

  // "value" as a float.
  bool Serialize(Serialization::IWriteDataStream& stream) const override;
  // A missing "value" fails and leaves the value as it was.
  bool DeSerialize(const Serialization::IReadDataStream& stream) override;

private:
  float m_value;
};

} // namespace Tessel::Math
