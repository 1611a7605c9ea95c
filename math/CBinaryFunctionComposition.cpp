/*
 * Evaluates an inner function of two variables and feeds its result to an outer function of one.
 * Each part carries its own ownership flag, so a loaded part can be owned while the other is a
 * shared default. Evaluate handles null parts itself, so it works with whatever the constructor or
 * DeSerialize has stored.
 */
#include "math/CBinaryFunctionComposition.h"

#include "foundation/Runtime/TObjectRegistration.h"
#include "foundation/Serialization/CTypeSerializer.h"
#include "foundation/Serialization/IReadDataStream.h"
#include "foundation/Serialization/IWriteDataStream.h"
#include "math/TBinaryFunction.h"
#include "math/TFunction.h"
#include "foundation/Serialization/TRuntimeDeSerializer.h"

namespace Tessel::Math {

namespace {
const Runtime::TObjectRegistration<CBinaryFunctionComposition, IBinaryFunction> s_registration;

using CIdentity = TFunction<&FunctionsLibrary::Identity>;
using CAverage = TBinaryFunction<&FunctionsLibrary::Average>;
} // namespace

CBinaryFunctionComposition::CBinaryFunctionComposition()
  : CBinaryFunctionComposition(&CIdentity::GetInstance(), &CAverage::GetInstance(), 0)
{
}

CBinaryFunctionComposition::CBinaryFunctionComposition(const IFunction* function,
                                                       const IBinaryFunction* binaryFunction, int owned)
  : m_function(function, owned), m_binaryFunction(binaryFunction, owned)
{
}

float CBinaryFunctionComposition::Evaluate(float x, float y) const
{
  const IBinaryFunction* binaryFunction = m_binaryFunction.GetObject();
  // With the default parts, (2, 4) gives z = 3 and the identity returns 3. A null outer function
  // returns z directly, which is the same result.
  const float z = binaryFunction != nullptr ? binaryFunction->Evaluate(x, y) : FunctionsLibrary::Average(x, y);
  const IFunction* function = m_function.GetObject();
  return function != nullptr ? function->Evaluate(z) : z;
}

bool CBinaryFunctionComposition::Serialize(Serialization::IWriteDataStream& stream) const
{
  using Serialization::CTypeSerializer;
  const bool functionWritten = stream.WriteObject("function", CTypeSerializer(m_function.GetObject()));
  const bool binaryWritten = stream.WriteObject("binaryFunction", CTypeSerializer(m_binaryFunction.GetObject()));
  return functionWritten && binaryWritten;
}

bool CBinaryFunctionComposition::DeSerialize(const Serialization::IReadDataStream& stream)
{
  Serialization::TRuntimeDeSerializer<IFunction> function;
  const bool functionRead = stream.ReadObject("function", function);
  // The object read is held with flag 1 and so is deleted with this one; the shared identity must
  // go in with 0, since others use it too. A successful read that yields null stores null, which
  // Evaluate accepts.
  if (functionRead)
    m_function.Set(function.GetObject(), 1);
  else
    m_function.Set(&CIdentity::GetInstance(), 0);

  Serialization::TRuntimeDeSerializer<IBinaryFunction> binaryFunction;
  // Read even after the first part has failed, so that the old binary function never survives next
  // to a newly loaded or default part.
  const bool binaryRead = stream.ReadObject("binaryFunction", binaryFunction);
  if (binaryRead)
    m_binaryFunction.Set(binaryFunction.GetObject(), 1);
  else
    m_binaryFunction.Set(&CAverage::GetInstance(), 0);

  return functionRead && binaryRead;
}

} // namespace Tessel::Math
