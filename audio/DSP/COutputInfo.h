#pragma once

#include "audio/DSP/IOutputInfo.h"
#include "datamodel/CObjectInfo.h"

namespace Tessel::Audio::DSP {

// An audio output pin, named "Out" without description unless told otherwise.
// Assignment copies the name and description (and fires the change event).
class COutputInfo : public DataModel::CObjectInfo, public virtual IOutputInfo
{
public:
  explicit COutputInfo(const char* name = "Out", const char* description = nullptr);
  COutputInfo(const COutputInfo& other);
  COutputInfo& operator=(const COutputInfo& other);
  COutputInfo& operator=(const DataModel::IConstObjectInfo& other);
};

} // namespace Tessel::Audio::DSP
