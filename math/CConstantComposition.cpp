/*
 * Evaluates a function at a constant's value and stores the pair as two typed records. Either part
 * may be null: GetValue substitutes for it at evaluation, while DeSerialize installs a default in
 * place of a part it could not read.
 */
#include "math/CConstantComposition.h"

#include "foundation/Runtime/TObjectRegistration.h"
#include "foundation/Serialization/CTypeSerializer.h"
#include "foundation/Serialization/IReadDataStream.h"
#include "foundation/Serialization/IWriteDataStream.h"
#include "math/CConstant.h"
#include "math/TFunction.h"
#include "foundation/Serialization/TRuntimeDeSerializer.h"

namespace Tessel::Math {

namespace {
const Runtime::TObjectRegistration<CConstantComposition, IConstant> s_registration;

using CIdentity = TFunction<&FunctionsLibrary::Identity>;
} // namespace

// Both parts are new objects because the single flag 1 makes each of them owned; the shared
// identity instance could not be passed here.
CConstantComposition::CConstantComposition() : CConstantComposition(new CIdentity(), new CConstant(0.0f), 1) {}

CConstantComposition::CConstantComposition(const IFunction* function, const IConstant* constant, int owned)
  : m_function(function, owned), m_constant(constant, owned)
{
}

float CConstantComposition::GetValue() const
{
  const IConstant* constant = m_constant.GetObject();
  const float k = constant != nullptr ? constant->GetValue() : 0.0f;
  const IFunction* function = m_function.GetObject();
  // A null function passes k through, so a constant of 2 gives 2.
  return function != nullptr ? function->Evaluate(k) : k;
}

bool CConstantComposition::Serialize(Serialization::IWriteDataStream& stream) const
{
  using Serialization::CTypeSerializer;
  const bool functionWritten = stream.WriteObject("function", CTypeSerializer(m_function.GetObject()));
  // A separate result variable keeps a failed first write from skipping this one.
  const bool constantWritten = stream.WriteObject("constFunction", CTypeSerializer(m_constant.GetObject()));
  return functionWritten && constantWritten;
}

bool CConstantComposition::DeSerialize(const Serialization::IReadDataStream& stream)
{
  Serialization::TRuntimeDeSerializer<IFunction> function;
  const bool functionRead = stream.ReadObject("function", function);
  // The flag follows the source: an object made by the reader is owned, the shared identity must
  // not be deleted.
  if (functionRead)
    m_function.Set(function.GetObject(), 1);
  else
    m_function.Set(&CIdentity::GetInstance(), 0);

  Serialization::TRuntimeDeSerializer<IConstant> constant;
  const bool constantRead = stream.ReadObject("constFunction", constant);
  m_constant.Set(constantRead ? constant.GetObject() : new CConstant(0.0f), 1);

  return functionRead && constantRead;
}

} // namespace Tessel::Math
