/*
 * Tests the object behind a plug-in instance: its parameters, MIDI and automation settings, editor
 * connection, presets, saved state, undo history and audio block services. Most tests build an
 * instance around a meter filter or a stereo phaser, change it through its parameters or settings,
 * and compare the result with the state text or with a second instance. Input index 0 is the
 * bypass, so filter parameter n sits at input index n + 1, while the state text numbers the
 * filter's parameters from param0. Global settings live in the shared static settings object,
 * which instances follow as long as their flags say so.
 */
#include "audio/Plugin/CAudioPluginInternalsBase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "audio/DSP/CAudioStream.h"
#include "audio/DSP/CAudioStreams.h"
#include "audio/DSP/CDynamicParamsVariations.h"
#include "audio/DSP/CParamsValues.h"
#include "audio/Plugin/CAudioPluginDefaultSettings.h"
#include "audio/Plugin/CConstMTCaptureCurveFactories.h"
#include "audio/PluginsFilters/CStereoPhaser.h"
#include "foundation/Core/CAutoLock.h"
#include "tests/audio/DSP/CMonoMeterFilter.h"
#include "tests/audio/Plugin/CAudioPluginInternalsFixtures.h"
#include "tests/audio/Plugin/CAudioPluginModelFixtures.h"
#include "tests/support/AllocationCounter.h"

namespace Tessel::Audio::Plugin::Testing {
namespace {

using DSP::Testing::CMonoMeterFilter;
using CInternals = CPluginInternalsTest;

// The meter filter: parameters P0..P7 and Phase, each 0..100 with default
// its index; outputs Peak and Blocks.
DSP::IFilter* NewMeter()
{
  return new CMonoMeterFilter();
}

// Collects the current values in input order, so the first one is the bypass and the filter's
// parameters follow.
std::vector<float> ValuesOf(CInputParams& params)
{
  std::vector<float> values;
  for (int i = 0; i < params.GetCount(); ++i)
    values.push_back(params.GetAt(i).GetValue());
  return values;
}

std::string TextOf(const DataModel::Objects::IConstParamInfo& info, float value)
{
  // ValueToText hands back a new[] buffer that the caller has to free, hence the copy into a
  // string before the delete.
  char* text = nullptr;
  info.GetValueToText()->ValueToText(value, &text);
  std::string result = text;
  delete[] text;
  return result;
}

void ExpectSameSettings(const Containers::TIConstVector<IMIDICCSetting>& expected,
                        const Containers::TIConstVector<IMIDICCSetting>& actual)
{
  // A failed ASSERT leaves only this helper, not the calling test. It is needed here because the
  // loop indexes both lists by the expected count.
  ASSERT_EQ(expected.GetCount(), actual.GetCount());
  for (int i = 0; i < expected.GetCount(); ++i)
  {
    SCOPED_TRACE(i);
    const IMIDICCSetting& e = expected.GetAt(i);
    const IMIDICCSetting& a = actual.GetAt(i);
    EXPECT_EQ(e.GetChannel(), a.GetChannel());
    EXPECT_EQ(e.GetNumber(), a.GetNumber());
    EXPECT_EQ(e.IsEnabled(), a.IsEnabled());
    EXPECT_EQ(e.GetCurve(), a.GetCurve());
    EXPECT_EQ(e.GetMin(), a.GetMin());
    EXPECT_EQ(e.GetMax(), a.GetMax());
  }
}

// An automation setting is compared by its enabled flag alone, unlike the MIDI settings above with
// their channel, number, curve and range.
void ExpectSameSettings(const Containers::TIConstVector<IAutomationSetting>& expected,
                        const Containers::TIConstVector<IAutomationSetting>& actual)
{
  ASSERT_EQ(expected.GetCount(), actual.GetCount());
  for (int i = 0; i < expected.GetCount(); ++i)
    EXPECT_EQ(expected.GetAt(i).IsEnabled(), actual.GetAt(i).IsEnabled()) << i;
}

// -- Parameters and settings ------------------------------------------------

TEST_F(CInternals, TheBypassComesFirstAndEachParameterHasItsSettings)
{
  struct SCase
  {
    const char* name;
    DSP::IFilter* filter;
    // The count includes the bypass: nine filter parameters give 10, and an instance without a
    // filter still has 1.
    int inputs;
    int outputs;
    const char* firstFilterParam;
  };
  const SCase cases[] = {
    {"meter", NewMeter(), 10, 2, "P0"},
    {"stereo phaser", new PluginsFilters::CStereoPhaser(), 10, 0, "Gain"},
    {"no filter", nullptr, 1, 0, nullptr},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    // Init is not called here, so the parameter lists and the controller's settings must already
    // be complete after construction.
    const CAudioPluginInternalsBase internals(c.filter, nullptr, 20.0, nullptr, nullptr, m_settings.get());
    const auto& inputs = internals.GetInputParamInfos();
    ASSERT_EQ(c.inputs, inputs.GetCount());
    const DataModel::Objects::IConstParamInfo& bypass = inputs.GetAt(0);
    EXPECT_STREQ("Bypass", bypass.GetName());
    EXPECT_EQ(0, bypass.GetType());
    EXPECT_EQ(0.0f, bypass.GetMin());
    EXPECT_EQ(1.0f, bypass.GetMax());
    EXPECT_EQ(0.0f, bypass.GetDefault());
    EXPECT_EQ("Off", TextOf(bypass, 0.0f));
    EXPECT_EQ("On", TextOf(bypass, 1.0f));
    if (c.firstFilterParam != nullptr)
    {
      EXPECT_STREQ(c.firstFilterParam, inputs.GetAt(1).GetName());
    }
    EXPECT_EQ(c.outputs, internals.GetOutputParamInfos().GetCount());
    const CMIDIController& controller = internals.GetMIDIController();
    // There is one controller setting per input, bypass included. Each output has both a
    // controller setting and an automation setting, so those two lists have the same length.
    EXPECT_EQ(c.inputs, controller.GetInputCCSettings().GetCount());
    EXPECT_EQ(c.outputs, controller.GetOutputCCSettings().GetCount());
    EXPECT_EQ(c.outputs, controller.GetAutomationSettings().GetCount());
  }
}

TEST_F(CInternals, ANewInstanceStartsFromTheGlobalSettingsAsTheyAreInMemory)
{
  // The first instance loads the file: MIDI input 1 on controller 42.
  WriteFile("global.pref", "<GlobalSettings><version>2</version><inputCCSettings><item1><number>42</number>"
                           "</item1></inputCCSettings></GlobalSettings>");
  // item1 in the file is input index 1, the meter's P0, because index 0 belongs to the bypass.
  SInstance first(NewMeter(), nullptr, m_settings.get());
  CAudioPluginDefaultSettings& global = *m_settings->GetDefaultSettings();
  EXPECT_EQ(42, first.internals.GetMIDIController().GetInputCCSettings().GetAt(1).GetNumber());

  // Changing the file between the two instances tells memory from disk: a second read would give
  // 43, while the settings in memory still say 42.
  WriteFile("global.pref", "<GlobalSettings><version>2</version><inputCCSettings><item1><number>43</number>"
                           "</item1></inputCCSettings></GlobalSettings>");
  SInstance second(NewMeter(), nullptr, m_settings.get());
  const CMIDIController& controller = second.internals.GetMIDIController();
  EXPECT_EQ(42, controller.GetInputCCSettings().GetAt(1).GetNumber()) << "the file is read once per process";

  // The lists are sized for the meter, with the bypass and nine parameters as inputs and Peak and
  // Blocks as outputs. The calls below fill them from the global settings.
  CMIDIController::CMIDICCSettings inputs(10), outputs(2);
  CMIDIController::CAutomationSettings automations(2);
  global.GetInputCCSettings(inputs);
  global.GetOutputCCSettings(outputs);
  global.GetAutomationSettings(automations);
  ExpectSameSettings(inputs, controller.GetInputCCSettings());
  ExpectSameSettings(outputs, controller.GetOutputCCSettings());
  ExpectSameSettings(automations, controller.GetAutomationSettings());
  EXPECT_STREQ("User", second.internals.GetProgramName());
  EXPECT_TRUE(second.internals.GetMIDIInputDefault().GetValue());
  EXPECT_TRUE(second.internals.GetMIDIOutputDefault().GetValue());
  EXPECT_TRUE(second.internals.GetAutomationOutputDefault().GetValue());
}

TEST_F(CInternals, AnInstanceFollowsTheGlobalSettingsOnlyWhileItsFlagsAreSet)
{
  SInstance following(NewMeter(), nullptr, m_settings.get());
  SInstance own(NewMeter(), nullptr, m_settings.get());
  // The flags are cleared before the global settings change. In the other order this instance
  // would still be following and would take over the new values.
  own.internals.GetMIDIInputDefault().SetValue(false);
  own.internals.GetMIDIOutputDefault().SetValue(false);
  own.internals.GetAutomationOutputDefault().SetValue(false);
  CAudioPluginDefaultSettings& global = *m_settings->GetDefaultSettings();

  CMIDIController::CMIDICCSettings inputs(10), outputs(2);
  CMIDIController::CAutomationSettings automations(2);
  global.GetInputCCSettings(inputs);
  global.GetOutputCCSettings(outputs);
  global.GetAutomationSettings(automations);
  // These edits touch only the local lists. The instances see nothing until the Set calls below
  // hand the lists back to the global settings.
  inputs.GetAt(3).SetNumber(77);
  outputs.GetAt(1).SetChannel(9);
  // The flag is inverted instead of set to a fixed value, so it is a real change whatever the
  // default is.
  automations.GetAt(0).SetEnabled(!automations.GetAt(0).IsEnabled());
  global.SetInputCCSettings(inputs);
  global.SetOutputCCSettings(outputs);
  global.SetAutomationSettings(automations);

  const CMIDIController& follows = following.internals.GetMIDIController();
  ExpectSameSettings(inputs, follows.GetInputCCSettings());
  ExpectSameSettings(outputs, follows.GetOutputCCSettings());
  ExpectSameSettings(automations, follows.GetAutomationSettings());
  const CMIDIController& keeps = own.internals.GetMIDIController();
  // The instance that stopped following keeps its old values: number 3 for input 3 instead of 77,
  // channel 1 instead of 9, and the automation flag as it was before the flip.
  EXPECT_EQ(3, keeps.GetInputCCSettings().GetAt(3).GetNumber());
  EXPECT_EQ(1, keeps.GetOutputCCSettings().GetAt(1).GetChannel());
  EXPECT_NE(automations.GetAt(0).IsEnabled(), keeps.GetAutomationSettings().GetAt(0).IsEnabled());
}

// -- Life cycle --------------------------------------------------------------

TEST_F(CInternals, InitHandsTheConnectionBlockToTheEditorAndShutdownTakesItBack)
{
  int destroyed = 0;
  auto* gui = new CFakeGUI(&destroyed);
  auto* filter = new CMonoMeterFilter();
  {
    // The inner block ends the instance's life before the last check, which needs the editor's
    // destructor to have run.
    CAudioPluginInternalsBase internals(filter, nullptr, 20.0, gui, nullptr, m_settings.get());
    // The parameter objects and curve factories belong to the test, and the connection block only
    // points to them. They are declared after the instance and so are destroyed before it, which
    // is why Shutdown has to detach the editor while they still exist.
    CInputParams inputs(internals.GetInputParamInfos());
    COutputParams outputs(internals.GetOutputParamInfos());
    // The factories get the instance's own curve lock, so both sides guard the curves with the
    // same lock.
    CConstMTCaptureCurveFactories curves(filter->GetCurveInfos(), filter->GetOutputCurves(),
                                         &internals.GetCurveLock());
    internals.Init(&inputs, &outputs, &curves);

    ASSERT_EQ(1, gui->attached);
    // The block is checked by address, so the editor must work on the very objects of this
    // instance and not on copies.
    const IPluginGUIConnections& block = *gui->connections;
    EXPECT_EQ(&internals.GetProductInfo(), block.GetProductInfo());
    EXPECT_EQ(&filter->GetProcessInfo(), block.GetProcessInfo());
    EXPECT_EQ(&inputs, block.GetInputParams());
    EXPECT_EQ(&outputs, block.GetOutputParams());
    EXPECT_EQ(&curves, block.GetCurveFactories());
    EXPECT_EQ(&internals.GetPluginModel(), block.GetPluginModel());
    EXPECT_EQ(&internals, block.GetPluginState());
    EXPECT_EQ(&internals.GetHistory(), block.GetHistoryManager());
    EXPECT_EQ(&internals.GetMIDIController(), block.GetMIDIController());
    EXPECT_EQ(m_settings->GetDefaultSettings(), block.GetDefaultSettings());
    EXPECT_EQ(&internals.GetMIDIInputDefault(), block.GetUseDefaultMIDIInput());
    EXPECT_EQ(&internals.GetMIDIOutputDefault(), block.GetUseDefaultMIDIOutput());
    EXPECT_EQ(&internals.GetAutomationOutputDefault(), block.GetUseDefaultAutomationOutput());
    EXPECT_EQ(&internals.GetPresets(), block.GetFactoryPresets());
    EXPECT_EQ(m_settings->GetDataPaths(), block.GetDataPaths());

    internals.Shutdown();
    EXPECT_EQ(1, gui->detached);
    EXPECT_EQ(nullptr, gui->connections);
    EXPECT_EQ(0, destroyed) << "the editor lives until the instance goes";
  }
  EXPECT_EQ(1, destroyed);
}

TEST_F(CInternals, WithoutStaticSettingsTheBlockHasNoGlobalSettingsOrPaths)
{
  SInstance instance(NewMeter(), nullptr, nullptr);
  EXPECT_EQ(nullptr, instance.internals.GetConnections().GetDefaultSettings());
  EXPECT_EQ(nullptr, instance.internals.GetConnections().GetDataPaths());
  // The instance still has its full set of controller settings and can write its state, so neither
  // depends on the static settings being there.
  EXPECT_EQ(10, instance.internals.GetMIDIController().GetInputCCSettings().GetCount());
  EXPECT_NE("", StateText(instance.internals));
}

TEST_F(CInternals, TheProductInfoIsTheGivenOneElseTheFiltersElseAnEmptyOne)
{
  const DataModel::Objects::CProductInfo given("Stereo Phaser", "2.51", "(c)", "web");
  const CAudioPluginInternalsBase withInfo(NewMeter(), nullptr, 20.0, nullptr, &given, m_settings.get());
  EXPECT_NE(&given, &withInfo.GetProductInfo()) << "a copy";
  EXPECT_STREQ("2.51", withInfo.GetProductInfo().GetVersion());

  const CAudioPluginInternalsBase withFilter(NewMeter(), nullptr, 20.0, nullptr, nullptr, m_settings.get());
  EXPECT_STREQ("Meter", withFilter.GetProductInfo().GetName());

  const CAudioPluginInternalsBase bare(nullptr, nullptr, 20.0, nullptr, nullptr, m_settings.get());
  const CAudioPluginInternalsBase other(nullptr, nullptr, 20.0, nullptr, nullptr, m_settings.get());
  EXPECT_STREQ("", bare.GetProductInfo().GetName());
  EXPECT_STREQ("", bare.GetProductInfo().GetCopyright());
  // Both instances without a filter or given info return the same empty object, so the address
  // must match and not just the text.
  EXPECT_EQ(&bare.GetProductInfo(), &other.GetProductInfo());
}

// A meter that records the setup values it is initialised with.
class CSetupMeter : public CMonoMeterFilter
{
public:
  void SetSetupParams(const Values& values) override { setup = values.GetValue(0); }
  // Starts at a value the test never passes, so a missing SetSetupParams call would show as -1
  // instead of 7.
  float setup = -1.0f;
};

TEST_F(CInternals, SetSampleRateSetsUpThePacingTheBypassRampAndTheFilter)
{
  auto* filter = new CSetupMeter();
  auto* setupValues = new DSP::CParamsValues(1);
  setupValues->SetValue(0, 7.0f);
  CAudioPluginInternalsBase internals(filter, setupValues, 20.0, nullptr, nullptr, m_settings.get());

  // The second argument asks for a reset. With true the filter receives its parameters once; the
  // later call with false changes the rate and must leave that call count at 1.
  internals.SetSampleRate(44100.0, true);
  EXPECT_EQ(1, filter->setParamsCalls) << "reset hands the defaults to the filter";
  EXPECT_EQ(7.0f, filter->setup);

  // Clears the due flag first, so that finding it set further down can only come from the change
  // of rate.
  internals.GetOutputDataSync().ResetDue();
  internals.SetSampleRate(48000.0, false);
  EXPECT_EQ(48000.0, filter->GetSampleRate());
  EXPECT_EQ(1, filter->setParamsCalls) << "no reset: the parameters stay";
  DSP::CFilterBypassManager& bypass = internals.GetBypassManager();
  EXPECT_EQ(48000.0, bypass.GetSampleRate());
  bypass.SetBypass(true);
  // Ten milliseconds at 48000 Hz are 480 samples, so each sample moves the ramp by 1/480. The sign
  // is negative because switching the bypass on fades the filter out.
  EXPECT_FLOAT_EQ(-1.0f / 480.0f, bypass.GetIncrement()) << "10 ms at 48 kHz";
  EXPECT_TRUE(internals.GetOutputDataSync().IsDue()) << "the first block at a new rate publishes";
  internals.GetOutputDataSync().ResetDue();
  // At 20 outputs per second and 48000 Hz an output is due every 2400 samples. The first call
  // stops one sample short of that, and the next call supplies it.
  internals.AdvanceOutputDataSync(2399);
  EXPECT_FALSE(internals.GetOutputDataSync().IsDue());
  internals.AdvanceOutputDataSync(1);
  EXPECT_TRUE(internals.GetOutputDataSync().IsDue()) << "20 outputs per second";
}

TEST_F(CInternals, AFilterWithItsOwnPacingKeepsIt)
{
  auto* filter = new CMonoMeterFilter();
  // The filter now brings its own pacing object, and the instance uses that one, as the address
  // check below shows.
  filter->UseSync(true);
  filter->GetSync().SetSampleRate(44100.0);
  CAudioPluginInternalsBase internals(filter, nullptr, 25.0, nullptr, nullptr, m_settings.get());
  EXPECT_EQ(&filter->GetSync(), &internals.GetOutputDataSync());
  EXPECT_EQ(25.0, filter->GetSync().GetRefreshRate()) << "the rate of the first instance is the default";

  filter->GetSync().ResetDue();
  // At 44100 Hz and 25 outputs per second the interval is 1764 samples, so this advance would go
  // far past it. The count has to stay 0, otherwise the samples would be counted twice, by the
  // instance and by the filter.
  internals.AdvanceOutputDataSync(100000);
  EXPECT_EQ(0, filter->GetSync().GetSampleCount()) << "the filter advances its own";
}

// -- Presets -----------------------------------------------------------------

TEST_F(CInternals, WithoutAReadableBankThePresetsAreTheFiltersOwn)
{
  // The case without a bank has to run first, since the damaged file written for the second case
  // stays in place. The cast gives both list elements the same type; a bare nullptr would stop the
  // list's type from being deduced.
  for (const char* bank : {static_cast<const char*>(nullptr), "<Presets><PresetCount>1</Pre"})
  {
    SCOPED_TRACE(bank != nullptr ? "damaged bank" : "no bank");
    if (bank != nullptr)
      WriteFile("factory.presets", bank);
    SInstance instance(new PluginsFilters::CStereoPhaser(), nullptr, m_settings.get());
    const DSP::ILegacyPresets& builtIn = instance.internals.GetFilter()->GetLegacyPresets();
    CAudioPluginInternalsBase::Presets& presets = instance.internals.GetPresets();
    // Without this check two empty lists would match and the test would prove nothing.
    ASSERT_GT(builtIn.GetPresetCount(), 0);
    ASSERT_EQ(builtIn.GetPresetCount(), presets.GetCount());
    EXPECT_STREQ(builtIn.GetPreset(0).GetName(), presets.GetAt(0).GetName());
  }
}

TEST_F(CInternals, TheBanksPresetsAreReadThroughTheStateAndLimitedToTheRanges)
{
  // The first preset holds only a name, which is enough for it to be listed. The second asks for a
  // param3 of 1000, far beyond the parameter's range.
  WriteFile("factory.presets", "<Presets><PresetCount>2</PresetCount>"
                               "<Preset0><progName>Soft</progName></Preset0>"
                               "<Preset1><version>2</version><progName>Wild</progName><bypass>1</bypass>"
                               "<inputParams><paramCount>9</paramCount><param3>1000</param3></inputParams>"
                               "</Preset1></Presets>");
  SInstance instance(new PluginsFilters::CStereoPhaser(), nullptr, m_settings.get());
  CAudioPluginInternalsBase::Presets& presets = instance.internals.GetPresets();
  ASSERT_EQ(2, presets.GetCount());
  EXPECT_STREQ("Soft", presets.GetAt(0).GetName());

  // Applying the preset goes through the same reading code as a saved state, so it changes the
  // program name and the bypass as well as the filter's parameters.
  presets.GetAt(1).Apply();
  EXPECT_STREQ("Wild", instance.internals.GetProgramName());
  EXPECT_EQ(1.0f, instance.inputs.GetAt(0).GetValue());
  // Confirms that param3 is input index 4, since the bypass shifts the filter's parameters by one.
  // The value 1000 is then cut to the maximum of 100.
  EXPECT_STREQ("Feedback", instance.internals.GetInputParamInfos().GetAt(4).GetName());
  EXPECT_EQ(100.0f, instance.inputs.GetAt(4).GetValue()) << "a damaged preset stays within the feedback's range";
}

// -- State -----------------------------------------------------------------

TEST_F(CInternals, ANewInstanceWritesThisState)
{
  SInstance instance(new PluginsFilters::CStereoPhaser(), nullptr, m_settings.get());
  // The full text pins the element order and the number format. The bypass has its own element and
  // is not part of paramCount. No settings lists appear, because all three flags say that the
  // global ones are followed. The value 0.40000000596 is 0.4 stored as a float and printed with
  // more digits than a float holds.
  EXPECT_EQ("<?xml version=\"1.0\" encoding=\"utf-8\" ?><Preset><version>2</version><progName>User</progName>"
            "<bypass>0</bypass><inputParams><paramCount>9</paramCount><param0>0</param0><param1>100</param1>"
            "<param2>0</param2><param3>0</param3><param4>4</param4><param5>70</param5>"
            "<param6>0.40000000596</param6><param7>0</param7><param8>100</param8></inputParams>"
            "<MIDIInputDefault>1</MIDIInputDefault><MIDIOutputDefault>1</MIDIOutputDefault><model />"
            "<AutomationOutputDefault>1</AutomationOutputDefault></Preset>",
            StateText(instance.internals));

  // With the last argument false the parameter objects are not connected, so the bypass and
  // inputParams elements are left out and the rest is still written.
  SInstance beforeInit(new PluginsFilters::CStereoPhaser(), nullptr, m_settings.get(), false);
  EXPECT_EQ("<?xml version=\"1.0\" encoding=\"utf-8\" ?><Preset><version>2</version><progName>User</progName>"
            "<MIDIInputDefault>1</MIDIInputDefault><MIDIOutputDefault>1</MIDIOutputDefault><model />"
            "<AutomationOutputDefault>1</AutomationOutputDefault></Preset>",
            StateText(beforeInit.internals))
    << "no parameter objects yet";
}

TEST_F(CInternals, TheStateCarriesEverythingIntoAnotherInstance)
{
  CFakeModelServices services;
  // The services are registered statically, not per instance. They must outlive both instances, so
  // the registration is removed only after the inner block has destroyed them.
  CAudioPluginModel::SetModelServices(&services);
  WriteFile("model.model", "phaser");
  {
    auto* guiA = new CFakeGUI();
    SInstance a(NewMeter(), guiA, m_settings.get());
    a.internals.SetProgramName("Lead");
    a.inputs.Raw(0).SetValue(1.0f);
    a.inputs.Raw(4).SetValue(55.5f);
    // With the flags cleared the instance holds settings of its own, and these have to travel
    // inside the state. Left set, they would make the second instance follow the global settings
    // instead.
    a.internals.GetMIDIInputDefault().SetValue(false);
    a.internals.GetMIDIOutputDefault().SetValue(false);
    a.internals.GetAutomationOutputDefault().SetValue(false);
    CMIDIController& controller = a.internals.GetMIDIController();
    // Every field gets its own value here, so a field that is lost or swapped on the way shows up
    // in the comparison.
    IMIDICCSetting& input = controller.GetInputCCSettings().GetAt(4);
    input.SetChannel(3);
    input.SetNumber(21);
    input.SetEnabled(true);
    input.SetCurve(DataModel::Objects::kParamValueCurveLog1);
    input.SetMin(10.0f);
    input.SetMax(90.0f);
    controller.GetOutputCCSettings().GetAt(1).SetNumber(100);
    controller.GetAutomationSettings().GetAt(1).SetEnabled(!controller.GetAutomationSettings().GetAt(1).IsEnabled());
    guiA->zoom = 3;
    // The fake model's state is one value, 0 after loading.
    std::string text = StateText(a.internals);
    // The position found here is used in the replace below, so the test has to stop if the text is
    // missing.
    ASSERT_NE(std::string::npos, text.find("<value>0</value>")) << text;
    // The 16 is the length of "<value>0</value>". Reading the edited text back into the same
    // instance sets the model's value to 8, which a freshly loaded model would not have, so the
    // second instance can only get it from the state.
    ReadStateText(a.internals, text.replace(text.find("<value>0</value>"), 16, "<value>8</value>"));
    text = StateText(a.internals);
    ASSERT_NE(std::string::npos, text.find("<model><phaser><value>8</value></phaser></model>")) << text;
    ASSERT_NE(std::string::npos, text.find("<GUI><zoom>3</zoom></GUI><model>")) << text;

    auto* guiB = new CFakeGUI();
    SInstance b(NewMeter(), guiB, m_settings.get());
    ReadStateText(b.internals, text);
    // Equal texts cover everything the state holds. The checks after it look at the objects
    // themselves, which would also catch a value that is written correctly but never reaches them.
    EXPECT_EQ(text, StateText(b.internals));
    EXPECT_STREQ("Lead", b.internals.GetProgramName());
    EXPECT_EQ(ValuesOf(a.inputs), ValuesOf(b.inputs));
    EXPECT_FALSE(b.internals.GetMIDIInputDefault().GetValue());
    ExpectSameSettings(controller.GetInputCCSettings(), b.internals.GetMIDIController().GetInputCCSettings());
    ExpectSameSettings(controller.GetOutputCCSettings(), b.internals.GetMIDIController().GetOutputCCSettings());
    ExpectSameSettings(controller.GetAutomationSettings(),
                       b.internals.GetMIDIController().GetAutomationSettings());
    EXPECT_EQ(3, guiB->zoom);
  }
  CAudioPluginModel::SetModelServices(nullptr);
  // No model objects may be left once both instances are gone.
  EXPECT_EQ(0, services.live);
}

// Every case starts from an instance moved away from its defaults: bypass 1,
// every parameter 50, program "Before".
TEST_F(CInternals, OldPartialAndDamagedStatesFallBackToDefaults)
{
  struct SCase
  {
    const char* name;
    std::string state;
    // A state without progName gives "Default", not the "User" of a new instance and not the
    // earlier "Before".
    const char* programName;
    // The bypass comes first, then P0 to P7 and Phase. The meter's defaults equal their index, so
    // a fully defaulted instance reads 0, then 0 to 8.
    std::vector<float> values;
  };
  // Parameter n holds 10 + n, so a value read into the wrong place differs from the expected one
  // and from the default.
  const std::string allParams = "<param0>10</param0><param1>11</param1><param2>12</param2><param3>13</param3>"
                                "<param4>14</param4><param5>15</param5><param6>16</param6><param7>17</param7>"
                                "<param8>18</param8>";
  // Numbers outside a range are cut to its ends: 1000 becomes 100, -1e30 becomes 0, a bypass of 7
  // becomes 1 and one of -3 becomes 0. Text that gives no finite float falls back to the
  // parameter's default: nan gives 2 for P2, 1e40 overflows and gives 3 for P3, "loud" gives 4 and
  // an empty element 5. A paramCount above the filter's own does not bring in param9, and a
  // missing one does not stop param0 from being read.
  const SCase cases[] = {
    {"empty", "<Preset />", "Default", {0, 0, 1, 2, 3, 4, 5, 6, 7, 8}},
    {"all values",
     "<Preset><version>2</version><progName>Lead</progName><bypass>1</bypass><inputParams><paramCount>9"
     "</paramCount>" + allParams + "</inputParams></Preset>",
     "Lead",
     {1, 10, 11, 12, 13, 14, 15, 16, 17, 18}},
    {"param3 missing",
     "<Preset><inputParams><paramCount>9</paramCount><param0>10</param0><param1>11</param1><param2>12</param2>"
     "<param4>14</param4><param5>15</param5><param6>16</param6><param7>17</param7><param8>18</param8>"
     "</inputParams></Preset>",
     "Default",
     {0, 10, 11, 12, 3, 14, 15, 16, 17, 18}},
    {"paramCount beyond the filter's",
     "<Preset><inputParams><paramCount>100</paramCount>" + allParams + "<param9>19</param9></inputParams></Preset>",
     "Default",
     {0, 10, 11, 12, 13, 14, 15, 16, 17, 18}},
    {"no paramCount", "<Preset><inputParams><param0>10</param0></inputParams></Preset>", "Default",
     {0, 10, 1, 2, 3, 4, 5, 6, 7, 8}},
    {"no inputParams", "<Preset><bypass>1</bypass></Preset>", "Default", {1, 0, 1, 2, 3, 4, 5, 6, 7, 8}},
    {"values beyond the ranges or no numbers",
     "<Preset><bypass>7</bypass><inputParams><param0>1000</param0><param1>-1e30</param1><param2>nan</param2>"
     "<param3>1e40</param3><param4>loud</param4><param5></param5></inputParams></Preset>",
     "Default",
     {1, 100, 0, 2, 3, 4, 5, 6, 7, 8}},
    {"a negative bypass", "<Preset><bypass>-3</bypass></Preset>", "Default", {0, 0, 1, 2, 3, 4, 5, 6, 7, 8}},
    {"a bypass that is no number", "<Preset><bypass>on</bypass></Preset>", "Default",
     {0, 0, 1, 2, 3, 4, 5, 6, 7, 8}},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    SInstance instance(NewMeter(), nullptr, m_settings.get());
    instance.internals.SetProgramName("Before");
    // Neither value is a default, so a parameter that the state leaves out and the reader forgets
    // to reset would keep 50 or 1 and fail.
    for (int i = 0; i < instance.inputs.GetCount(); ++i)
      instance.inputs.Raw(i).SetValue(i == 0 ? 1.0f : 50.0f);

    ReadStateText(instance.internals, c.state);
    EXPECT_STREQ(c.programName, instance.internals.GetProgramName());
    EXPECT_EQ(c.values, ValuesOf(instance.inputs));
  }
}

TEST_F(CInternals, StoredSettingsAreReadOverTheGlobalOnes)
{
  SInstance instance(NewMeter(), nullptr, m_settings.get());
  CAudioPluginDefaultSettings& global = *m_settings->GetDefaultSettings();
  CMIDIController& controller = instance.internals.GetMIDIController();
  // These lists serve as the expected values: the global settings are copied once and then
  // adjusted by what each state stores.
  CMIDIController::CMIDICCSettings globalInputs(10);
  CMIDIController::CAutomationSettings globalAutomations(2);
  global.GetInputCCSettings(globalInputs);
  global.GetAutomationSettings(globalAutomations);

  // A list shorter than the instance's: the rest is the global settings.
  controller.GetInputCCSettings().GetAt(5).SetNumber(99);
  // Only setting1 is present although the count says 2, so setting0 must come from the global
  // settings as well as everything from index 2 on. The 99 set just before at index 5 has to
  // disappear.
  ReadStateText(instance.internals, "<Preset><version>2</version><MIDIInputDefault>0</MIDIInputDefault>"
                                    "<MIDIInputSettings><settingCount>2</settingCount><setting1><number>64"
                                    "</number></setting1></MIDIInputSettings></Preset>");
  EXPECT_FALSE(instance.internals.GetMIDIInputDefault().GetValue());
  EXPECT_EQ(64, controller.GetInputCCSettings().GetAt(1).GetNumber());
  globalInputs.GetAt(1).SetNumber(64);
  ExpectSameSettings(globalInputs, controller.GetInputCCSettings());

  // Version 1 held no automation settings: whatever it says is ignored.
  const bool first = !globalAutomations.GetAt(0).IsEnabled();
  // Both flags are the opposite of the global ones, so ignoring the stored section and reading it
  // give different results.
  const bool second = !globalAutomations.GetAt(1).IsEnabled();
  const std::string automationOff =
    "<AutomationOutputDefault>0</AutomationOutputDefault><AutomationOutputSettings><setting0><enabled>" +
    std::to_string(first) + "</enabled></setting0><setting1><enabled>" + std::to_string(second) +
    "</enabled></setting1></AutomationOutputSettings></Preset>";
  // The flag stays true and the automation settings equal the global ones, although the text asks
  // for the opposite of both.
  ReadStateText(instance.internals, "<Preset><version>1</version>" + automationOff);
  EXPECT_TRUE(instance.internals.GetAutomationOutputDefault().GetValue());
  ExpectSameSettings(globalAutomations, controller.GetAutomationSettings());

  // Only the version number differs from the previous read, so it alone decides whether the
  // automation part counts.
  ReadStateText(instance.internals, "<Preset><version>2</version>" + automationOff);
  EXPECT_FALSE(instance.internals.GetAutomationOutputDefault().GetValue());
  EXPECT_EQ(first, controller.GetAutomationSettings().GetAt(0).IsEnabled());
  EXPECT_EQ(second, controller.GetAutomationSettings().GetAt(1).IsEnabled());
  EXPECT_TRUE(instance.internals.GetMIDIInputDefault().GetValue()) << "absent: follow the global settings";
}

TEST_F(CInternals, TheEditorIsResetByAStateWithoutItsSectionAndAbsentIsIgnored)
{
  auto* gui = new CFakeGUI();
  SInstance withEditor(NewMeter(), gui, m_settings.get());
  // A zoom that is neither the stored 2 nor the reset value 1 makes both of the following reads
  // visible.
  gui->zoom = 4;
  ReadStateText(withEditor.internals, "<Preset><GUI><zoom>2</zoom></GUI></Preset>");
  EXPECT_EQ(2, gui->zoom);
  ReadStateText(withEditor.internals, "<Preset />");
  EXPECT_EQ(1, gui->zoom) << "read from an empty object";
  // Two states were read and the editor was asked both times, even though the second state has no
  // GUI section.
  EXPECT_EQ(2, gui->reads);

  SInstance withoutEditor(NewMeter(), nullptr, m_settings.get());
  ReadStateText(withoutEditor.internals, "<Preset><GUI><zoom>2</zoom></GUI></Preset>");
  // Without an editor the section is dropped on reading and does not come back when the state is
  // written again.
  EXPECT_EQ(std::string::npos, StateText(withoutEditor.internals).find("GUI"));
}

TEST_F(CInternals, UndoAndRedoRestoreAParameterChange)
{
  SInstance instance(NewMeter(), nullptr, m_settings.get());
  Serialization::IHistoryManager& history = *instance.internals.GetConnections().GetHistoryManager();
  // The starting state has to be recorded before the change, otherwise Undo has nothing to go back
  // to. The second record below closes the step.
  history.RecordState();
  instance.inputs.Raw(3).SetValue(42.0f);
  history.RecordState();

  history.Undo();
  // Input 3 is the meter's P2, whose default is 2.
  EXPECT_EQ(2.0f, instance.inputs.GetAt(3).GetValue());
  history.Redo();
  EXPECT_EQ(42.0f, instance.inputs.GetAt(3).GetValue());
  EXPECT_FALSE(history.CanRedo());
}

TEST_F(CInternals, TheHistoryKeeps128Steps)
{
  SInstance instance(NewMeter(), nullptr, m_settings.get());
  Serialization::CIncrementalHistoryManager& history = instance.internals.GetHistory();
  for (int i = 0; i < 130; ++i)
  {
    // Each pass sets a new value, from 0 up to 64.5, so each recorded state can be recognised.
    // Halves are exact in a float and stay within the 0 to 100 range.
    instance.inputs.Raw(1).SetValue(static_cast<float>(i) / 2.0f);
    history.RecordState();
  }
  EXPECT_EQ(128, history.GetStatesCount());
  while (history.CanUndo())
    history.Undo();
  // The 130 recorded values start 0, 0.5, 1.0. Keeping 128 drops the first two, so undoing to the
  // end stops at 1.0.
  EXPECT_EQ(1.0f, instance.inputs.GetAt(1).GetValue()) << "the two oldest steps were dropped";
}

// -- The audio thread ------------------------------------------------------

// channels buffers of frames samples, each filled with value.
class CChannels
{
public:
  // The members are initialised in the order of their declaration, so the stream array exists
  // before the vector that is built on it. The buffers are connected last, when the samples have
  // their final size.
  CChannels(int channels, int frames, float value)
    : m_samples(static_cast<std::size_t>(channels), std::vector<float>(static_cast<std::size_t>(frames), value)),
      m_streams(new DSP::CAudioStream[channels]),
      m_vector(channels, m_streams, true)
  {
    for (int c = 0; c < channels; ++c)
    {
      m_streams[c].buffer = m_samples[static_cast<std::size_t>(c)].data();
      m_streams[c].length = frames;
    }
  }

  DSP::CAudioStreams& Get() { return m_vector; }

private:
  // The streams point straight into these vectors, so their size must stay fixed after
  // construction.
  std::vector<std::vector<float>> m_samples;
  DSP::CAudioStream* m_streams;
  DSP::CAudioStreams m_vector;
};

TEST_F(CInternals, TheBlockServicesAllocateNothing)
{
  constexpr int kFrames = 256;
  SInstance instance(new PluginsFilters::CStereoPhaser(), nullptr, m_settings.get());
  CAudioPluginInternalsBase& internals = instance.internals;
  internals.SetSampleRate(44100.0, true);
  CChannels input(2, kFrames, 0.25f);
  CChannels output(2, kFrames, 0.0f);
  const int params = internals.GetFilter()->GetInputParamInfos().GetCount();
  // The variations are filled with each parameter's default as its order 0 value, so the filter
  // runs on valid parameters. They are built before counting begins because the setup itself may
  // allocate.
  DSP::CDynamicParamsVariations variations(2, params);
  for (int i = 0; i < params; ++i)
    variations.GetOrderValues(0).SetValue(i, internals.GetFilter()->GetInputParamInfos().GetAt(i).GetDefault());
  // Setting the sample rate reserved the bypass manager's buffers, so even
  // the first fade allocates nothing.
  DSP::CFilterBypassManager& bypass = internals.GetBypassManager();

  // Adds up the values read in the loop and is checked at the end, so those reads have a visible
  // use.
  float sink = 0.0f;
  bool due = false;
  // Counting starts only here, after the buffers, the variations and the sample rate are set up.
  // Anything that needs memory has to be placed above this line.
  const Tessel::Testing::CAllocationCounter counter;
  for (int block = 0; block < 8; ++block)
  {
    const CMIDIController& controller = internals.GetMIDIController();
    for (int i = 0; i < controller.GetInputCCSettings().GetCount(); ++i)
      sink += controller.GetInputCCSettings().GetAt(i).GetMax() + internals.GetInputParamInfos().GetAt(i).GetMin();
    // The bypass is on in blocks 1, 4 and 7 and off in the others. A 10 ms ramp at 44100 Hz takes
    // 441 samples, longer than one block of 256, so the bypass is also switched back in the middle
    // of a fade. The even and odd blocks run this through both processing calls.
    bypass.SetBypass(block % 3 == 1);
    if (block % 2 == 0)
      bypass.Process(*internals.GetFilter(), input.Get(), output.Get(), kFrames, &variations);
    else
      bypass.ProcessWithoutInput(*internals.GetFilter(), output.Get(), kFrames, &variations);
    internals.AdvanceOutputDataSync(kFrames);
    DSP::IOutputDataSync& sync = internals.GetOutputDataSync();
    // The new sample rate makes the first block due, so this branch runs without waiting for a
    // full output interval.
    if (sync.IsDue())
    {
      due = true;
      sync.ResetDue();
      internals.GetFilter()->Update();
      // Taken to include the curve lock in the measurement. It is released at the end of this
      // branch.
      const Core::CAutoLock lock(&internals.GetCurveLock());
    }
  }
  EXPECT_EQ(0u, counter.GetCount());
  // Makes sure that the publishing branch really ran, since otherwise the zero count would say
  // nothing about it.
  EXPECT_TRUE(due);
  EXPECT_FALSE(std::isnan(sink));
}

} // namespace
} // namespace Tessel::Audio::Plugin::Testing
