/*
 * Checks what a process group offers the host: its effect types with their channel formats, the
 * format codes for channel counts, and the maker and plug-in names at several lengths. MakeGroup
 * returns a group that is configured but not initialized. The test of the types calls Initialize
 * before it counts them, while the names are read without that call. Plug-in names arrive as one
 * string with a line per length, which SplitLines takes apart.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/DSP/CProcessInfo.h"
#include "datamodel/Objects/CProductInfo.h"
#include "platform/HostLibrary/CEffectProcessRTAS.h"
#include "platform/HostLibrary/CEffectType.h"
#include "platform/HostLibrary/ChannelFormats.h"
#include "platform/HostLibrary/FourCharCode.h"
#include "platform/HostLibrary/HostLibraryStatus.h"
#include "rtas/TesselExt/RTASPlugin/CRTASProcessGroup.h"

using namespace TesselExt::RTASPlugin;
using Tessel::Audio::DSP::CProcessInfo;
using Tessel::DataModel::Objects::CProductInfo;
namespace HostLibrary = Tessel::Platform::HostLibrary;

namespace {

constexpr uint32_t kPluginID = HostLibrary::FourCharCode("7w23");

// A process type of this file's own, so that a cast can prove that an effect type creates its
// processes through the function given to the group.
class CSilentProcess final : public HostLibrary::CEffectProcessRTAS
{
public:
  void RenderAudio(float**, float**, int32_t) override {}
};

// The caller owns the returned process; the test below wraps it in a unique_ptr.
HostLibrary::CProcess* CreateSilentProcess()
{
  return new CSilentProcess;
}

// A group over a filter layout of inputs and outputs pins, built from
// temporaries that are gone before the types are created.
std::unique_ptr<CRTASProcessGroup> MakeGroup(int inputs, int outputs, bool mono,
                                             const char* productName = "Quorvane's Stereo Phaser")
{
  std::unique_ptr<CRTASProcessGroup> group;
  {
    const CProductInfo product(productName, "2.51", "", "");
    const CProcessInfo pins(inputs, outputs);
    group = std::make_unique<CRTASProcessGroup>(kPluginID, &CreateSilentProcess, product, pins, 1);
  }
  // Set before the caller initializes the group, since this flag decides whether a second, mono
  // type is registered.
  group->SetMonoVariant(mono);
  return group;
}

// The piece after the last newline is added outside the loop, so a text without newlines gives one
// part, an empty text one empty part, and a trailing newline an empty last part. "a\nb" pushes
// "a", moves start to 2 and then pushes "b".
std::vector<std::string> SplitLines(const std::string& text)
{
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    parts.push_back(text.substr(start, end - start));
  parts.push_back(text.substr(start));
  return parts;
}

} // namespace

TEST(CRTASProcessGroupTest, RegistersOneTypePerLayoutWithItsChannelFormats)
{
  struct SType
  {
    int32_t index;
    int32_t input;
    int32_t output;
  };
  struct SCase
  {
    int inputs;
    int outputs;
    bool mono;
    std::vector<SType> types;
  };
  // Type 0 carries the full layout; type 1, if present, is mono in and mono out, which is format 0
  // on both sides. One input with two outputs still gets it, because only a layout that is mono on
  // both sides already covers it. Nine inputs have no format code, yet the type is registered all
  // the same, with -1 on that side.
  const SCase cases[] = {
    {2, 2, false, {{0, 1, 1}}},
    {2, 2, true, {{0, 1, 1}, {1, 0, 0}}},
    {1, 1, true, {{0, 0, 0}}},          // already mono: no second type
    {1, 2, true, {{0, 0, 1}, {1, 0, 0}}},
    {0, 2, false, {{0, 1, 1}}},         // a side without pins takes the other's count
    {0, 0, false, {{0, 1, 1}}},         // no pins at all: stereo
    {6, 8, false, {{0, 6, 10}}},
    {9, 2, false, {{0, -1, 1}}},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(::testing::Message() << c.inputs << " in, " << c.outputs << " out, mono " << c.mono);
    std::unique_ptr<CRTASProcessGroup> group = MakeGroup(c.inputs, c.outputs, c.mono);
    ASSERT_EQ(group->Initialize(), HostLibrary::kNoError);
    ASSERT_EQ(group->GetEffectTypeCount(), static_cast<int32_t>(c.types.size()));
    // The count was asserted just above, so every index used here has a type to dereference.
    for (std::size_t i = 0; i < c.types.size(); ++i)
    {
      const HostLibrary::CEffectType& type = *group->GetEffectType(static_cast<int32_t>(i));
      EXPECT_EQ(type.GetTypeIndex(), c.types[i].index);
      EXPECT_EQ(type.GetPluginID(), kPluginID);
      EXPECT_EQ(type.GetInputFormat(), c.types[i].input);
      EXPECT_EQ(type.GetOutputFormat(), c.types[i].output);
      EXPECT_EQ(type.GetNames(), group->GetPluginNames());
      EXPECT_EQ(type.GetCategory(), 6);
      // Comparing vectors checks the order of the capabilities as well as their presence.
      EXPECT_EQ(type.GetCapabilities(),
                (std::vector<int32_t>{8, 48, 55, 60, HostLibrary::CEffectType::kChannelFormatsCapability}));
      std::unique_ptr<HostLibrary::CProcess> process(type.CreateProcess());
      EXPECT_NE(dynamic_cast<CSilentProcess*>(process.get()), nullptr);
    }
  }
}

TEST(CRTASProcessGroupTest, MapsChannelCountsToFormatCodes)
{
  const int32_t none = HostLibrary::kChannelFormatNone;
  // Indexed by channel count. The codes aren't the count less one all the way up: five channels
  // give 5 and seven give 8, so a formula can't replace the table. Counts outside 1 to 8 have no
  // format; the negative one is checked apart because it can't index the array.
  const int32_t expected[] = {none, 0, 1, 2, 3, 5, 6, 8, 10, none};
  for (int channels = 0; channels <= 9; ++channels)
    EXPECT_EQ(CRTASProcessGroup::ChannelFormatOfCount(channels), expected[channels]) << channels;
  EXPECT_EQ(CRTASProcessGroup::ChannelFormatOfCount(-1), none);
}

TEST(CRTASProcessGroupTest, NamesTheMakerAndThePluginAtThreeLengths)
{
  std::unique_ptr<CRTASProcessGroup> group = MakeGroup(2, 2, false);
  EXPECT_EQ(group->GetManufacturerNames(), "Quorvane\nQRV");
  EXPECT_EQ(group->GetManufacturerID(), HostLibrary::FourCharCode("qrvn"));
  EXPECT_EQ(group->GetNamesVersion(), 1);

  const std::vector<std::string> names = SplitLines(group->GetPluginNames());
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(names[0], "Quorvane's Stereo Phaser");
  // With the maker's part down to two letters this name is exactly 16 characters long, the limit
  // for the second line, so it must come through whole. For the third line only the limit of 8 and
  // the prefix are checked, which leaves the way of shortening open.
  EXPECT_EQ(names[1], "QV Stereo Phaser");
  EXPECT_LE(names[2].size(), 8u);
  EXPECT_EQ(names[2].compare(0, 2, "QV"), 0) << names[2];
}

TEST(CRTASProcessGroupTest, ShortensLayoutSuffixesAndTheMakerPrefix)
{
  struct SCase
  {
    const char* product;
    const char* longName;
  };
  // A layout in brackets shrinks to its first letter, set off by one blank even where the product
  // name had none before the bracket. Where two layouts follow each other, both are replaced and
  // keep their order.
  const SCase cases[] = {
    {"Quorvane's Phaser (Stereo)", "Quorvane's Phaser S"},
    {"Quorvane's Phaser(Mono)", "Quorvane's Phaser M"},
    {"Quorvane's Phaser (Mono) (Stereo)", "Quorvane's Phaser M S"},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.product);
    const std::vector<std::string> names = SplitLines(MakeGroup(2, 2, false, c.product)->GetPluginNames());
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0], c.longName);
    EXPECT_LE(names[1].size(), 16u);
    EXPECT_LE(names[2].size(), 8u);
  }

  // A long product name is shortened to each limit.
  const std::vector<std::string> names =
    SplitLines(MakeGroup(2, 2, false, "Quorvane's Extraordinarily Long Stereo Phaser Deluxe")->GetPluginNames());
  // The name has 52 characters, so even the longest limit of 31 forces a cut. The limits are upper
  // bounds, and the two-letter prefix must survive the cut to 16.
  ASSERT_EQ(names.size(), 3u);
  EXPECT_LE(names[0].size(), 31u);
  EXPECT_LE(names[1].size(), 16u);
  EXPECT_EQ(names[1].compare(0, 2, "QV"), 0) << names[1];
  EXPECT_LE(names[2].size(), 8u);

  // With the maker's part cut to two letters, the name would take 14 characters with RTAS still in
  // it and fit the limit of 16. Its absence therefore shows that the word is dropped as a rule,
  // not for want of room.
  EXPECT_EQ(std::string(CRTASProcessGroup::BuildShortName("Quorvane's RTAS Phaser", 16)).find("RTAS"),
            std::string::npos);
}
