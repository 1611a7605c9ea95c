#pragma once

// A small plug-in of the tests' own, built on the host library as a real
// plug-in is: a MIDI-capable group with one stereo effect type whose process
// has the master bypass and two controls, Gain (continuous, 0 to 2) and Mode
// (4 steps, 0 to 3). Its render multiplies the input by the gain (unity when
// bypassed); a control change 7 sets the gain as an automation write from the
// audio thread and is echoed to the MIDI output. Its state chunk holds the
// two control values.
//
// Header-only so that every test program can use it; FixturePlugin.cpp adds
// the exported factory and is also built into a loadable module.

#include <atomic>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/HostLibrary/CCustomView.h"
#include "platform/HostLibrary/CEffectGroupMIDI.h"
#include "platform/HostLibrary/CEffectProcessMIDI.h"
#include "platform/HostLibrary/CEffectProcessRTAS.h"
#include "platform/HostLibrary/CEffectTypeRTAS.h"
#include "platform/HostLibrary/CMIDIInputNode.h"
#include "platform/HostLibrary/CMIDIOutputNode.h"
#include "platform/HostLibrary/CPluginControl.h"
#include "platform/HostLibrary/CPluginControl_OnOff.h"
#include "platform/HostLibrary/ChannelFormats.h"
#include "platform/HostLibrary/ControlValues.h"
#include "platform/HostLibrary/FourCharCode.h"
#include "platform/HostLibrary/HostLibraryStatus.h"
#include "platform/HostLibrary/NameBuffers.h"
#include "platform/HostLibrary/SChunkHeader.h"

namespace Tessel::Platform::HostLibrary::Testing {

constexpr uint32_t kFixtureManufacturerID = FourCharCode("fxmk");
constexpr uint32_t kFixturePluginID = FourCharCode("fxtr");
constexpr uint32_t kFixtureChunkType = FourCharCode("fxst");
constexpr int32_t kFixtureChunkAttributes = 3;
constexpr int32_t kFixtureChunkSize = kChunkHeaderSize + 8;
constexpr int32_t kFixtureIntProperty = 7;
constexpr char kFixtureManufacturerNames[] = "Fixture Makers\nFixMk\nFM";
constexpr char kFixturePluginNames[] = "Fixture Two-Control Effect\nFixture Effect\nFixture";

constexpr int32_t kBypassControl = 1;
constexpr int32_t kGainControl = 2;
constexpr int32_t kModeControl = 3;
constexpr double kGainMax = 2.0;
constexpr double kModeMax = 3.0;

// The view's rectangle before and after the host gives it a window.
constexpr SViewRect kFixtureInitialViewRect{0, 0, 100, 150};
constexpr SViewRect kFixtureOpenViewRect{0, 0, 120, 200};
constexpr uint32_t kFixtureResizeCode = FourCharCode("fxrs");

// A control over [0, max] with one name: continuous (steps -1) with its value
// text in per cent of the range, or stepped with the step number as text.
class CFixtureControl : public CPluginControl
{
public:
  CFixtureControl(const char* name, double max, double defaultValue, int32_t steps)
    : m_name(name), m_max(max), m_steps(steps)
  {
    SetDefaultControlValue(ToControlValue(defaultValue, 0.0, max));
  }

  double ValueOf(int32_t control) const { return FromControlValue(control, 0.0, m_max); }

  int32_t CountSteps() const override { return m_steps; }

  // A whole number, in per cent for a continuous control; else the default.
  int32_t TextToControlValue(const char* text) const override
  {
    const char* end = text + std::strlen(text);
    int number = 0;
    const auto [rest, error] = std::from_chars(text, end, number);
    if (error != std::errc() || (rest != end && !(IsContinuousControl() && std::strcmp(rest, "%") == 0)))
      return DefaultControlValue();
    const double value = IsContinuousControl() ? m_max * number / 100.0 : number;
    return ToControlValue(value, 0.0, m_max);
  }

  void ControlName(char* buffer, int32_t length) const override { CopyTextToBuffer(m_name.c_str(), buffer, length); }

  bool IsContinuousControl() const override { return m_steps < 0; }

  void ControlValueText(int32_t value, char* buffer, int32_t length) const override
  {
    const double number = IsContinuousControl() ? ValueOf(value) / m_max * 100.0 : ValueOf(value);
    char text[16];
    const auto result = std::to_chars(text, text + sizeof(text) - 2, static_cast<int>(std::lround(number)));
    char* end = result.ptr;
    if (IsContinuousControl())
      *end++ = '%';
    *end = '\0';
    CopyTextToBuffer(text, buffer, length);
  }

private:
  std::string m_name;
  double m_max;
  int32_t m_steps;
};

class CFixtureView : public CCustomView
{
public:
  CFixtureView() { SetRect(kFixtureInitialViewRect); }

  void Draw(const SViewRect&) override { ++m_draws; }

  int m_draws = 0;
};

class CFixtureProcess final : public CEffectProcessMIDI, public CEffectProcessRTAS
{
public:
  static constexpr int32_t kEventAreaCount = 64;

  CFixtureProcess() { DeclareChunk(kFixtureChunkType, "Fixture State", kFixtureChunkAttributes); }

  ~CFixtureProcess() override
  {
    ShutDownMIDI();
    delete m_input;
    delete m_output;
  }

  void SetUpControls() override
  {
    AddControl(new CPluginControl_OnOff(FourCharCode("bypa"), "Bypass\nByp", false, true));
    SetMasterBypassControl(kBypassControl);
    AddControl(new CFixtureControl("Gain", kGainMax, 1.0, -1));
    AddControl(new CFixtureControl("Mode", kModeMax, 0.0, 4));
    if (StartMIDI() != kNoError)
      return;
    m_input = new CMIDIInputNode("Fixture", static_cast<int32_t>(sizeof(m_area)), m_area);
    if (RegisterMIDIInputNode(m_input, 0xFFFF, 1) != kNoError)
    {
      delete m_input;
      m_input = nullptr;
    }
    m_output = new CMIDIOutputNode("Fixture Out", static_cast<int32_t>(sizeof(m_area)));
    if (RegisterMIDIOutputNode(m_output, 0xFFFF) != kNoError)
    {
      delete m_output;
      m_output = nullptr;
    }
  }

  int32_t SetControlValue(int32_t number, int32_t value) override
  {
    m_setCalls.fetch_add(1);
    m_lastSetNumber.store(number);
    m_lastSetValue.store(value);
    return CEffectProcess::SetControlValue(number, value);
  }

  int32_t GetFilterIntProperty(int32_t* value) override
  {
    *value = kFixtureIntProperty;
    return kNoError;
  }

  void RenderAudio(float** inputs, float** outputs, int32_t frames) override
  {
    m_collectedCount = 0;
    if (m_input != nullptr)
      ReadMIDI(frames);
    const float gain = IsMasterBypassed() ? 1.0f : static_cast<float>(GetGain());
    for (int32_t channel = 0; channel < GetOutputChannelCount(); ++channel)
    {
      for (int32_t frame = 0; frame < frames; ++frame)
        outputs[channel][frame] = channel < GetInputChannelCount() ? inputs[channel][frame] * gain : 0.0f;
    }
    m_renders.fetch_add(1);
  }

  // The state chunk: the gain's and the mode's control values.
  int32_t GetChunkSize(uint32_t type, int32_t* size) override
  {
    if (type != kFixtureChunkType)
      return CProcess::GetChunkSize(type, size);
    *size = kFixtureChunkSize;
    return kNoError;
  }

  int32_t GetChunk(uint32_t type, SChunkHeader* chunk) override
  {
    if (type != kFixtureChunkType)
      return CProcess::GetChunk(type, chunk);
    const int32_t values[2] = {GetControlValue(kGainControl), GetControlValue(kModeControl)};
    chunk->size = kFixtureChunkSize;
    std::memcpy(ChunkData(chunk), values, sizeof(values));
    return kNoError;
  }

  int32_t SetChunk(uint32_t type, SChunkHeader* chunk) override
  {
    if (type == kFixtureChunkType && chunk->size == kFixtureChunkSize)
    {
      int32_t values[2];
      std::memcpy(values, ChunkData(chunk), sizeof(values));
      SetControlValue(kGainControl, values[0]);
      SetControlValue(kModeControl, values[1]);
    }
    return CProcess::SetChunk(type, chunk);
  }

  int32_t CompareChunk(SChunkHeader* chunk, bool* isEqual) override
  {
    CProcess::CompareChunk(chunk, isEqual);
    if (!*isEqual || chunk->type != kFixtureChunkType)
      return kNoError;
    const int32_t values[2] = {GetControlValue(kGainControl), GetControlValue(kModeControl)};
    *isEqual = chunk->size == kFixtureChunkSize && std::memcmp(ChunkData(chunk), values, sizeof(values)) == 0;
    return kNoError;
  }

  CCustomView* CreateView() override { return new CFixtureView; }

  // A window makes the view grow, and the host is asked to resize its own.
  int32_t SetViewPort(void* port) override
  {
    const int32_t status = CProcess::SetViewPort(port);
    if (port != nullptr && GetPluginView() != nullptr)
    {
      GetPluginView()->SetRect(kFixtureOpenViewRect);
      SHostCommand command{GetHostIdentifier(), {kFixtureResizeCode, 0, 0, 0}, GetHostIdentifier(), {0, 0}, 0, 38};
      SendHostCommand(command);
    }
    return status;
  }

  // What an editor does when the user drags the gain: touch, write, release.
  void EditGain(double gain)
  {
    TouchControl(kGainControl);
    PostControlValue(kGainControl, ToControlValue(gain, 0.0, kGainMax));
    ReleaseControl(kGainControl);
  }

  double GetGain() const { return FromControlValue(GetControlValue(kGainControl), 0.0, kGainMax); }
  CMIDIInputNode* GetInputNode() const { return m_input; }
  CMIDIOutputNode* GetOutputNode() const { return m_output; }

  // What the render calls and the plug-in's own control-set call saw.
  std::atomic<int> m_renders{0};
  std::atomic<int> m_setCalls{0};
  std::atomic<int32_t> m_lastSetNumber{0};
  std::atomic<int32_t> m_lastSetValue{0};
  int32_t m_collectedCount = 0;
  SMIDIEvent m_area[kEventAreaCount] = {};

private:
  void ReadMIDI(int32_t frames)
  {
    const SMIDISettings settings = GetMIDISettings();
    if (m_input->GetChannel() != settings.channel)
      m_input->SetChannel(settings.channel);
    int32_t count = 0;
    if (m_input->CollectEvents(settings, frames, &count) != kNoError)
      return;
    m_collectedCount = count;
    for (int32_t i = 0; i < count; ++i)
    {
      const SMIDIEvent& event = m_area[i];
      if ((event.data[0] & 0xF0) != 0xB0 || event.data[1] != 7)
        continue;
      PostControlValue(kGainControl, ToControlValue(kGainMax * event.data[2] / 127.0, 0.0, kGainMax));
      if (m_output != nullptr)
        m_output->SendEvent(event.offset, event.data, 3);
    }
  }

  CMIDIInputNode* m_input = nullptr;
  CMIDIOutputNode* m_output = nullptr;
};

class CFixtureGroup : public CEffectGroupMIDI
{
public:
  CFixtureGroup()
  {
    SetManufacturer(kFixtureManufacturerNames, kFixtureManufacturerID);
    SetPluginNames(kFixturePluginNames, 1);
  }

  void CreateEffectTypes() override
  {
    auto* type = new CEffectTypeRTAS(0, kFixturePluginID, 0);
    type->SetNames(kFixturePluginNames);
    type->SetCategory(6);
    type->AddCapability(8);
    type->SetChannelFormats(kChannelFormatStereo, kChannelFormatStereo);
    type->AttachCreator(&CreateProcess, 0);
    AddEffectType(type);
  }

  static CProcess* CreateProcess() { return new CFixtureProcess; }
};

inline CProcessGroup* CreateFixtureGroup()
{
  return new CFixtureGroup;
}

} // namespace Tessel::Platform::HostLibrary::Testing
