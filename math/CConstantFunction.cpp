/*
 * Registers the flat curve as an IFunction during static initialisation and round-trips its one
 * float; the key used for writing and the key used for reading have to stay the same.
 */
#include "math/CConstantFunction.h"

#include "foundation/Runtime/TObjectRegistration.h"
#include "foundation/Serialization/IReadDataStream.h"
#include "foundation/Serialization/IWriteDataStream.h"

namespace Tessel::Math {

namespace {
const Runtime::TObjectRegistration<CConstantFunction, IFunction> s_registration;
} // namespace

bool CConstantFunction::Serialize(Serialization::IWriteDataStream& stream) const
{
  return stream.WriteFloat("value", m_value);
}

bool CConstantFunction::DeSerialize(const Serialization::IReadDataStream& stream)
{
  return stream.ReadFloat("value", m_value);
}

} // namespace Tessel::Math
