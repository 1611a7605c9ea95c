#pragma once

#include "foundation/Core/TOwnershipWithClone.h"
#include "math/IBinaryFunction.h"

namespace Tessel::Math {

// A function of two variables that forwards every evaluation to a target that
// can be exchanged later: how a formula calls a named two-argument parameter
// that is bound afterwards.
//
// The proxy always has a target: wherever none is given (or none could be
// read), it forwards to the shared average function, which it never owns.
class CBinaryFunctionProxy : public virtual IBinaryFunction
{
public:
  static constexpr char kClassGUID[] = "{3F409A8F-20F5-4531-80DA-99441215C125}";

  // A null target stands for the shared average, not owned, whatever owned says.
  explicit CBinaryFunctionProxy(const IBinaryFunction* target = nullptr, int owned = 0);
  CBinaryFunctionProxy& operator=(const CBinaryFunctionProxy&) = delete;

  float Evaluate(float x, float y) const override { return m_target.GetObject()->Evaluate(x, y); }
  // Holds a clone of the target, owned.
  CBinaryFunctionProxy* Clone() const override { return new CBinaryFunctionProxy(*this); }
  const char* GetClassGUID() const override { return kClassGUID; }

  // Deletes the current target when owned, then holds the new one with the
  // new flag (null: the shared average, not owned).
  void SetFunction(const IBinaryFunction* target, int owned);
  const IBinaryFunction& GetFunction() const { return *m_target.GetObject(); }

  // The target as a typed-pointer record under "value".
  bool Serialize(Serialization::IWriteDataStream& stream) const override;
  // Replaces the target by the one read under "value", owned; when nothing
  // could be read (or the record is a null one), by the shared average.
  bool DeSerialize(const Serialization::IReadDataStream& stream) override;

private:
  CBinaryFunctionProxy(const CBinaryFunctionProxy&) = default;

  Core::TOwnershipWithClone<const IBinaryFunction> m_target;
};

} // namespace Tessel::Math
