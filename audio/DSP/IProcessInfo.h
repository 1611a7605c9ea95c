#pragma once

#include "audio/DSP/IInputInfo.h"
#include "audio/DSP/IOutputInfo.h"
#include "foundation/Containers/TIVector.h"

namespace Tessel::Audio::DSP {

// How many audio inputs and outputs (pins) a filter has, and their names.
class IProcessInfo
{
public:
  virtual const Containers::TIVector<IInputInfo>& GetInputPins() const = 0;
  virtual Containers::TIVector<IInputInfo>& GetInputPins() = 0;
  virtual const Containers::TIVector<IOutputInfo>& GetOutputPins() const = 0;
  virtual Containers::TIVector<IOutputInfo>& GetOutputPins() = 0;
  virtual ~IProcessInfo() = default;
};

} // namespace Tessel::Audio::DSP
