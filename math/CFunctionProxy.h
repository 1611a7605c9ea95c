#pragma once

#include "foundation/Core/TOwnershipWithClone.h"
#include "math/IFunction.h"

namespace Tessel::Math {

// A function of one variable that forwards every evaluation to a target that
// can be exchanged later, while the trees pointing at the proxy stay as they
// are: how a formula calls a named parameter that is bound afterwards.
//
// The proxy always has a target: wherever none is given (or none could be
// read), it forwards to the shared identity function, which it never owns.
class CFunctionProxy : public virtual IFunction
{
public:
  static constexpr char kClassGUID[] = "{709DCE8B-8C2B-44c4-AF00-EF02D7F53121}";

  // A null target stands for the shared identity, not owned, whatever owned says.
  explicit CFunctionProxy(const IFunction* target = nullptr, int owned = 0);
  CFunctionProxy& operator=(const CFunctionProxy&) = delete;

  float Evaluate(float x) const override { return m_target.GetObject()->Evaluate(x); }
  // Holds a clone of the target, owned.
  CFunctionProxy* Clone() const override { return new CFunctionProxy(*this); }
  const char* GetClassGUID() const override { return kClassGUID; }

  // Deletes the current target when owned, then holds the new one with the
  // new flag (null: the shared identity, not owned).
  void SetFunction(const IFunction* target, int owned);
  const IFunction& GetFunction() const { return *m_target.GetObject(); }

  // The target as a typed-pointer record under "value".
  bool Serialize(Serialization::IWriteDataStream& stream) const override;
  // Replaces the target by the one read under "value", owned; when nothing
  // could be read (or the record is a null one), by the shared identity.
  bool DeSerialize(const Serialization::IReadDataStream& stream) override;

private:
  CFunctionProxy(const CFunctionProxy&) = default;

  Core::TOwnershipWithClone<const IFunction> m_target;
};

} // namespace Tessel::Math
