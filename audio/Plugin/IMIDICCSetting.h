#pragma once

#include "foundation/Core/IEnable.h"
#include "foundation/Core/IEventProvider.h"
#include "math/EParamValueCurve.h"

namespace Tessel::Audio::Plugin {

// How one plug-in parameter follows (input) or drives (output) one MIDI
// control-change controller: the channel (1..16; 0 on an input means any
// channel), the controller number (0..127), whether the mapping is active
// (IEnable), the parameter values that controller values 0 and 127 stand for,
// and the response curve between them. Setters store any value unchecked and
// notify only on a real change. The audio thread reads the values while
// another thread may set them: each value is read whole, but one block may
// see some values of a setting old and others new.
class IMIDICCSetting : public virtual Core::IEnable
{
public:
  virtual int GetChannel() const = 0;
  virtual void SetChannel(int channel) = 0;
  virtual int GetNumber() const = 0;
  virtual void SetNumber(int number) = 0;
  virtual DataModel::Objects::EParamValueCurve GetCurve() const = 0;
  virtual void SetCurve(DataModel::Objects::EParamValueCurve curve) = 0;
  virtual float GetMin() const = 0;
  virtual void SetMin(float min) = 0;
  virtual float GetMax() const = 0;
  virtual void SetMax(float max) = 0;
  // Fired after any of the six values changed (after the enabled-changed
  // event when it was the enabled flag).
  virtual Core::IEventProvider& GetSettingChangedEvent() = 0;
};

} // namespace Tessel::Audio::Plugin
