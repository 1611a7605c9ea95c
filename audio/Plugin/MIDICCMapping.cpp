/*
 * Turns received control changes into parameter values and parameter values into control changes.
 * Input goes from decoding through matching to mapping, where the setting's curve shapes the value
 * and the parameter's range limits it. Output scales the value to 0..1, applies the same curve and
 * packs three bytes. No state is kept here, and only the range-limiting functions write to a
 * setting.
 */
#include "audio/Plugin/MIDICCMapping.h"

#include <algorithm>

#include "math/ResponseCurves.h"

namespace Tessel::Audio::Plugin {

namespace {

constexpr int kControlChangeStatus = 0xB0;
constexpr int kMaxControllerValue = 127;
// 1 / 127 as the single-precision constant that input values are scaled by.
constexpr float kInputScale = 0.007874016f;

// The parameter's range, lowest first.
void GetRange(const DataModel::Objects::IConstParamInfo& info, float& low, float& high)
{
  // Sorted because Limit needs low at or below high, whichever way round the info gives them.
  low = std::min(info.GetMin(), info.GetMax());
  high = std::max(info.GetMin(), info.GetMax());
}

// value within low..high; NaN goes to fallback.
float Limit(float value, float low, float high, float fallback)
{
  if (value >= low && value <= high)
    return value;
  if (value < low)
    return low;
  if (value > high)
    return high;
  // A NaN value fails every comparison above and so arrives here.
  return fallback;
}

float EvaluateCurve(DataModel::Objects::EParamValueCurve kind, float x)
{
  const Math::IFunction* curve = nullptr;
  const Math::IFunction* inverse = nullptr;
  Math::GetResponseCurveFunctions(kind, curve, inverse);
  return curve->Evaluate(x);
}

} // namespace

bool DecodeMIDIControlChange(unsigned char status, unsigned char data1, unsigned char data2, int& channel,
                             int& number, int& value)
{
  // The low four bits hold the channel, so they are masked off: 0xB3 passes and gives channel 4.
  if ((status & 0xF0) != kControlChangeStatus)
    return false;
  channel = (status & 0x0F) + 1;
  number = data1 & 0x7F;
  value = data2 & 0x7F;
  return true;
}

bool MatchesMIDICCInput(const IMIDICCSetting& setting, int channel, int number)
{
  if (!setting.IsEnabled() || setting.GetNumber() != number)
    return false;
  const int settingChannel = setting.GetChannel();
  return settingChannel == 0 || settingChannel == channel;
}

float MapMIDICCInputValue(const IMIDICCSetting& setting, int value)
{
  const float min = setting.GetMin();
  const float max = setting.GetMax();
  // An inverted setting needs no special case: min 10, max 2 and a curve result of 0.25 give 10 -
  // 8 * 0.25 = 8.
  return min + (max - min) * EvaluateCurve(setting.GetCurve(), static_cast<float>(value) * kInputScale);
}

float MapMIDICCInputValue(const IMIDICCSetting& setting, int value, const DataModel::Objects::IConstParamInfo& info)
{
  const float mapped = MapMIDICCInputValue(setting, value);
  float low = 0.0f;
  float high = 0.0f;
  GetRange(info, low, high);
  return Limit(mapped, low, high, mapped);
}

void LimitMIDICCInputRange(IMIDICCSetting& setting, const DataModel::Objects::IConstParamInfo& info)
{
  float low = 0.0f;
  float high = 0.0f;
  GetRange(info, low, high);
  // For a range of 0..100, min 120 and max -5 become 100 and 0, still inverted.
  setting.SetMin(Limit(setting.GetMin(), low, high, low));
  setting.SetMax(Limit(setting.GetMax(), low, high, high));
}

void LimitMIDICCInputRanges(Containers::TIVector<IMIDICCSetting>& settings,
                            const Containers::TIConstVector<DataModel::Objects::IConstParamInfo>& infos)
{
  const int count = std::min(settings.GetCount(), infos.GetCount());
  for (int i = 0; i < count; ++i)
    LimitMIDICCInputRange(settings.GetAt(i), infos.GetAt(i));
}

int MapMIDICCOutputValue(const IMIDICCSetting& setting, float value)
{
  const float min = setting.GetMin();
  const float max = setting.GetMax();
  float t = value - min;
  // Equal ends would divide by zero, so the bare difference is kept. An inverted 10..2 with value
  // 4 gives -6 / -8 = 0.75.
  if (min != max)
    t /= max - min;
  // Written so that NaN ends up at 0: the conversion to int below must see a
  // number in range.
  if (!(t > 0.0f))
    t = 0.0f;
  else if (t > 1.0f)
    t = 1.0f;
  // Adding 0.5 makes the truncating cast round to nearest: a curve result of 0.5 gives 64. The
  // limits below cover a curve result outside 0..1 or NaN.
  float controllerValue = EvaluateCurve(setting.GetCurve(), t) * kMaxControllerValue + 0.5f;
  if (!(controllerValue > 0.0f))
    controllerValue = 0.0f;
  else if (controllerValue > kMaxControllerValue)
    controllerValue = kMaxControllerValue;
  return static_cast<int>(controllerValue);
}

bool GetMIDICCOutputMessage(const IMIDICCSetting& setting, float value, unsigned char& status,
                            unsigned char& data1, unsigned char& data2)
{
  if (!setting.IsEnabled())
    return false;
  const int channel = setting.GetChannel();
  const int number = setting.GetNumber();
  // Channel 0, which means any channel on input, names none to send on, and 17 would make the
  // status 0xC0, a program change.
  if (channel < 1 || channel > 16 || number < 0 || number > kMaxControllerValue)
    return false;
  status = static_cast<unsigned char>(kControlChangeStatus + channel - 1);
  data1 = static_cast<unsigned char>(number);
  data2 = static_cast<unsigned char>(MapMIDICCOutputValue(setting, value));
  return true;
}

} // namespace Tessel::Audio::Plugin
