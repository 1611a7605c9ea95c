/*
 * Exercises CPluginHost from both ways in, a factory function in the test program and a module
 * file loaded from disk, through to instances that render audio. The fixture plug-in supplies the
 * working case, whose names, layout and gain give the expected values. A group of unusable effect
 * types, bad factories and bad files supply the refusals, which are all seen as a null result and
 * not as an exception.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/HostLibrary/CEffectType.h"
#include "platform/HostLibrary/CEffectTypeRTAS.h"
#include "platform/HostLibrary/CProcessGroup.h"
#include "platform/HostLibrary/Host/CHostedProcess.h"
#include "platform/HostLibrary/Host/CPluginHost.h"
#include "tests/platform/HostLibrary/Host/FixturePlugin.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestPaths.h"

using namespace Tessel::Platform::HostLibrary;
using namespace Tessel::Platform::HostLibrary::Testing;

namespace {

// One block of stereo audio through an instance; the first output sample.
float RenderOneBlock(CHostedProcess& instance, float input)
{
  std::vector<float> left(16, input), right(16, input), outLeft(16), outRight(16);
  float* inputs[] = {left.data(), right.data()};
  float* outputs[] = {outLeft.data(), outRight.data()};
  // A refused render is reported, yet the function still returns a sample: the outputs start as
  // zeros.
  EXPECT_TRUE(instance.Render(inputs, outputs, 16));
  // One sample is enough, as the input is constant and the fixture applies a single gain to the
  // whole block.
  return outLeft[0];
}

// Groups whose effect types cannot make a usable instance.
class CEffectProcessOnly final : public CEffectProcess
{
};

// Derives from CProcess directly and so lacks the effect part that CEffectProcessOnly has.
class CPlainProcess final : public CProcess
{
};

// Each of its four types fails for a different reason: a process with only the effect part, a
// plain process, no process at all, and a type without channel formats. The types themselves are
// accepted; the failure comes when an instance is asked for.
class CBrokenGroup : public CProcessGroup
{
public:
  void CreateEffectTypes() override
  {
    // The cast makes the lambda return CProcess*, as CFixtureGroup::CreateProcess does; a lambda
    // converts only to a function pointer with its own exact return type.
    Add(new CEffectTypeRTAS(0, 1, 0), [] { return static_cast<CProcess*>(new CEffectProcessOnly); });
    Add(new CEffectType(1, 1, 0), [] { return static_cast<CProcess*>(new CPlainProcess); });
    Add(new CEffectType(2, 1, 0), [] { return static_cast<CProcess*>(nullptr); });
    // Bypasses Add, which would set the formats. The creator is the fixture's working one, so the
    // missing formats are the only defect.
    auto* unformatted = new CEffectType(3, 1, 0);
    unformatted->AttachCreator(&CFixtureGroup::CreateProcess, 0);
    AddEffectType(unformatted);
    // A second type with index 0 is refused.
    Add(new CEffectTypeRTAS(0, 1, 0), &CFixtureGroup::CreateProcess);
  }

private:
  void Add(CEffectType* type, TProcessCreator creator)
  {
    type->SetChannelFormats(kChannelFormatMono, kChannelFormatMono);
    type->AttachCreator(creator, 0);
    AddEffectType(type);
  }
};

} // namespace

TEST(CPluginHost, ReadsTheGroupsNamesAtTheHostsLengths)
{
  // This is the factory a plug-in defines for its module's C entry, here the one in
  // FixturePlugin.cpp; other tests pass CreateFixtureGroup directly.
  const auto host = CPluginHost::Create(&CProcessGroup::CreateProcessGroup);
  ASSERT_NE(nullptr, host);
  EXPECT_EQ(kFixtureManufacturerID, host->GetManufacturerID());
  struct Case
  {
    int32_t length;
    const char* manufacturer;
    const char* plugin;
  };
  // The length counts the terminator, and the longest name that fits is taken. At 16 the
  // 26-character plug-in name is too long, so the 14-character one is used; at 4 not even
  // "Fixture" fits and it is cut to "Fix". Zero and negative lengths give an empty name.
  const Case cases[] = {
    {32, "Fixture Makers", "Fixture Two-Control Effect"},
    {16, "Fixture Makers", "Fixture Effect"},
    {8, "FixMk", "Fixture"},
    {4, "FM", "Fix"},
    {0, "", ""},
    {-5, "", ""},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(c.manufacturer, host->GetManufacturerName(c.length)) << c.length;
    EXPECT_EQ(c.plugin, host->GetPluginName(c.length)) << c.length;
    EXPECT_EQ(c.plugin, host->GetEffectTypeName(0, c.length)) << c.length;
  }
  EXPECT_EQ(1, host->GetGroup().GetNamesVersion());
  EXPECT_TRUE(host->GetGroup().SupportsMIDI());
}

TEST(CPluginHost, EnumeratesTheEffectTypesWithTheirLayoutAndCapabilities)
{
  const auto host = CPluginHost::Create(&CreateFixtureGroup);
  ASSERT_NE(nullptr, host);
  ASSERT_EQ(1, host->GetEffectTypeCount());
  const CEffectType& type = *host->GetEffectType(0);
  EXPECT_EQ(0, type.GetTypeIndex());
  EXPECT_EQ(kFixturePluginID, type.GetPluginID());
  EXPECT_EQ(6, type.GetCategory());
  // Setting the channel formats added their capability after the type's own.
  EXPECT_EQ((std::vector<int32_t>{8, CEffectType::kChannelFormatsCapability}), type.GetCapabilities());
  EXPECT_EQ(kChannelFormatStereo, type.GetInputFormat());
  EXPECT_EQ(2, type.GetInputChannelCount());
  EXPECT_EQ(2, type.GetOutputChannelCount());
  // An index past the end or below zero is answered with null, and its name with an empty string.
  EXPECT_EQ(nullptr, host->GetEffectType(1));
  EXPECT_EQ(nullptr, host->GetEffectType(-1));
  EXPECT_EQ("", host->GetEffectTypeName(1, 32));
}

TEST(CPluginHost, CreatesNumberedInstancesAndDestroysThem)
{
  const auto host = CPluginHost::Create(&CreateFixtureGroup);
  ASSERT_NE(nullptr, host);
  CHostedProcess* first = host->CreateInstance(0);
  CHostedProcess* second = host->CreateInstance(0);
  ASSERT_NE(nullptr, first);
  ASSERT_NE(nullptr, second);
  // Identifiers start at 1 and rise in order of creation.
  EXPECT_EQ(1, first->GetHostIdentifier());
  EXPECT_EQ(2, second->GetHostIdentifier());
  EXPECT_EQ(2, first->GetInputChannelCount());
  EXPECT_EQ(2, first->GetOutputChannelCount());
  EXPECT_EQ(nullptr, host->CreateInstance(1));
  host->DestroyInstance(first);
  EXPECT_EQ(1, host->GetInstanceCount());
  // The pointer no longer belongs to a live instance, so a second destroy must leave the count,
  // and the other instance, alone.
  host->DestroyInstance(first);
  EXPECT_EQ(1, host->GetInstanceCount());
  // The gain's default is 1, so the surviving instance passes 0.5 through unchanged.
  EXPECT_EQ(0.5f, RenderOneBlock(*second, 0.5f));
}

TEST(CPluginHost, RefusesEntriesAndTypesThatGiveNothingUsable)
{
  // Refused in turn are no factory, a factory that gives no group, and a bare group to which
  // nothing was added.
  EXPECT_EQ(nullptr, CPluginHost::Create(nullptr));
  EXPECT_EQ(nullptr, CPluginHost::Create([]() -> CProcessGroup* { return nullptr; }));
  EXPECT_EQ(nullptr, CPluginHost::Create([]() -> CProcessGroup* { return new CProcessGroup; }));

  const auto host = CPluginHost::Create([]() -> CProcessGroup* { return new CBrokenGroup; });
  ASSERT_NE(nullptr, host);
  // Five types are added but the last repeats index 0, which leaves four.
  ASSERT_EQ(4, host->GetEffectTypeCount());
  for (int32_t index = 0; index < 4; ++index)
    EXPECT_EQ(nullptr, host->CreateInstance(index)) << index;
  // A failed creation must not leave a half-made instance in the count.
  EXPECT_EQ(0, host->GetInstanceCount());
}

TEST(CPluginHost, LoadsAPluginModuleThroughItsCEntry)
{
  if (*TESSEL_FIXTURE_PLUGIN_PATH == '\0')
    GTEST_SKIP() << "the fixture plug-in module is not built";
  const auto host = CPluginHost::Load(TESSEL_FIXTURE_PLUGIN_PATH);
  ASSERT_NE(nullptr, host);
  EXPECT_EQ("Fixture Effect", host->GetPluginName(16));
  CHostedProcess* instance = host->CreateInstance(0);
  ASSERT_NE(nullptr, instance);
  // At the default gain of 1 the block would come out at 0.25; 0.5 shows that the control write
  // reached the render inside the loaded module.
  ASSERT_TRUE(instance->SetControlValue(kGainControl, ToControlValue(2.0, 0.0, kGainMax)));
  EXPECT_EQ(0.5f, RenderOneBlock(*instance, 0.25f));
}

TEST(CPluginHost, ReportsModulesThatCannotBeOpenedOrHaveNoEntry)
{
  EXPECT_EQ(nullptr, CPluginHost::Load("/nonexistent/plugin.so"));
  // The C maths library is a real library but no plug-in. Whichever step refuses it, the caller
  // gets the same null as for a missing path.
  EXPECT_EQ(nullptr, CPluginHost::Load("libm.so.6"));
}

// A copy that broke off is refused, never handed to the loader, which would
// map its segments past the file's end and die touching them (SIGBUS).
TEST(CPluginHost, RefusesAModuleCutShort)
{
  if (*TESSEL_FIXTURE_PLUGIN_PATH == '\0')
    GTEST_SKIP() << "the fixture plug-in module is not built";
  const Tessel::Testing::CTemporaryFolder folder("cut_plugin");
  ASSERT_FALSE(folder.Path().empty());
  const std::string cut = folder.Path("plugin.so");
  std::filesystem::copy_file(TESSEL_FIXTURE_PLUGIN_PATH, cut);
  // The first 4096 bytes keep the ELF header, so the file still begins like a module. The fixture
  // must be larger than this, as resize_file would pad a smaller file with zeros.
  std::filesystem::resize_file(cut, 4096);
  EXPECT_EQ(nullptr, CPluginHost::Load(cut));
}
