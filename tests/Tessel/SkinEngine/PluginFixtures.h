#pragma once

// Fixtures of the publication tests: a plug-in's connection block over
// parameters as the audio side keeps them, output curves and a MIDI
// controller, and a model on a hand-ticked timer.

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "Tessel/SkinEngine/CSkinModel.h"
#include "audio/Plugin/CGUIConnections.h"
#include "audio/Plugin/CMIDIController.h"
#include "audio/Plugin/CMTCaptureCurveFactory.h"
#include "datamodel/Objects/CParamInfo.h"
#include "datamodel/TICaptureObject.h"
#include "foundation/Containers/TIVector.h"
#include "foundation/CoreUtilities/CMemMessageLog.h"
#include "foundation/System/CMTEventProvider.h"
#include "tests/support/CHandTimerProvider.h"

namespace Tessel::SkinEngine::Testing {

// A parameter as the audio side keeps it: a single float and thread-safe
// event providers.
class CAudioParam : public virtual IParamObject
{
public:
  CAudioParam(const char* name, int type, float min, float max) : m_info(type, min, max, min, name) {}

  Core::IEventProvider& GetValueChangedEvent() override { return m_changed; }
  float GetValue() const override { return m_value; }
  DataModel::IConstObjectInfo& GetObjectInfo() override { return m_info; }
  DataModel::Objects::IConstParamInfo& GetInfo() override { return m_info; }
  DataModel::Objects::CParamInfo& GetParamInfo() { return m_info; }
  Core::IEventProvider& GetCaptureBeginEvent() override { return m_begin; }
  Core::IEventProvider& GetCaptureEndEvent() override { return m_end; }
  bool IsCaptured() const override { return false; }
  void SetValue(float value) override
  {
    if (m_value.exchange(value) != value)
      m_changed.Notify();
  }
  void BeginCapture() override {}
  void EndCapture() override {}

private:
  std::atomic<float> m_value{0.0f};
  DataModel::Objects::CParamInfo m_info;
  System::CMTEventProvider m_changed;
  System::CMTEventProvider m_begin;
  System::CMTEventProvider m_end;
};

// A list of borrowed objects seen as a vector of I.
template <typename I>
class TBorrowedList : public virtual Containers::TIVector<I>
{
public:
  int GetCount() const override { return static_cast<int>(items.size()); }
  const I& GetAt(int index) const override { return *items[static_cast<std::size_t>(index)]; }
  I& GetAt(int index) override { return *items[static_cast<std::size_t>(index)]; }

  std::vector<I*> items;
};

// Three inputs ("Bypass", "Depth" of type 3, "Freq" in Hz with a converter
// of its own), two outputs, one output curve, and a MIDI controller with a
// setting per parameter (more input settings when asked).
struct SPlugin
{
  explicit SPlugin(int extraInputSettings = 0) : midi(3 + extraInputSettings, 2, 2)
  {
    inputs.emplace_back(std::make_unique<CAudioParam>("Bypass", 0, 0.0f, 1.0f));
    inputs.emplace_back(std::make_unique<CAudioParam>("Depth", 3, 0.0f, 1.0f));
    inputs.emplace_back(std::make_unique<CAudioParam>("Freq", 2, 20.0f, 20000.0f));
    inputs[2]->GetParamInfo().SetUnit("Hz");
    inputs[2]->GetParamInfo().SetDefault(1000.0f);
    outputs.emplace_back(std::make_unique<CAudioParam>("Level", 2, 0.0f, 1.0f));
    outputs.emplace_back(std::make_unique<CAudioParam>("Phase", 2, -1.0f, 1.0f));
    for (auto& input : inputs)
      inputList.items.push_back(input.get());
    for (auto& output : outputs)
      outputList.items.push_back(output.get());
    curveList.items.push_back(&curve);
    connections.SetInputParams(&inputList);
    connections.SetOutputParams(&outputList);
    connections.SetCurveFactories(&curveList);
    connections.SetMIDIController(&midi);
  }

  Audio::Plugin::IMIDICCSetting& InputSetting(int index) { return midi.GetInputCCSettings().GetAt(index); }
  Audio::Plugin::IMIDICCSetting& OutputSetting(int index) { return midi.GetOutputCCSettings().GetAt(index); }

  std::vector<std::unique_ptr<CAudioParam>> inputs;
  std::vector<std::unique_ptr<CAudioParam>> outputs;
  Audio::Plugin::CMTCaptureCurveFactory curve;
  TBorrowedList<IParamObject> inputList;
  TBorrowedList<IConstParamObject> outputList;
  TBorrowedList<DataModel::Objects::IConstCaptureCurveFactory> curveList;
  Audio::Plugin::CMIDIController midi;
  Audio::Plugin::CGUIConnections connections;
};

// A model on a hand-ticked timer; the timer outlives it.
struct STickedModel
{
  Tessel::Testing::CHandTimerProvider timer;
  CoreUtilities::CMemMessageLog log;
  std::unique_ptr<CSkinModel> model = std::make_unique<CSkinModel>(&timer, nullptr, &log);
};

} // namespace Tessel::SkinEngine::Testing
