#pragma once

#include "audio/DSP/IInputInfo.h"
#include "datamodel/CObjectInfo.h"

namespace Tessel::Audio::DSP {

// An audio input pin, named "In" without description unless told otherwise.
// Assignment copies the name and description (and fires the change event).
class CInputInfo : public DataModel::CObjectInfo, public virtual IInputInfo
{
public:
  explicit CInputInfo(const char* name = "In", const char* description = nullptr);
  CInputInfo(const CInputInfo& other);
  CInputInfo& operator=(const CInputInfo& other);
  CInputInfo& operator=(const DataModel::IConstObjectInfo& other);
};

} // namespace Tessel::Audio::DSP
