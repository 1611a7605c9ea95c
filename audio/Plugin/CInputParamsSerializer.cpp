/*
 * Writes the filter's parameter values to a stream and reads them back by position. Both
 * directions skip input parameter 0 and build the same indexed keys, so changing the order of the
 * parameters changes which value a stored key restores. Every value read passes through
 * SetStoredValue before it reaches its parameter.
 */
#include "audio/Plugin/CInputParamsSerializer.h"

#include <cmath>

#include "foundation/Core/CCharString.h"
#include "foundation/Serialization/CIndexedKey.h"
#include "foundation/Serialization/IReadDataStream.h"
#include "foundation/Serialization/IWriteDataStream.h"

namespace Tessel::Audio::Plugin {

namespace {

constexpr const char* kCountKey = "paramCount";
constexpr const char* kItemName = "param";

} // namespace

bool CAudioPluginInternalsBase::CInputParamsSerializer::Serialize(Serialization::IWriteDataStream& stream) const
{
  // With 4 input parameters count is 3: param0 holds the parameter at index 1 and param2 the one
  // at index 3.
  const int count = m_inputParams->GetCount() - 1;
  if (count <= 0)
    return true;
  bool written = stream.WriteInt(kCountKey, count);
  Core::CCharString key;
  for (int i = 0; i < count; ++i)
  {
    Serialization::CIndexedKey::MakeItemKey(kItemName, i, key);
    const float value = m_inputParams->GetAt(i + 1).GetValue();
    // The write stands first so that an earlier failure does not skip the remaining values.
    written = stream.WriteFloat(key, value) && written;
  }
  return written;
}

bool CAudioPluginInternalsBase::CInputParamsSerializer::DeSerialize(const Serialization::IReadDataStream& stream)
{
  const int count = m_inputParams->GetCount() - 1;
  if (count <= 0)
    return true;
  int storedCount = 0;
  const bool read = stream.ReadInt(kCountKey, storedCount);
  Core::CCharString key;
  for (int i = 0; i < count; ++i)
  {
    Param& param = m_inputParams->GetAt(i + 1);
    Serialization::CIndexedKey::MakeItemKey(kItemName, i, key);
    // A missing value, or one that is no number, leaves the default.
    float value = param.GetInfo().GetDefault();
    stream.ReadFloat(key, value);
    SetStoredValue(param, value);
  }
  return read;
}

void CAudioPluginInternalsBase::CInputParamsSerializer::SetStoredValue(Param& param, float value)
{
  const DataModel::Objects::IConstParamInfo& info = param.GetInfo();
  // Tested first because comparisons with NaN are false, so it would slip past both limits. In a
  // range of 0 to 1, 1.5 becomes 1.
  if (std::isnan(value))
    value = info.GetDefault();
  else if (value > info.GetMax())
    value = info.GetMax();
  else if (value < info.GetMin())
    value = info.GetMin();
  param.SetValue(value);
}

} // namespace Tessel::Audio::Plugin
