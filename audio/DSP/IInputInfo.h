#pragma once

#include "datamodel/IConstObjectInfo.h"

namespace Tessel::Audio::DSP {

// An audio input pin of a filter: its name and description.
class IInputInfo : public virtual DataModel::IConstObjectInfo
{
};

} // namespace Tessel::Audio::DSP
