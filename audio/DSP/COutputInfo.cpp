/*
 * Hands the name and description of an output pin to CObjectInfo, on construction and assignment
 * alike.
 */
#include "audio/DSP/COutputInfo.h"

namespace Tessel::Audio::DSP {

COutputInfo::COutputInfo(const char* name, const char* description)
  : CObjectInfo(name, description)
{
}

// The most derived class initialises virtual bases, hence their listing here; the texts come
// through CObjectInfo.
COutputInfo::COutputInfo(const COutputInfo& other)
  : IConstObjectInfo(), IObjectInfo(), IOutputInfo(), CObjectInfo(other)
{
}

COutputInfo& COutputInfo::operator=(const COutputInfo& other)
{
  CopyFrom(other);
  return *this;
}

COutputInfo& COutputInfo::operator=(const DataModel::IConstObjectInfo& other)
{
  CopyFrom(other);
  return *this;
}

} // namespace Tessel::Audio::DSP
