#pragma once

#include "foundation/Serialization/CTypeSerializer.h"
#include "foundation/Serialization/IReadDataStream.h"
#include "foundation/Serialization/IWriteDataStream.h"
#include "math/FunctionsLibrary.h"
#include "math/IBinaryFunction.h"
#include "math/TBinaryFunction.h"
#include "foundation/Serialization/TRuntimeDeSerializer.h"

namespace Tessel::Math {

// Two objects of interface I (IConstant, IFunction or IBinaryFunction)
// joined by a function of two variables g: g(a, b) for constants,
// g(f1(x), f2(x)), g(f1(x, y), f2(x, y)). Formulas make one for every binary
// operator, "min", "max" and call of a two-argument function parameter.
//
// One owned flag covers all three parts. The parts are kept as given; a null
// part stands for a default when evaluated (I's default part, the average as
// g), so that a combination read from a record of a null part stays usable.
template <class I>
class TNFunctionsCombination : public virtual I
{
public:
  TNFunctionsCombination(const I* first, const I* second, const IBinaryFunction* combine, int owned)
    : m_first(first), m_second(second), m_combine(combine), m_owned(owned)
  {
  }

  TNFunctionsCombination& operator=(const TNFunctionsCombination&) = delete;

  ~TNFunctionsCombination() override { ReleaseParts(); }

  // "func1", "func2" and "combineFunction", as typed-pointer records; all
  // three are written whatever the earlier results.
  bool Serialize(Serialization::IWriteDataStream& stream) const override
  {
    using Serialization::CTypeSerializer;
    const bool firstWritten = stream.WriteObject("func1", CTypeSerializer(m_first));
    const bool secondWritten = stream.WriteObject("func2", CTypeSerializer(m_second));
    const bool combineWritten = stream.WriteObject("combineFunction", CTypeSerializer(m_combine));
    return firstWritten && secondWritten && combineWritten;
  }

  // Replaces all three parts (deleting the old ones when owned; parts the
  // combination does not own are left to their owner). A part that cannot be
  // read becomes a new default: GetDefaultFunction for the two parts, an
  // average function for g. The combination then owns its parts; true only
  // when all three were read.
  bool DeSerialize(const Serialization::IReadDataStream& stream) override
  {
    ReleaseParts();
    m_owned = 1;

    Serialization::TRuntimeDeSerializer<I> first;
    const bool firstRead = stream.ReadObject("func1", first);
    m_first = firstRead ? first.GetObject() : GetDefaultFunction();

    Serialization::TRuntimeDeSerializer<I> second;
    const bool secondRead = stream.ReadObject("func2", second);
    m_second = secondRead ? second.GetObject() : GetDefaultFunction();

    Serialization::TRuntimeDeSerializer<IBinaryFunction> combine;
    const bool combineRead = stream.ReadObject("combineFunction", combine);
    m_combine = combineRead ? combine.GetObject() : TBinaryFunction<&FunctionsLibrary::Average>::GetInstance().Clone();

    return firstRead && secondRead && combineRead;
  }

  // A new object standing for a part that could not be read, owned by the
  // caller.
  virtual I* GetDefaultFunction() const = 0;

protected:
  // A deep copy owning clones of the parts (null parts stay null), whatever
  // the other's flag: what Clone of each class builds on.
  TNFunctionsCombination(const TNFunctionsCombination& other)
    : I(other), m_first(CloneOf(other.m_first)), m_second(CloneOf(other.m_second)),
      m_combine(CloneOf(other.m_combine)), m_owned(1)
  {
  }

  const I* GetFirst() const { return m_first; }
  const I* GetSecond() const { return m_second; }
  // g(a, b); the average of a and b without g.
  float Combine(float a, float b) const
  {
    return m_combine != nullptr ? m_combine->Evaluate(a, b) : FunctionsLibrary::Average(a, b);
  }

private:
  template <class T>
  static const T* CloneOf(const T* part)
  {
    return part != nullptr ? part->Clone() : nullptr;
  }

  void ReleaseParts()
  {
    if (m_owned == 1)
    {
      delete m_first;
      delete m_second;
      delete m_combine;
    }
    m_first = m_second = nullptr;
    m_combine = nullptr;
  }

  const I* m_first;
  const I* m_second;
  const IBinaryFunction* m_combine;
  int m_owned;
};

} // namespace Tessel::Math
