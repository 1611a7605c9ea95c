#pragma once

#include "datamodel/IConstObjectInfo.h"

namespace Tessel::Audio::DSP {

// An audio output pin of a filter: its name and description.
class IOutputInfo : public virtual DataModel::IConstObjectInfo
{
};

} // namespace Tessel::Audio::DSP
