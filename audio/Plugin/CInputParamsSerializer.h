#pragma once

#include "audio/Plugin/CAudioPluginInternalsBase.h"
#include "datamodel/Objects/IConstParamInfo.h"
#include "datamodel/TICaptureObject.h"
#include "foundation/Containers/TIVector.h"
#include "foundation/Serialization/ISerializable.h"

namespace Tessel::Audio::Plugin {

// The "inputParams" object of the plug-in state: the filter's parameter
// values, that is the input parameters after the bypass. Written as
// "paramCount" (N) and "param0".."param<N-1>"; nothing when the filter has
// no parameter. Made on the stack for one write or read; the parameters are
// borrowed.
class CAudioPluginInternalsBase::CInputParamsSerializer : public virtual Serialization::ISerializable
{
public:
  explicit CInputParamsSerializer(InputParams* inputParams) : m_inputParams(inputParams) {}
  CInputParamsSerializer(const CInputParamsSerializer&) = delete;
  CInputParamsSerializer& operator=(const CInputParamsSerializer&) = delete;

  bool Serialize(Serialization::IWriteDataStream& stream) const override;
  ~CInputParamsSerializer() override = default;
  // Reads as many values as the instance has filter parameters, whatever
  // "paramCount" says; a missing value gives the parameter's default. True
  // when "paramCount" was read (or there is no filter parameter).
  bool DeSerialize(const Serialization::IReadDataStream& stream) override;

  using Param = DataModel::TICaptureObject<float, DataModel::Objects::IConstParamInfo>;
  // Sets a stored value, limited to the parameter's range; a value that is
  // not a number gives the parameter's default. Stored states come from
  // files and hosts: a damaged one must not push the filter past its range.
  static void SetStoredValue(Param& param, float value);

private:
  InputParams* m_inputParams;
};

} // namespace Tessel::Audio::Plugin
