/*
 * Publishes the fixture plug-in into a model and checks the result through the model's own
 * dictionary, by id. Values read through the model come straight from the source, while a change
 * is signalled only when the hand-ticked timer runs, so the tests change a source, tick, and then
 * look at what was heard. The tests go through one helper that passes the optional exposure, which
 * narrows the published names, and the optional trail, whose four commands record what they hear
 * in order. The plug-in is declared before the model, so the model goes first and can still detach
 * from its sources.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Tessel/SkinEngine/CSkinModelExposure.h"
#include "Tessel/SkinEngine/FindObjectById.h"
#include "Tessel/SkinEngine/PublishPluginModelToSkin.h"
#include "datamodel/Objects/CParamValueToText.h"
#include "foundation/Core/IRefreshTime.h"
#include "tests/Tessel/SkinEngine/PluginFixtures.h"
#include "tests/Tessel/SkinEngine/SkinModelFixtures.h"

using namespace Tessel;
using namespace Tessel::SkinEngine;
using namespace Tessel::SkinEngine::Testing;
using DataModel::Objects::IConstParamInfo;
using Names = std::set<std::string>;

namespace {

// A param name as published without an exposure: itself, ".info" and
// ".default".
void AddParamNames(Names& names, const std::string& id)
{
  // "dsp.input0" adds "dsp.input0", "dsp.input0.info" and "dsp.input0.default".
  names.insert({id, id + ".info", id + ".default"});
}

// The info must have a converter, as the pointer to it is used unchecked.
std::string Text(const IConstParamInfo& info, float value)
{
  char* text = nullptr;
  info.GetValueToText()->ValueToText(value, &text);
  std::string result(text);
  // The converter hands over a buffer that the caller must free with delete[], hence the copy into
  // a string first.
  delete[] text;
  return result;
}

// Counts the runs of a command into a shared trail, by name.
struct STrail
{
  // The space after each word keeps repeats and order readable, as in "change change ".
  std::string text;
  // The commands capture this, so a trail must stay where it was built for as long as they can
  // run.
  CCall change{[this] { text += "change "; }};
  CCall flagged{[this] { text += "flagged "; }};
  CCall midiIn{[this] { text += "midi-in "; }};
  CCall midiOut{[this] { text += "midi-out "; }};
};

void Publish(SPlugin& plugin, STickedModel& ticked, ISkinModelExposure* exposure, STrail* trail = nullptr)
{
  // Without a trail all four commands are null, and publication has to work with no listeners at
  // all.
  PublishPluginModelToSkin(&plugin.connections, ticked.model.get(), exposure, trail ? &trail->change : nullptr,
                           trail ? &trail->flagged : nullptr, trail ? &trail->midiIn : nullptr,
                           trail ? &trail->midiOut : nullptr);
}

TEST(PublishPluginModelToSkinTest, WithoutExposureEveryNameIsPublishedWithTheFlags7)
{
  SPlugin plugin;
  STickedModel ticked;
  Publish(plugin, ticked, nullptr);

  // The message itself is no parameter, so it has neither ".info" nor ".default"; only its channel
  // and CC have them.
  Names expected{"midi.last_message"};
  for (const char* id : {"dsp.input0", "dsp.input1", "dsp.input2", "dsp.output0", "dsp.output1"})
  {
    AddParamNames(expected, id);
    // The pause switch is a parameter in its own right, so it brings names such as
    // "dsp.input0.paused.info".
    AddParamNames(expected, std::string(id) + ".paused");
  }
  // A curve has an info for each axis in place of ".info" and ".default".
  expected.insert({"dsp.output_curve0", "dsp.output_curve0.x_info", "dsp.output_curve0.y_info"});
  AddParamNames(expected, "dsp.output_curve0.paused");
  AddParamNames(expected, "midi.last_message.channel");
  AddParamNames(expected, "midi.last_message.cc");
  for (const char* prefix : {"midi.input0", "midi.input1", "midi.input2", "midi.output0", "midi.output1"})
    for (const char* suffix : {".channel", ".cc", ".min", ".max", ".enabled"})
      AddParamNames(expected, std::string(prefix) + suffix);
  // Comparing whole sets makes an unexpected name fail as well as a missing one. The total is 1 +
  // 5 * 6 + 3 + 3 + 2 * 3 + 25 * 3 = 118 names.
  EXPECT_EQ(Identifiers(ticked.model->GetObjects()), expected);

  const CDynamicObjectsDictionary& objects = ticked.model->GetObjects();
  // "param" marks what can be written: an input has it, an output does not. A pause switch can be
  // written but has no refresh time.
  EXPECT_EQ(Interfaces(objects, "dsp.input0"), "changes const-param param refresh");
  EXPECT_EQ(Interfaces(objects, "dsp.output1"), "changes const-param refresh");
  EXPECT_EQ(Interfaces(objects, "dsp.output_curve0"), "changes const-curve refresh");
  EXPECT_EQ(Interfaces(objects, "dsp.output_curve0.paused"), "changes const-param param");
  EXPECT_EQ(Interfaces(objects, "midi.last_message"), "refresh");
  EXPECT_EQ(Interfaces(objects, "midi.last_message.cc"), "changes const-param");
  // That makes 32 timers. The pause switches add none, and the channel and CC of the last message
  // share one.
  EXPECT_EQ(Interfaces(objects, "midi.output1.enabled"), "changes const-param param refresh");
  // One proxy per input, output, curve and MIDI setting, and the last
  // message's: each polls the model's timer.
  EXPECT_EQ(ticked.timer.GetTimers().size(), 3u + 2u + 1u + 1u + 5u * 5u);
}

TEST(PublishPluginModelToSkinTest, AnExposureBuildsOnlyTheNamesItRefersTo)
{
  SPlugin plugin;
  STickedModel ticked;
  CSkinModelExposure exposure;
  // These are names of parts only, to show that a part can be asked for without its parent.
  for (const char* name : {"dsp.input1.paused", "dsp.output0.max", "dsp.output_curve0.y_info",
                           "midi.output1.enabled", "midi.input2.min.info"})
    exposure.DeclareReference(name);
  STrail trail;
  Publish(plugin, ticked, &exposure, &trail);

  // "dsp.input1" is absent although its pause switch is there. Asking for the y info brings the x
  // info too, and the last message is published without being named.
  EXPECT_EQ(Identifiers(ticked.model->GetObjects()),
            (Names{"dsp.input1.paused", "dsp.output0.max", "dsp.output_curve0.x_info", "dsp.output_curve0.y_info",
                   "midi.last_message",
                   "midi.output1.enabled", "midi.input2.min.info"}));
  // Input 1, output 0, the curve, the last message and two settings.
  EXPECT_EQ(ticked.timer.GetTimers().size(), 6u);

  // The proxy of input 1 is kept under no name: it serves its listener and
  // its pause switch.
  IParamObject* pause = FindObjectById<IParamObject>(ticked.model->GetObjects(), "dsp.input1.paused", false);
  ASSERT_NE(pause, nullptr);
  // Input 1 is of type 3, so the "flagged" command stays silent and only "change " is expected.
  plugin.inputs[1]->SetValue(0.5f);
  ticked.timer.Tick();
  EXPECT_EQ(trail.text, "change ");
  pause->SetValue(1.0f);
  EXPECT_EQ(pause->GetValue(), 1.0f);
  plugin.inputs[1]->SetValue(0.25f);
  ticked.timer.Tick();
  EXPECT_EQ(trail.text, "change ");
  // The change to 0.25 made during the pause is not lost: the first tick after resuming delivers
  // it.
  pause->SetValue(0.0f);
  ticked.timer.Tick();
  EXPECT_EQ(trail.text, "change change ");
}

TEST(PublishPluginModelToSkinTest, InfosAreThoseOfTheirTable)
{
  SPlugin plugin;
  // The min and max rows of input 2 below rely on this format: 440 reads "440.0 Hz".
  plugin.inputs[2]->GetParamInfo().SetValueToText(new DataModel::Objects::CParamValueToText("%.1f", false,
                                                                                            "{value} Hz"), 1);
  STickedModel ticked;
  Publish(plugin, ticked, nullptr);

  struct SInfoCase
  {
    const char* id;
    const char* name;
    int type;
    float min;
    float max;
    float defaultValue;
    // The sample value given to the info's converter; the text below is what must come back.
    float shown;
    const char* text;
  };
  // A setting's info is named after its parameter, "Depth" giving "Depth Channel", and its min and
  // max take over that parameter's range, default and converter. The channel of the last message
  // starts at 1, but that of a setting starts at 0.
  const SInfoCase cases[] = {
    {"dsp.input0.paused", "dsp.input0.paused", 0, 0.0f, 1.0f, 0.0f, 1.0f, "1.00"},
    {"dsp.output_curve0.paused", "dsp.output_curve0.paused", 0, 0.0f, 1.0f, 0.0f, 0.0f, "0.00"},
    {"midi.last_message.channel", "Channel", 1, 1.0f, 16.0f, 1.0f, 3.0f, "3.00"},
    {"midi.last_message.cc", "CC", 1, 0.0f, 127.0f, 0.0f, 7.0f, "7.00"},
    {"midi.input1.channel", "Depth Channel", 1, 0.0f, 16.0f, 0.0f, 3.0f, "3"},
    {"midi.output0.cc", "Level CC", 1, 0.0f, 127.0f, 65.0f, 7.0f, "7"},
    {"midi.input2.min", "Freq min", 2, 20.0f, 20000.0f, 1000.0f, 440.0f, "440.0 Hz"},
    {"midi.input2.max", "Freq max", 2, 20.0f, 20000.0f, 1000.0f, 440.0f, "440.0 Hz"},
    {"midi.input0.enabled", "Bypass Enabled", 0, 0.0f, 1.0f, 0.0f, 0.0f, "Off"},
    {"midi.output1.enabled", "Phase Enabled", 0, 0.0f, 1.0f, 0.0f, 1.0f, "On"},
  };
  for (const SInfoCase& row : cases)
  {
    SCOPED_TRACE(row.id);
    const IConstParamObject* object =
      FindObjectById<IConstParamObject>(ticked.model->GetObjects(), row.id, false);
    // A missing id ends the whole test here, since the rows below it would use a null pointer.
    ASSERT_NE(object, nullptr);
    // GetInfo is not const in the interface, so the cast is needed just to call it; nothing is
    // modified.
    const IConstParamInfo& info = const_cast<IConstParamObject*>(object)->GetInfo();
    EXPECT_STREQ(info.GetName(), row.name);
    EXPECT_EQ(info.GetType(), row.type);
    EXPECT_EQ(info.GetMin(), row.min);
    EXPECT_EQ(info.GetMax(), row.max);
    EXPECT_EQ(info.GetDefault(), row.defaultValue);
    EXPECT_EQ(Text(info, row.shown), row.text);
  }
  const IConstParamInfo* minInfo = FindObjectById<IConstParamInfo>(ticked.model->GetObjects(),
                                                                   "midi.input2.min.info", false);
  ASSERT_NE(minInfo, nullptr);
  EXPECT_STREQ(minInfo->GetUnit(), "Hz");
  // The published inputs pass their parameter's own info through.
  EXPECT_EQ(&FindObjectById<IParamObject>(ticked.model->GetObjects(), "dsp.input2", false)->GetInfo(),
            &plugin.inputs[2]->GetInfo());
}

// No tick runs in this test: writes and reads pass through the proxies at once, and only signals
// wait for the timer.
TEST(PublishPluginModelToSkinTest, WritingThroughTheModelReachesTheSources)
{
  SPlugin plugin;
  STickedModel ticked;
  Publish(plugin, ticked, nullptr);
  auto param = [&](const char* id) { return FindObjectById<IParamObject>(ticked.model->GetObjects(), id, false); };

  // The fraction is cut off, so 64.7 is stored as 64 and also reads back as 64.
  param("midi.input0.cc")->SetValue(64.7f);
  EXPECT_EQ(plugin.InputSetting(0).GetNumber(), 64);
  EXPECT_EQ(param("midi.input0.cc")->GetValue(), 64.0f);
  // Cutting goes towards zero, giving -2 where rounding down would give -3. The value is not
  // clamped to the info's range of 0 to 16 either.
  param("midi.output1.channel")->SetValue(-2.9f);
  EXPECT_EQ(plugin.OutputSetting(1).GetChannel(), -2);
  // 0.25 lies below the parameter's minimum of 20 and is still stored unchanged.
  param("midi.input2.min")->SetValue(0.25f);
  param("midi.input2.max")->SetValue(9000.5f);
  EXPECT_EQ(plugin.InputSetting(2).GetMin(), 0.25f);
  EXPECT_EQ(plugin.InputSetting(2).GetMax(), 9000.5f);
  // 0.5 already switches the flag on, and it then reads back as a full 1.
  param("midi.input1.enabled")->SetValue(0.5f);
  EXPECT_TRUE(plugin.InputSetting(1).IsEnabled());
  EXPECT_EQ(param("midi.input1.enabled")->GetValue(), 1.0f);
  param("dsp.input2")->SetValue(440.0f);
  EXPECT_EQ(plugin.inputs[2]->GetValue(), 440.0f);

  // The last message is read as it stands, through its proxy.
  plugin.midi.GetLastMIDICCMessage().SetChannel(5);
  EXPECT_EQ(FindObjectById<IConstParamObject>(ticked.model->GetObjects(), "midi.last_message.channel", false)
              ->GetValue(),
            5.0f);
  // The refresh time belongs to the message object, not to its channel or CC.
  Core::IRefreshTime* refresh =
    FindInterface<Core::IRefreshTime>(ticked.model->GetObjects().FindObject("midi.last_message"));
  ASSERT_NE(refresh, nullptr);
  refresh->SetRefreshTime(20);
  EXPECT_EQ(refresh->GetRefreshTime(), 20);
}

TEST(PublishPluginModelToSkinTest, APausedProxyReadsButSignalsOnlyAfterItResumes)
{
  SPlugin plugin;
  STickedModel ticked;
  Publish(plugin, ticked, nullptr);
  IParamObject* input = FindObjectById<IParamObject>(ticked.model->GetObjects(), "dsp.input0", false);
  IParamObject* pause = FindObjectById<IParamObject>(ticked.model->GetObjects(), "dsp.input0.paused", false);
  int events = 0;
  CCall count([&] { ++events; });
  input->GetValueChangedEvent().AddListener(&count);

  plugin.inputs[0]->SetValue(1.0f);
  // The source has changed, but the listener must hear nothing before the tick.
  EXPECT_EQ(events, 0);
  ticked.timer.Tick();
  EXPECT_EQ(events, 1);

  pause->SetValue(1.0f);
  EXPECT_EQ(pause->GetValue(), 1.0f);
  plugin.inputs[0]->SetValue(0.0f);
  // A pause holds back signals only; reading still gives the current value of the source.
  EXPECT_EQ(input->GetValue(), 0.0f);
  ticked.timer.Tick();
  ticked.timer.Tick();
  EXPECT_EQ(events, 1);

  pause->SetValue(0.0f);
  EXPECT_EQ(pause->GetValue(), 0.0f);
  ticked.timer.Tick();
  // The change held during the pause arrives once, and the next tick adds nothing.
  EXPECT_EQ(events, 2);
  ticked.timer.Tick();
  EXPECT_EQ(events, 2);
  // The listener is declared last and destroyed first, so it has to leave the event before the
  // model goes.
  input->GetValueChangedEvent().RemoveListener(&count);
}

TEST(PublishPluginModelToSkinTest, CommandsListenToInputsAndSettingsOnly)
{
  SPlugin plugin;
  STickedModel ticked;
  STrail trail;
  Publish(plugin, ticked, nullptr, &trail);

  struct SListenCase
  {
    const char* name;
    // The plug-in is passed in, so the lambdas in the table capture nothing.
    std::function<void(SPlugin&)> change;
    const char* heard;
  };
  // One setting event reaches each command once per published object, in the order change,
  // flagged, MIDI. A new number gives 4 * 3 = 12 words; the enabled flag adds a fifth object and
  // gives 15.
  const SListenCase cases[] = {
    {"input", [](SPlugin& p) { p.inputs[0]->SetValue(1.0f); }, "change flagged "},
    {"input of type 3", [](SPlugin& p) { p.inputs[1]->SetValue(1.0f); }, "change "},
    {"output", [](SPlugin& p) { p.outputs[0]->SetValue(1.0f); }, ""},
    {"output curve", [](SPlugin& p) { p.curve.BeginCapture(); }, ""},
    // Every published object of a setting follows its change event: the
    // channel, CC, min and max, and for the enabled flag the enabled one too.
    {"input setting", [](SPlugin& p) { p.InputSetting(1).SetNumber(3); },
     "change flagged midi-in change flagged midi-in change flagged midi-in change flagged midi-in "},
    {"output setting", [](SPlugin& p) { p.OutputSetting(0).SetEnabled(true); },
     "change flagged midi-out change flagged midi-out change flagged midi-out change flagged midi-out "
     "change flagged midi-out "},
    {"last message", [](SPlugin& p) { p.midi.GetLastMIDICCMessage().SetNumber(9); }, ""},
  };
  for (const SListenCase& row : cases)
  {
    SCOPED_TRACE(row.name);
    // The rows share one plug-in and one trail. Each must make a real change, as a parameter set
    // to the value it already has does not notify, and the tick at the end of a row leaves nothing
    // pending for the next.
    trail.text.clear();
    row.change(plugin);
    EXPECT_EQ(trail.text, "");
    ticked.timer.Tick();
    EXPECT_EQ(trail.text, row.heard);
  }
}

TEST(PublishPluginModelToSkinTest, MissingPartsEndThePublication)
{
  {
    SCOPED_TRACE("no input list");
    SPlugin plugin;
    // The input list is required: without it not even the outputs, the curve or the MIDI names
    // appear, though their sources are still connected.
    plugin.connections.SetInputParams(nullptr);
    STickedModel ticked;
    Publish(plugin, ticked, nullptr);
    EXPECT_TRUE(Identifiers(ticked.model->GetObjects()).empty());
    EXPECT_TRUE(ticked.timer.GetTimers().empty());
  }
  {
    SCOPED_TRACE("no MIDI controller, no outputs");
    SPlugin plugin;
    // These two are optional, and the curve is still published after the missing outputs. Three
    // inputs and one curve leave four timers.
    plugin.connections.SetMIDIController(nullptr);
    plugin.connections.SetOutputParams(nullptr);
    STickedModel ticked;
    Publish(plugin, ticked, nullptr);
    for (const std::string& id : Identifiers(ticked.model->GetObjects()))
      EXPECT_EQ(id.rfind("dsp.", 0), 0u) << id;
    EXPECT_EQ(Interfaces(ticked.model->GetObjects(), "dsp.output_curve0"), "changes const-curve refresh");
    EXPECT_EQ(ticked.timer.GetTimers().size(), 3u + 1u);
  }
  {
    SCOPED_TRACE("more input settings than inputs");
    // This gives five input settings for three inputs. Settings 3 and 4 have no parameter to take
    // a name and range from, so they are left out.
    SPlugin plugin(2);
    STickedModel ticked;
    Publish(plugin, ticked, nullptr);
    const Names ids = Identifiers(ticked.model->GetObjects());
    EXPECT_EQ(ids.count("midi.input2.enabled"), 1u);
    EXPECT_EQ(ids.count("midi.input3.channel"), 0u);
    EXPECT_EQ(ids.count("midi.input4.channel"), 0u);
  }
}

TEST(PublishPluginModelToSkinTest, DestroyingTheModelRemovesEveryListener)
{
  SPlugin plugin;
  STickedModel ticked;
  STrail trail;
  Publish(plugin, ticked, nullptr, &trail);
  // Only the model goes; its timer and the plug-in live on, so a listener left behind on either
  // would show up below.
  ticked.model.reset();
  EXPECT_TRUE(ticked.timer.GetTimers().empty());
  // Sources that change afterwards reach nothing of the model's.
  plugin.inputs[0]->SetValue(0.5f);
  plugin.outputs[1]->SetValue(0.5f);
  plugin.InputSetting(0).SetChannel(4);
  plugin.InputSetting(0).SetEnabled(true);
  plugin.OutputSetting(1).SetMax(2.0f);
  plugin.midi.GetLastMIDICCMessage().SetChannel(2);
  plugin.curve.BeginCapture();
  plugin.curve.EndCapture();
  // The tick would deliver any change a surviving proxy had noted, so an empty trail shows that
  // none was left.
  ticked.timer.Tick();
  EXPECT_EQ(trail.text, "");
}

} // namespace
