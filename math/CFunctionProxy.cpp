/*
 * Holds the exchangeable target behind a forwarding function. The constructor and DeSerialize both
 * go through SetFunction, which keeps the target from ever being null, as the inline Evaluate
 * dereferences it unchecked.
 */
#include "math/CFunctionProxy.h"

#include "foundation/Runtime/TObjectRegistration.h"
#include "foundation/Serialization/CTypeSerializer.h"
#include "foundation/Serialization/IReadDataStream.h"
#include "foundation/Serialization/IWriteDataStream.h"
#include "math/TFunction.h"
#include "foundation/Serialization/TRuntimeDeSerializer.h"

namespace Tessel::Math {

namespace {
const Runtime::TObjectRegistration<CFunctionProxy, IFunction> s_registration;

using CIdentity = TFunction<&FunctionsLibrary::Identity>;
} // namespace

CFunctionProxy::CFunctionProxy(const IFunction* target, int owned)
{
  SetFunction(target, owned);
}

void CFunctionProxy::SetFunction(const IFunction* target, int owned)
{
  // The caller's flag is ignored for null, since owning the shared identity would delete it at the
  // next exchange.
  if (target == nullptr)
    m_target.Set(&CIdentity::GetInstance(), 0);
  else
    m_target.Set(target, owned);
}

bool CFunctionProxy::Serialize(Serialization::IWriteDataStream& stream) const
{
  return stream.WriteObject("value", Serialization::CTypeSerializer(m_target.GetObject()));
}

bool CFunctionProxy::DeSerialize(const Serialization::IReadDataStream& stream)
{
  Serialization::TRuntimeDeSerializer<IFunction> reader;
  const bool read = stream.ReadObject("value", reader);
  // Runs even after a failed read: a null object from the reader then selects the identity.
  SetFunction(reader.GetObject(), 1);
  return read;
}

} // namespace Tessel::Math
