/*
 * Registers the constant during static initialisation and keeps its one float under a single key;
 * Serialize and DeSerialize must spell that key alike for stored values to read back.
 */
#include "math/CConstant.h"

#include "foundation/Runtime/TObjectRegistration.h"
#include "foundation/Serialization/IReadDataStream.h"
#include "foundation/Serialization/IWriteDataStream.h"

namespace Tessel::Math {

namespace {
const Runtime::TObjectRegistration<CConstant, IConstant> s_registration;
} // namespace

bool CConstant::Serialize(Serialization::IWriteDataStream& stream) const
{
  return stream.WriteFloat("value", m_value);
}

bool CConstant::DeSerialize(const Serialization::IReadDataStream& stream)
{
  return stream.ReadFloat("value", m_value);
}

} // namespace Tessel::Math
