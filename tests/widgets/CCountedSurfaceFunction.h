#pragma once

#include <functional>
#include <utility>

#include "math/IBinaryFunction.h"

namespace Tessel::Testing {

// A surface function z = f(x, y) given by the test, counting its
// evaluations (its copies count into the same counter).
class CCountedSurfaceFunction : public Math::IBinaryFunction
{
public:
  CCountedSurfaceFunction(std::function<float(float, float)> function, long long* evaluations)
    : m_function(std::move(function)), m_evaluations(evaluations)
  {
  }

  float Evaluate(float x, float y) const override
  {
    ++*m_evaluations;
    return m_function(x, y);
  }
  IBinaryFunction* Clone() const override { return new CCountedSurfaceFunction(m_function, m_evaluations); }
  const char* GetClassGUID() const override { return nullptr; }
  bool Serialize(Serialization::IWriteDataStream&) const override { return true; }
  bool DeSerialize(const Serialization::IReadDataStream&) override { return true; }

private:
  std::function<float(float, float)> m_function;
  long long* m_evaluations;
};

} // namespace Tessel::Testing
