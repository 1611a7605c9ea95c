/*
 * Routes every change of target, from the constructor, a caller or a stream, through SetFunction,
 * which turns null into the shared average. Evaluate and GetFunction rely on this and dereference
 * the target without a check.
 */
#include "math/CBinaryFunctionProxy.h"

#include "foundation/Runtime/TObjectRegistration.h"
#include "foundation/Serialization/CTypeSerializer.h"
#include "foundation/Serialization/IReadDataStream.h"
#include "foundation/Serialization/IWriteDataStream.h"
#include "math/TBinaryFunction.h"
#include "foundation/Serialization/TRuntimeDeSerializer.h"

namespace Tessel::Math {

namespace {
const Runtime::TObjectRegistration<CBinaryFunctionProxy, IBinaryFunction> s_registration;

using CAverage = TBinaryFunction<&FunctionsLibrary::Average>;
} // namespace

CBinaryFunctionProxy::CBinaryFunctionProxy(const IBinaryFunction* target, int owned)
{
  SetFunction(target, owned);
}

void CBinaryFunctionProxy::SetFunction(const IBinaryFunction* target, int owned)
{
  if (target == nullptr)
    m_target.Set(&CAverage::GetInstance(), 0);
  else
    m_target.Set(target, owned);
}

bool CBinaryFunctionProxy::Serialize(Serialization::IWriteDataStream& stream) const
{
  return stream.WriteObject("value", Serialization::CTypeSerializer(m_target.GetObject()));
}

bool CBinaryFunctionProxy::DeSerialize(const Serialization::IReadDataStream& stream)
{
  Serialization::TRuntimeDeSerializer<IBinaryFunction> reader;
  const bool read = stream.ReadObject("value", reader);
  // Runs whatever the read returned: a null object takes the null branch of SetFunction, which
  // ignores the flag 1 and holds the shared average unowned.
  SetFunction(reader.GetObject(), 1);
  return read;
}

} // namespace Tessel::Math
