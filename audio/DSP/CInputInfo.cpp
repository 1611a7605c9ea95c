/*
 * Builds an input pin on CObjectInfo and sends both assignments through CopyFrom, so a pin can
 * take its text from another pin or from other object information.
 */
#include "audio/DSP/CInputInfo.h"

namespace Tessel::Audio::DSP {

CInputInfo::CInputInfo(const char* name, const char* description)
  : CObjectInfo(name, description)
{
}

CInputInfo::CInputInfo(const CInputInfo& other)
  : IConstObjectInfo(), IObjectInfo(), IInputInfo(), CObjectInfo(other)
{
}

CInputInfo& CInputInfo::operator=(const CInputInfo& other)
{
  CopyFrom(other);
  return *this;
}

CInputInfo& CInputInfo::operator=(const DataModel::IConstObjectInfo& other)
{
  CopyFrom(other);
  return *this;
}

} // namespace Tessel::Audio::DSP
