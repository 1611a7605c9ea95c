#pragma once

#include "audio/Plugin/IMIDICCSetting.h"
#include "datamodel/Objects/IConstParamInfo.h"
#include "foundation/Containers/TIConstVector.h"
#include "foundation/Containers/TIVector.h"

namespace Tessel::Audio::Plugin {

// The arithmetic between MIDI control changes and parameter values that the
// settings stand for, in both directions. Each function reads the setting's
// values once each, allocates nothing and takes no lock: the audio thread
// calls them.

// A control change (status 0xB0..0xBF) decoded into channel 1..16,
// controller number 0..127 and value 0..127; false for any other status.
bool DecodeMIDIControlChange(unsigned char status, unsigned char data1, unsigned char data2, int& channel,
                             int& number, int& value);

// Whether a received control change drives the parameter of an input
// setting: the setting is enabled, listens on any channel (0) or on this
// one, and to this controller number.
bool MatchesMIDICCInput(const IMIDICCSetting& setting, int channel, int number);

// The parameter value for controller value 0..127:
// min + (max - min) * curve(value / 127).
float MapMIDICCInputValue(const IMIDICCSetting& setting, int value);
// The same, limited to the parameter's range, whatever the setting holds:
// what the audio thread writes to the parameter. NaN stays NaN, which a
// parameter ignores.
float MapMIDICCInputValue(const IMIDICCSetting& setting, int value, const DataModel::Objects::IConstParamInfo& info);

// Limits an input setting's min and max to its parameter's range (a value
// that is no number goes to the nearer end: min to the minimum, max to the
// maximum), so that no controller value can drive the parameter outside it.
// An inverted mapping (min above max) stays inverted. Applied to settings
// read from a file, a preset or a state; the setters fire their events on a
// real change. Not for the audio thread.
void LimitMIDICCInputRange(IMIDICCSetting& setting, const DataModel::Objects::IConstParamInfo& info);
// Setting i against parameter i, over the shorter of the two lists.
void LimitMIDICCInputRanges(Containers::TIVector<IMIDICCSetting>& settings,
                            const Containers::TIConstVector<DataModel::Objects::IConstParamInfo>& infos);

// The controller value 0..127 for a parameter value: its place between min
// and max (taken as is when min = max), limited to 0..1, through the curve,
// rounded. A value that is not a number gives 0.
int MapMIDICCOutputValue(const IMIDICCSetting& setting, float value);

// The control change that an output setting sends for a parameter value:
// false, with nothing to send, when the setting is disabled or its channel
// is outside 1..16 or its controller number outside 0..127 (values that a
// stored file may hold), as these would make another kind of MIDI message.
bool GetMIDICCOutputMessage(const IMIDICCSetting& setting, float value, unsigned char& status,
                            unsigned char& data1, unsigned char& data2);

} // namespace Tessel::Audio::Plugin
