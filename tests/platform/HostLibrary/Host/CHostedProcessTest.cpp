/*
 * Loads plug-ins through CPluginHost and checks how CHostedProcess drives them: controls and their
 * texts, automation, MIDI, audio blocks, state chunks and the view. HostedFixture builds a new
 * host and instance for each of its tests, and Render sends one block through them. Results are
 * checked from two sides, the records the instance hands out and the counters and areas of the
 * fixture plug-in itself. The Take calls empty the record they return, so each one covers what
 * happened since the one before. The rogue classes break the buffer rules on purpose, to show that
 * the host drops such answers.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/HostLibrary/Host/CHostedProcess.h"
#include "platform/HostLibrary/Host/CPluginHost.h"
#include "tests/platform/HostLibrary/Host/FixturePlugin.h"
#include "tests/support/AllocationCounter.h"

using namespace Tessel::Platform::HostLibrary;
using namespace Tessel::Platform::HostLibrary::Testing;
using EKind = CHostedProcess::EAutomationKind;

namespace {

constexpr int32_t kFrames = 32;

// Builds a message of up to three bytes with the rest zero; a one-byte message passes its own
// length.
SMIDIEvent Event(int32_t offset, uint8_t status, uint8_t data1, uint8_t data2, int32_t length = 3)
{
  return SMIDIEvent{offset, length, {status, data1, data2, 0, 0, 0, 0, 0}};
}

} // namespace

// Comparison and printing for the expectations, found by argument lookup.
namespace Tessel::Platform::HostLibrary {

bool operator==(const SMIDIEvent& a, const SMIDIEvent& b)
{
  // Compares the whole data array, including bytes beyond length, so both events need the same
  // unused bytes; Event sets them to zero.
  return a.offset == b.offset && a.length == b.length && std::memcmp(a.data, b.data, sizeof(a.data)) == 0;
}

bool operator==(const CHostedProcess::SAutomationEvent& a, const CHostedProcess::SAutomationEvent& b)
{
  return a.kind == b.kind && a.control == b.control && a.value == b.value;
}

std::ostream& operator<<(std::ostream& stream, const SMIDIEvent& event)
{
  // Without the casts the bytes would print as characters.
  return stream << "@" << event.offset << " " << event.length << " bytes " << int(event.data[0]) << " "
                << int(event.data[1]) << " " << int(event.data[2]);
}

std::ostream& operator<<(std::ostream& stream, const CHostedProcess::SAutomationEvent& event)
{
  return stream << int(event.kind) << " control " << event.control << " value " << event.value;
}

} // namespace Tessel::Platform::HostLibrary

namespace {

// A host with one fixture instance, and stereo buffers for its blocks.
class HostedFixture : public ::testing::Test
{
protected:
  void SetUp() override { Start(true); }

  // A test may call this again to replace the host made by SetUp. The old instance goes with its
  // host, so its pointer is cleared first and is not left dangling if a check below fails.
  void Start(bool midiAvailable)
  {
    instance = nullptr;
    host = CPluginHost::Create(&CreateFixtureGroup);
    ASSERT_NE(nullptr, host);
    // Must come before CreateInstance, as the instance starts its MIDI, or goes without it, while
    // it is being created.
    host->SetMIDIAvailable(midiAvailable);
    instance = host->CreateInstance(0);
    ASSERT_NE(nullptr, instance);
    // Gives the tests the fixture's own members; a failed cast would mean that the group created
    // some other process.
    plugin = dynamic_cast<CFixtureProcess*>(&instance->GetProcess());
    ASSERT_NE(nullptr, plugin);
  }

  // Fills both channels with one constant, so that an output sample is simply input times gain, or
  // the input itself when bypassed. Without events the count is 0 and the event pointer is not
  // used.
  bool Render(float input, const std::vector<SMIDIEvent>& events = {})
  {
    std::fill(std::begin(in[0]), std::end(in[0]), input);
    std::fill(std::begin(in[1]), std::end(in[1]), input);
    return instance->Render(inputs, outputs, kFrames, events.data(), static_cast<int32_t>(events.size()));
  }

  // Copies what the plug-in collected during its latest block; the next block replaces it.
  std::vector<SMIDIEvent> Collected() const
  {
    return std::vector<SMIDIEvent>(plugin->m_area, plugin->m_area + plugin->m_collectedCount);
  }

  // Keeps the instance alive: instance and plugin are valid just as long as this host.
  std::unique_ptr<CPluginHost> host;
  CHostedProcess* instance = nullptr;
  CFixtureProcess* plugin = nullptr;
  float in[2][kFrames] = {};
  float out[2][kFrames] = {};
  float* inputs[2] = {in[0], in[1]};
  float* outputs[2] = {out[0], out[1]};
};

// A plug-in that gets the host's buffers wrong.
class CRogueControl final : public CPluginControl
{
public:
  explicit CRogueControl(bool terminates) : m_terminates(terminates) {}
  // The same count that the fixture's continuous gain control gives.
  int32_t CountSteps() const override { return -1; }
  int32_t TextToControlValue(const char*) const override { return 0; }
  bool IsContinuousControl() const override { return true; }
  // Past the buffer when it terminates, else without a zero.
  void ControlName(char* buffer, int32_t length) const override
  {
    // For a length of 8 this puts 'A' at 0 to 10 and the zero at 11, four bytes past the end; for
    // 0 it still writes four bytes. The caller's buffer therefore needs spare room behind the
    // length it states.
    if (m_terminates)
    {
      std::memset(buffer, 'A', static_cast<std::size_t>(length) + 3);
      buffer[length + 3] = '\0';
    }
    else if (length > 0)
    {
      // Fills the buffer to its last byte and leaves no zero. The check on length matters because
      // a negative one would become a huge size.
      std::memset(buffer, 'B', static_cast<std::size_t>(length));
    }
  }
  void ControlValueText(int32_t, char* buffer, int32_t length) const override { ControlName(buffer, length); }

private:
  bool m_terminates;
};

class CRogueProcess final : public CEffectProcessRTAS
{
public:
  static constexpr uint32_t kChunkType = FourCharCode("rogu");

  CRogueProcess() { DeclareChunk(kChunkType, "Rogue", 0); }
  void SetUpControls() override
  {
    // The order fixes the numbers the last test uses: 1 overruns the buffer, 2 leaves it
    // unterminated.
    AddControl(new CRogueControl(true));
    AddControl(new CRogueControl(false));
  }
  void RenderAudio(float**, float**, int32_t) override {}
  // Announces 4 bytes of data, while GetChunk writes 8 and states 8 in the header, so the answer
  // is too long in memory and by its own size field.
  int32_t GetChunkSize(uint32_t, int32_t* size) override
  {
    *size = kChunkHeaderSize + 4;
    return kNoError;
  }
  // Writes 4 bytes more than it announced.
  int32_t GetChunk(uint32_t, SChunkHeader* chunk) override
  {
    chunk->size = kChunkHeaderSize + 8;
    std::memset(ChunkData(chunk), 0, 8);
    return kNoError;
  }
};

class CRogueGroup : public CProcessGroup
{
public:
  void CreateEffectTypes() override
  {
    auto* type = new CEffectTypeRTAS(0, 2, 0);
    // The single type of this group, reached as index 0 by CreateInstance.
    type->SetChannelFormats(kChannelFormatMono, kChannelFormatMono);
    type->AttachCreator([]() -> CProcess* { return new CRogueProcess; }, 0);
    AddEffectType(type);
  }
};

} // namespace

TEST_F(HostedFixture, SetsUpTheControlsWithTheMasterBypassFirst)
{
  ASSERT_EQ(3, instance->GetControlCount());
  EXPECT_EQ(kBypassControl, instance->GetMasterBypassControl());
  EXPECT_EQ(FourCharCode("bypa"), instance->GetControl(kBypassControl)->GetControlID());
  struct Case
  {
    int32_t number;
    int32_t steps;
    bool continuous;
    int32_t value;
  };
  // A step count of -1 goes with a continuous control. The default gain of 1.0 is the middle of
  // its range, as kGainMax is 2.
  const Case cases[] = {
    {kBypassControl, 2, false, CPluginControl_OnOff::kOff},
    {kGainControl, -1, true, ToControlValue(1.0, 0.0, kGainMax)},
    {kModeControl, 4, false, kControlValueMin},
  };
  for (const Case& c : cases)
  {
    const CPluginControl& control = *instance->GetControl(c.number);
    EXPECT_EQ(c.number, control.ControlNumber());
    EXPECT_EQ(c.steps, control.CountSteps()) << c.number;
    EXPECT_EQ(c.continuous, control.IsContinuousControl()) << c.number;
    EXPECT_EQ(c.value, instance->GetControlValue(c.number)) << c.number;
  }
  // Control numbers start at 1, so with three controls 0 and 4 are the nearest numbers outside.
  EXPECT_EQ(nullptr, instance->GetControl(0));
  EXPECT_EQ(nullptr, instance->GetControl(4));
  EXPECT_FALSE(instance->SetControlValue(4, 0));
  EXPECT_FALSE(instance->SetControlValue(0, 0));
}

TEST_F(HostedFixture, ReadsControlNamesAndValueTextsAtGivenLengths)
{
  struct Case
  {
    int32_t number;
    int32_t length;
    const char* name;
  };
  // The length includes the terminating zero. "Bypass" needs 7; with 6 the control gives its short
  // form "Byp" instead of a cut "Bypas". "Gain" has none and is cut to "Ga" at 3, and a length of
  // 1 leaves room for the zero alone. Zero, negative lengths and unknown numbers give an empty
  // string.
  const Case cases[] = {
    {kBypassControl, 32, "Bypass"}, {kBypassControl, 7, "Bypass"}, {kBypassControl, 6, "Byp"},
    {kGainControl, 32, "Gain"},     {kGainControl, 3, "Ga"},        {kGainControl, 1, ""},
    {kGainControl, 0, ""},          {kGainControl, -1, ""},         {kModeControl, 5, "Mode"},
    {4, 32, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.name, instance->GetControlName(c.number, c.length)) << c.number << " in " << c.length;

  // Percentages are of the gain range: 1.0 of 2 reads "50%", and a length of 2 leaves room for its
  // first character.
  EXPECT_EQ("50%", instance->GetControlValueText(kGainControl, ToControlValue(1.0, 0.0, kGainMax), 8));
  EXPECT_EQ("5", instance->GetControlValueText(kGainControl, ToControlValue(1.0, 0.0, kGainMax), 2));
  EXPECT_EQ("", instance->GetControlValueText(kGainControl, 0, 0));
  EXPECT_EQ("on", instance->GetControlValueText(kBypassControl, CPluginControl_OnOff::kOn, 8));
  EXPECT_EQ("2", instance->GetControlValueText(kModeControl, ToControlValue(2.0, 0.0, kModeMax), 8));
  int32_t value = 0;
  // The way back uses the same scale: 25% of 2 is a gain of 0.5.
  ASSERT_TRUE(instance->TextToControlValue(kGainControl, "25%", value));
  EXPECT_EQ(ToControlValue(0.5, 0.0, kGainMax), value);
  ASSERT_TRUE(instance->TextToControlValue(kBypassControl, "on", value));
  EXPECT_EQ(CPluginControl_OnOff::kOn, value);
  EXPECT_FALSE(instance->TextToControlValue(7, "1", value));
}

TEST_F(HostedFixture, FollowsTheBypassControlBetweenItsExtremes)
{
  struct Case
  {
    int32_t value;
    bool bypassed;
    float output;
  };
  // At full gain 0.25 comes out as 0.5, and bypassed it passes unchanged. As with the control's
  // texts, 1 already counts as on and 0 as off. The expected outputs alternate, so samples left
  // over from the previous block would be noticed.
  const Case cases[] = {
    {CPluginControl_OnOff::kOn, true, 0.25f},   {CPluginControl_OnOff::kOff, false, 0.5f},
    {1, true, 0.25f},                            {0, false, 0.5f},
  };
  ASSERT_TRUE(instance->SetControlValue(kGainControl, kControlValueMax));
  for (const Case& c : cases)
  {
    ASSERT_TRUE(instance->SetControlValue(kBypassControl, c.value));
    // The value reads back as it was set and is not moved to the nearer extreme.
    EXPECT_EQ(c.value, instance->GetControlValue(kBypassControl));
    EXPECT_EQ(c.bypassed, instance->IsMasterBypassed()) << c.value;
    ASSERT_TRUE(Render(0.25f));
    // The last sample of the second channel shows that the block was filled to its end.
    EXPECT_EQ(c.output, out[1][kFrames - 1]) << c.value;
  }
}

TEST_F(HostedFixture, EchoesAutomationPostsIntoThePluginsControlSetAndRecordsTheGesture)
{
  // Half is the gain, not the position: 0.5 lies a quarter of the way up the range of 0 to 2.
  const int32_t half = ToControlValue(0.5, 0.0, kGainMax);
  // Counted from here because controls may have been set while the instance was created.
  const int callsBefore = plugin->m_setCalls.load();
  plugin->EditGain(0.5);
  const std::vector<CHostedProcess::SAutomationEvent> expected = {
    {EKind::kTouch, kGainControl, 0}, {EKind::kPost, kGainControl, half}, {EKind::kRelease, kGainControl, 0}};
  EXPECT_EQ(expected, instance->TakeAutomationEvents());
  EXPECT_TRUE(instance->TakeAutomationEvents().empty());
  // One edit makes one call: the post comes back to the plug-in through its control set, and that
  // call is what changes the gain. Touch and release add none.
  EXPECT_EQ(callsBefore + 1, plugin->m_setCalls.load());
  EXPECT_EQ(kGainControl, plugin->m_lastSetNumber.load());
  EXPECT_EQ(half, plugin->m_lastSetValue.load());
  EXPECT_EQ(half, instance->GetControlValue(kGainControl));
  EXPECT_NEAR(0.5, plugin->GetGain(), 1e-9);

  // Posts, touches and releases of controls that do not exist reach nobody.
  EXPECT_EQ(kErrUnknownControl, plugin->PostControlValue(9, 0));
  EXPECT_EQ(kErrUnknownControl, plugin->TouchControl(0));
  EXPECT_EQ(kErrUnknownControl, plugin->ReleaseControl(4));
  EXPECT_TRUE(instance->TakeAutomationEvents().empty());
  // A refused call is not a dropped record; that count is for records that found no room.
  EXPECT_EQ(0, instance->GetDroppedRecordCount());
}

TEST(CEffectProcess, PostsNothingBeforeAHostAdoptedIt)
{
  CFixtureProcess process;
  // The controls exist, so the errors below come from the missing host and not from an unknown
  // control number.
  process.SetUpControls();
  EXPECT_EQ(kErrNoHost, process.PostControlValue(kGainControl, 0));
  EXPECT_EQ(kErrNoHost, process.TouchControl(kGainControl));
  EXPECT_EQ(kErrNoHost, process.SendHostCommand(SHostCommand{}));
  EXPECT_FALSE(process.IsMIDIStarted());
}

TEST_F(HostedFixture, ResetsEveryControlToItsDefaultThroughThePluginsControlSet)
{
  ASSERT_TRUE(instance->SetControlValue(kBypassControl, CPluginControl_OnOff::kOn));
  ASSERT_TRUE(instance->SetControlValue(kGainControl, 12345));
  // Moves the mode off its default too: 0 is the middle of the control range, while the mode
  // starts at kControlValueMin.
  ASSERT_TRUE(instance->SetControlValue(kModeControl, 0));
  const int callsBefore = plugin->m_setCalls.load();
  ASSERT_TRUE(instance->ResetToDefaults());
  // One call for each of the three controls, so the plug-in hears of the reset instead of the host
  // merely changing its own values.
  EXPECT_EQ(callsBefore + 3, plugin->m_setCalls.load());
  for (int32_t number = 1; number <= 3; ++number)
    EXPECT_EQ(instance->GetControl(number)->DefaultControlValue(), instance->GetControlValue(number)) << number;
  EXPECT_FALSE(instance->IsMasterBypassed());
}

TEST_F(HostedFixture, KeepsPositiveSampleRatesAndTheIntegerProperty)
{
  // The rate an instance has before one is set.
  EXPECT_EQ(44100, instance->GetSampleRate());
  EXPECT_TRUE(instance->SetSampleRate(96000));
  EXPECT_FALSE(instance->SetSampleRate(0));
  EXPECT_FALSE(instance->SetSampleRate(-48000));
  // The refused rates have left the last accepted one in place.
  EXPECT_EQ(96000, instance->GetSampleRate());
  int32_t property = 0;
  EXPECT_TRUE(instance->GetFilterIntProperty(property));
  EXPECT_EQ(kFixtureIntProperty, property);
}

TEST_F(HostedFixture, DeliversTheBlocksMIDIEventsThroughTheRoutingAndTakesTheOutput)
{
  // The low four bits of a status byte are the channel less one: 0xB0 is a control change on
  // channel 1, 0x91 a note-on on channel 2. Controller 7 is the volume, and 0xF8 is the one-byte
  // timing clock, which has no channel.
  const SMIDIEvent volume1 = Event(3, 0xB0, 7, 127);
  const SMIDIEvent noteOn2 = Event(5, 0x91, 60, 100);
  const SMIDIEvent clock = Event(6, 0xF8, 0, 0, 1);
  const SMIDIEvent volume2 = Event(9, 0xB1, 7, 0);
  ASSERT_TRUE(Render(1.0f, {volume1, noteOn2, clock, volume2}));
  // No channel has been chosen yet, so messages of both channels arrive, in the order they were
  // given.
  EXPECT_EQ((std::vector<SMIDIEvent>{volume1, noteOn2, clock, volume2}), Collected());
  // Both volume changes became automation posts on the audio thread; the
  // last one set the gain to 0 before the block was processed.
  const std::vector<CHostedProcess::SAutomationEvent> posts = {
    {EKind::kPost, kGainControl, kControlValueMax}, {EKind::kPost, kGainControl, kControlValueMin}};
  EXPECT_EQ(posts, instance->TakeAutomationEvents());
  EXPECT_EQ(0.0f, out[0][0]);
  // The plug-in sends out the two volume changes, but neither the note nor the clock.
  EXPECT_EQ((std::vector<SMIDIEvent>{volume1, volume2}), instance->TakeSentMIDIEvents());

  // Routed to channel 2: channel 1's messages stay out, system messages pass.
  ASSERT_TRUE(instance->SetMIDIChannel(2));
  ASSERT_TRUE(Render(1.0f, {volume1, noteOn2, clock}));
  EXPECT_EQ((std::vector<SMIDIEvent>{noteOn2, clock}), Collected());
  EXPECT_EQ(2, plugin->GetInputNode()->GetChannel());
  // There are sixteen MIDI channels, so 17 and -1 are refused.
  EXPECT_FALSE(instance->SetMIDIChannel(17));
  EXPECT_FALSE(instance->SetMIDIChannel(-1));

  // Events outside the block or of no length are refused; the block renders.
  ASSERT_TRUE(Render(1.0f, {Event(kFrames, 0x91, 1, 1), Event(-1, 0x91, 1, 1), Event(0, 0x91, 1, 1, 0),
                            Event(0, 0x91, 1, 1, 9), noteOn2}));
  // Offsets run from 0 to 31 in a block of 32 frames, so kFrames is one too far, and 9 bytes are
  // more than an event's data holds.
  EXPECT_EQ((std::vector<SMIDIEvent>{noteOn2}), Collected());
  // What the plug-in did not collect is gone after its block.
  ASSERT_TRUE(Render(1.0f));
  EXPECT_TRUE(Collected().empty());
}

TEST_F(HostedFixture, DropsMIDIBeyondANodesCapacityAndCountsIt)
{
  const int32_t capacity = plugin->GetInputNode()->GetCapacity();
  // The node takes exactly as many events as the plug-in's area holds, so a full node can be
  // collected in one block.
  ASSERT_EQ(CFixtureProcess::kEventAreaCount, capacity);
  std::vector<SMIDIEvent> events(static_cast<std::size_t>(capacity) + 2, Event(0, 0x90, 60, 1));
  ASSERT_TRUE(Render(1.0f, events));
  EXPECT_EQ(capacity, plugin->m_collectedCount);
  // The two events beyond the capacity are counted, and the block still renders.
  EXPECT_EQ(2, instance->GetDroppedRecordCount());
}

TEST_F(HostedFixture, RendersWithoutMIDIWhenTheHostOffersNone)
{
  // Replaces the host from SetUp, which offered MIDI.
  Start(false);
  EXPECT_FALSE(instance->IsMIDIStarted());
  EXPECT_EQ(nullptr, plugin->GetInputNode());
  // Had this volume of 0 reached the plug-in, the output would be silent; 0.5 at the default gain
  // of 1 shows that it did not.
  ASSERT_TRUE(Render(0.5f, {Event(0, 0xB0, 7, 0)}));
  EXPECT_EQ(0.5f, out[0][0]);
  EXPECT_TRUE(instance->TakeAutomationEvents().empty());
}

TEST_F(HostedFixture, RefusesBlocksWithMissingBuffers)
{
  float* missing[2] = {in[0], nullptr};
  EXPECT_FALSE(instance->Render(missing, outputs, kFrames));
  EXPECT_FALSE(instance->Render(nullptr, outputs, kFrames));
  EXPECT_FALSE(instance->Render(inputs, outputs, -1));
  EXPECT_FALSE(instance->Render(inputs, outputs, kFrames, nullptr, 2));
  // The refused blocks never reached the plug-in, including the last, which gives a count of two
  // events but no event array.
  EXPECT_EQ(0, plugin->m_renders.load());
  // A block of zero frames is valid and is passed on to the plug-in.
  EXPECT_TRUE(instance->Render(inputs, outputs, 0));
  EXPECT_EQ(1, plugin->m_renders.load());
}

TEST_F(HostedFixture, RendersABlockWithMIDIAndAutomationWithoutAllocating)
{
  const std::vector<SMIDIEvent> events = {Event(1, 0xB0, 7, 64), Event(2, 0x90, 60, 100)};
  // A first block runs uncounted, so that anything set up once is already in place when the
  // counting starts.
  ASSERT_TRUE(Render(0.5f, events));
  std::size_t allocations = 0;
  {
    // Lives just around the one Render call; the count is read before it ends and checked
    // afterwards, so that the checks' own allocations stay out.
    const Tessel::Testing::CAllocationCounter counter;
    instance->Render(inputs, outputs, kFrames, events.data(), static_cast<int32_t>(events.size()));
    allocations = counter.GetCount();
  }
  EXPECT_EQ(0u, allocations);
  // Neither block's records had been taken: each block has one volume change, which makes one post
  // and one sent message, hence two of each.
  EXPECT_EQ(2u, instance->TakeAutomationEvents().size());
  EXPECT_EQ(2u, instance->TakeSentMIDIEvents().size());
}

TEST_F(HostedFixture, StoresComparesAndRestoresTheStateChunk)
{
  ASSERT_EQ(std::vector<uint32_t>{kFixtureChunkType}, instance->GetChunkTypes());
  const int32_t gain = ToControlValue(1.5, 0.0, kGainMax);
  const int32_t mode = ToControlValue(2.0, 0.0, kModeMax);
  ASSERT_TRUE(instance->SetControlValue(kGainControl, gain));
  ASSERT_TRUE(instance->SetControlValue(kModeControl, mode));

  std::vector<uint8_t> saved;
  ASSERT_TRUE(instance->GetChunk(kFixtureChunkType, saved));
  ASSERT_EQ(static_cast<std::size_t>(kFixtureChunkSize), saved.size());
  SChunkHeader header;
  // Copied instead of cast, as the bytes of a vector are not an SChunkHeader object.
  std::memcpy(&header, saved.data(), sizeof(header));
  EXPECT_EQ(kFixtureChunkSize, header.size);
  EXPECT_EQ(kChunkHeaderVersion, header.version);
  EXPECT_EQ(kFixtureManufacturerID, header.manufacturerID);
  EXPECT_EQ(kFixturePluginID, header.pluginID);
  EXPECT_EQ(kFixtureChunkAttributes, header.attributes);
  EXPECT_EQ(kFixtureChunkType, header.type);
  EXPECT_STREQ("Fixture State", header.name);
  // The data behind the header is two integers, the gain's control value and then the mode's.
  int32_t values[2];
  std::memcpy(values, saved.data() + kChunkHeaderSize, sizeof(values));
  EXPECT_EQ(gain, values[0]);
  EXPECT_EQ(mode, values[1]);

  bool equal = false;
  ASSERT_TRUE(instance->CompareChunk(saved, equal));
  EXPECT_TRUE(equal);
  // Moves the gain away from the saved 1.5, as 0 stands for a gain of 1.0; the comparison must
  // notice it, and restoring the chunk must undo it.
  ASSERT_TRUE(instance->SetControlValue(kGainControl, 0));
  ASSERT_TRUE(instance->CompareChunk(saved, equal));
  EXPECT_FALSE(equal);

  ASSERT_TRUE(instance->SetChunk(saved));
  EXPECT_EQ(gain, instance->GetControlValue(kGainControl));
  ASSERT_TRUE(instance->CompareChunk(saved, equal));
  EXPECT_TRUE(equal);
}

TEST_F(HostedFixture, RefusesChunksThatAreCutOrOfUnknownTypes)
{
  std::vector<uint8_t> saved;
  ASSERT_TRUE(instance->GetChunk(kFixtureChunkType, saved));
  const int32_t gainBefore = instance->GetControlValue(kGainControl);
  // Starts as true so that the failed comparison below is seen to set it to false.
  bool equal = true;

  // One byte too short to hold even the header.
  std::vector<uint8_t> cut(saved.begin(), saved.begin() + kChunkHeaderSize - 1);
  EXPECT_FALSE(instance->SetChunk(cut));
  EXPECT_FALSE(instance->CompareChunk(cut, equal));
  EXPECT_FALSE(equal);
  // The header is whole here, but its size field promises one byte more than there is.
  std::vector<uint8_t> shorter(saved.begin(), saved.end() - 1);
  EXPECT_FALSE(instance->SetChunk(shorter));

  std::vector<uint8_t> unknown = saved;
  const uint32_t otherType = FourCharCode("othr");
  std::memcpy(unknown.data() + offsetof(SChunkHeader, type), &otherType, sizeof(otherType));
  EXPECT_FALSE(instance->SetChunk(unknown));
  // Comparing an unknown type succeeds and answers "not equal", whereas setting it fails.
  ASSERT_TRUE(instance->CompareChunk(unknown, equal));
  EXPECT_FALSE(equal);
  std::vector<uint8_t> none;
  EXPECT_FALSE(instance->GetChunk(otherType, none));
  EXPECT_TRUE(none.empty());
  // None of the refused chunks has changed a control.
  EXPECT_EQ(gainBefore, instance->GetControlValue(kGainControl));
}

TEST_F(HostedFixture, OpensTheViewAndRecordsItsSizeAndHostCommands)
{
  SViewRect rect{};
  // The test object's address serves as the view port; it is only compared, to see that it reaches
  // the plug-in.
  ASSERT_TRUE(instance->OpenView(this, rect));
  EXPECT_EQ(kFixtureInitialViewRect, rect);
  // The rectangle handed back is the initial one, but while opening the plug-in resizes its view,
  // so the instance already reports the new size and holds one host command.
  EXPECT_EQ(kFixtureOpenViewRect, instance->GetViewRect());
  EXPECT_EQ(this, plugin->GetViewPort());
  EXPECT_EQ(1, static_cast<CFixtureView*>(plugin->GetPluginView())->m_draws);
  const std::vector<SHostCommand> commands = instance->TakeHostCommands();
  ASSERT_EQ(1u, commands.size());
  EXPECT_EQ(instance->GetHostIdentifier(), commands[0].senderID);
  EXPECT_EQ(kFixtureResizeCode, commands[0].codes[0]);
  EXPECT_EQ(38, commands[0].value);
  instance->CloseView();
  EXPECT_FALSE(instance->IsViewOpen());
  // Closing takes the port away but keeps the view object, which is why the same view appears
  // again on reopening.
  EXPECT_EQ(nullptr, plugin->GetViewPort());
  // Reopened, the same view is used.
  CCustomView* view = plugin->GetPluginView();
  ASSERT_TRUE(instance->OpenView(this, rect));
  EXPECT_EQ(view, plugin->GetPluginView());
}

TEST(CHostedProcess, DropsAnswersThatOverrunOrLeaveTheBufferUnterminated)
{
  const auto host = CPluginHost::Create([]() -> CProcessGroup* { return new CRogueGroup; });
  ASSERT_NE(nullptr, host);
  CHostedProcess* instance = host->CreateInstance(0);
  ASSERT_NE(nullptr, instance);
  EXPECT_EQ("", instance->GetControlName(1, 8));
  // Even for a length of 0 the control writes four bytes, and the answer must still be dropped.
  EXPECT_EQ("", instance->GetControlName(1, 0));
  EXPECT_EQ("", instance->GetControlValueText(1, 0, 8));
  // Control 2 stays within its 8 bytes but leaves no zero, so there is no end to read up to.
  EXPECT_EQ("", instance->GetControlName(2, 8));
  std::vector<uint8_t> chunk;
  EXPECT_FALSE(instance->GetChunk(CRogueProcess::kChunkType, chunk));
  // A refused chunk leaves no partial data with the caller.
  EXPECT_TRUE(chunk.empty());
  // Without a view the calls are still made, and the rectangle is empty.
  SViewRect rect{1, 1, 1, 1};
  EXPECT_FALSE(instance->OpenView(nullptr, rect));
  EXPECT_EQ((SViewRect{0, 0, 0, 0}), rect);
}
