/*
 * Pins down what the base filter does around a concrete filter: the order in which it calls the
 * hooks, how it handles blocks without input, and what it shares or copies. CRecordingFilter logs
 * each hook call with one number, and the tests compare that log with the expected sequence. The
 * sample counter links the silent-block tests: ProcessWithoutInput advances it, compares it with
 * the tail length and so chooses between processing silence and writing zeros. CPeakMeter adds
 * real outputs, and the last test plays the driver, which polls a sync, updates the filter and
 * collects changed curves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "audio/DSP/CAudioStreamToStreams.h"
#include "audio/DSP/CAudioStreams.h"
#include "audio/DSP/CBaseCoreDSPFilter.h"
#include "audio/DSP/CDynamicParamsVariations.h"
#include "audio/DSP/COutputDataSync.h"
#include "audio/DSP/CParamsValues.h"
#include "audio/DSP/CProcessInfo.h"
#include "datamodel/Objects/CParamInfo.h"
#include "datamodel/Objects/CProductInfo.h"
#include "foundation/Containers/TPointersValueVector.h"
#include "foundation/Core/CDirty.h"
#include "foundation/CoreUtilities/TCollection.h"
#include "math/CConstantFunction.h"
#include "tests/support/AllocationCounter.h"

using namespace Tessel::Audio::DSP;
using Tessel::DataModel::Objects::CParamInfo;
using Tessel::DataModel::Objects::CProductInfo;

namespace {

// One entry for each hook that CRecordingFilter overrides and logs, so that a call sequence can be
// compared as a plain vector.
enum class ECall
{
  SetSetupParams,
  SetParams,
  ResetSampleCounter,
  ClearState,
  UpdateOutputValues,
  UpdateOutputCurves,
  Process,
  ResetState,
};

const CProductInfo& TestProduct()
{
  static const CProductInfo s_info("Test filter", "1.0", "", "");
  return s_info;
}

// Records the calls the base makes into a filter, without allocating, and
// fills every output frame it processes with 0.5. Two setup parameters
// (defaults 3 and 4), two input parameters (defaults 0.5 and 10), two input
// pins and one output pin.
class CRecordingFilter : public CBaseCoreDSPFilter
{
public:
  // A fixed log keeps recording free of allocations, which the allocation test depends on. Calls
  // beyond the limit are dropped silently, so a long test has to call Forget between rounds.
  static constexpr int kMaxCalls = 64;

  CRecordingFilter()
  {
    auto& setup = m_setupParamInfos.GetVector();
    setup.SetSize(2, false);
    setup[0] = CParamInfo(2, 0.f, 10.f, 3.f, "Size");
    setup[1] = CParamInfo(1, 0.f, 8.f, 4.f, "Voices");
    const CParamInfo inputs[2] = {CParamInfo(2, 0.f, 1.f, 0.5f, "Mix", "%"),
                                  CParamInfo(2, 0.f, 20.f, 10.f, "Rate", "Hz")};
    auto& vector = m_inputParamInfos.GetVector();
    vector.SetSize(2, false);
    vector[0] = inputs[0];
    vector[1] = inputs[1];
  }

  // Copies through the implicit copy constructor, so the log and captured parameters go along with
  // the base state. The caller owns the result.
  IFilter* Clone() const override { return new CRecordingFilter(*this); }
  const CProductInfo& GetProductInfo() const override { return TestProduct(); }
  const IProcessInfo& GetProcessInfo() const override
  {
    static const CProcessInfo s_info(2, 1);
    return s_info;
  }

  // Does not touch the sample counter, so in these tests the counter moves only through
  // ProcessWithoutInput, ResetSampleCounter, Initialize and SetSampleCounter.
  void Process(const ConstStreams& input, Streams& output, int frames, const IParamsVariations*) override
  {
    Record(ECall::Process, frames);
    lastInputCount = input.GetCount();
    silentInput = true;
    for (int i = 0; i < input.GetCount(); ++i)
    {
      const IAudioStream& stream = input.GetAt(i);
      const float* data = stream.GetConstData();
      // The flag survives only if every sample read is zero and every input stream reports exactly
      // the block's frame count. Reading through the stride lets a stride of 0 repeat a single
      // sample.
      for (int k = 0; k < frames; ++k)
        silentInput = silentInput && data[k * stream.GetStride()] == 0.0f && stream.GetFrameCount() == frames;
    }
    for (int i = 0; i < output.GetCount(); ++i)
    {
      float* data = output.GetAt(i).GetData();
      for (int k = 0; k < frames; ++k)
        data[k] = 0.5f;
    }
  }

  void SetParams(const Values& values) override
  {
    Record(ECall::SetParams, values.GetCount());
    Keep(values, params);
  }
  void SetSetupParams(const Values& values) override
  {
    Record(ECall::SetSetupParams, values.GetCount());
    Keep(values, setupParams);
  }
  // Forwards to the base after logging, because the tail logic needs the counter really set to
  // zero. The four hooks below only log.
  void ResetSampleCounter() override
  {
    Record(ECall::ResetSampleCounter, 0);
    CBaseCoreDSPFilter::ResetSampleCounter();
  }
  void ClearState() override { Record(ECall::ClearState, 0); }
  void UpdateOutputValues() override { Record(ECall::UpdateOutputValues, 0); }
  void UpdateOutputCurves() override { Record(ECall::UpdateOutputCurves, 0); }
  void ResetState(int frames) override { Record(ECall::ResetState, frames); }

  // The setters here reach protected base members, letting a test choose a tail or a counter value
  // without processing blocks to get there.
  void SetTailLength(int samples) { m_tailLength = samples; }
  void SetSampleCounter(std::int64_t samples) { m_sampleCounter = samples; }
  void SetNoSetupParams() { m_setupParamInfos.GetVector().SetSize(0, false); }

  std::vector<ECall> Calls() const { return std::vector<ECall>(calls, calls + callCount); }
  void Forget() { callCount = 0; }

  ECall calls[kMaxCalls] = {};
  // Runs parallel to calls: the value count for the two parameter hooks, the frame count for
  // Process and ResetState, and 0 for the others.
  int callArgs[kMaxCalls] = {};
  int callCount = 0;
  float params[4] = {};
  float setupParams[4] = {};
  // Stays at -1 until Process runs, which tells "not called" apart from "called with no inputs".
  int lastInputCount = -1;
  bool silentInput = false;

private:
  void Record(ECall call, int arg)
  {
    if (callCount < kMaxCalls)
    {
      calls[callCount] = call;
      callArgs[callCount++] = arg;
    }
  }
  // Copies at most four values, the size of the target; entries past the given count keep what
  // they held before.
  static void Keep(const Values& values, float (&target)[4])
  {
    for (int i = 0; i < values.GetCount() && i < 4; ++i)
      target[i] = values.GetValue(i);
  }
};

// One output stream over a buffer, pre-filled with a marker.
struct COutput
{
  // The marker 7 is neither silence nor the filter's 0.5, so a frame left unwritten shows up in
  // the comparison.
  explicit COutput(int frames) : samples(static_cast<std::size_t>(frames), 7.0f), streams(new CAudioStream[1])
  {
    streams[0].buffer = samples.data();
    streams[0].length = frames;
  }
  std::vector<float> samples;
  CAudioStream* streams;
  // Owns the array behind streams, while the stream itself only borrows samples. It has to be
  // declared last: its initializer reads streams, and it is destroyed before the sample buffer
  // goes.
  CAudioStreams vector{1, streams, true};
};

} // namespace

TEST(CBaseCoreDSPFilter, StartsEmpty)
{
  CRecordingFilter filter;
  EXPECT_EQ(filter.GetSampleRate(), 0.0);
  EXPECT_EQ(filter.GetTailLength(), 0);
  EXPECT_EQ(filter.GetLatency(), 0);
  EXPECT_EQ(filter.GetSampleCounter(), 0);
  EXPECT_EQ(filter.GetOutputParamInfos().GetCount(), 0);
  EXPECT_EQ(filter.GetCurveInfos().GetCount(), 0);
  EXPECT_EQ(filter.GetOutputDataSync(), nullptr);
  EXPECT_EQ(filter.GetInputParamInfos().GetCount(), 2);
  EXPECT_STREQ(filter.GetInputParamInfos().GetAt(1).GetName(), "Rate");
}

TEST(CBaseCoreDSPFilter, InitializeDeliversValuesThenClears)
{
  const float given[2] = {1.5f, 2.5f};
  const CParamsValues setupValues(2, given);
  using C = ECall;
  // These four calls close Initialize in every case. The state is cleared before the outputs are
  // updated, so the first published outputs reflect a cleared filter.
  const std::vector<ECall> tail = {C::ResetSampleCounter, C::ClearState, C::UpdateOutputValues, C::UpdateOutputCurves};
  struct SCase
  {
    // The two flags are independent: null setup values fall back to the defaults 3 and 4, and
    // resetInputs decides only whether SetParams is called with the input defaults.
    bool withSetupValues, resetInputs;
    float setup0, setup1;
  } cases[] = {{false, true, 3.f, 4.f}, {true, true, 1.5f, 2.5f}, {false, false, 3.f, 4.f}, {true, false, 1.5f, 2.5f}};
  for (const auto& c : cases)
  {
    CRecordingFilter filter;
    // A nonzero start makes the later check for 0 prove that Initialize resets the counter.
    filter.SetSampleCounter(99);
    filter.Initialize(48000.0, c.withSetupValues ? &setupValues : nullptr, c.resetInputs);
    std::vector<ECall> expected = {C::SetSetupParams};
    if (c.resetInputs)
      expected.push_back(C::SetParams);
    expected.insert(expected.end(), tail.begin(), tail.end());
    EXPECT_EQ(filter.Calls(), expected) << c.withSetupValues << c.resetInputs;
    EXPECT_EQ(filter.callArgs[0], 2);
    EXPECT_EQ(filter.setupParams[0], c.setup0);
    EXPECT_EQ(filter.setupParams[1], c.setup1);
    if (c.resetInputs)
    {
      EXPECT_EQ(filter.params[0], 0.5f);
      EXPECT_EQ(filter.params[1], 10.f);
    }
    EXPECT_EQ(filter.GetSampleRate(), 48000.0);
    EXPECT_EQ(filter.GetSampleCounter(), 0);
  }

  // Without setup parameters the hook still runs, with an empty vector.
  CRecordingFilter bare;
  bare.SetNoSetupParams();
  bare.Initialize(44100.0, nullptr, false);
  // front() on an empty vector is undefined, but Initialize delivers setup values first even when
  // there are none, so the log has an entry here.
  ASSERT_EQ(bare.Calls().front(), ECall::SetSetupParams);
  EXPECT_EQ(bare.callArgs[0], 0);
}

TEST(CBaseCoreDSPFilter, SilentBlockPastTheTail)
{
  CRecordingFilter filter;
  filter.Initialize(44100.0, nullptr, true);

  // Two orders of two parameters each; values are set in order 0, and those are the ones expected
  // to reach SetParams.
  CDynamicParamsVariations variations(2, 2);
  variations.GetOrderValues(0).SetValue(0, 0.25f);
  variations.GetOrderValues(0).SetValue(1, 12.f);
  COutput out(64);
  filter.Forget();
  // The tail length is 0, so even the first silent block at counter 0 lies past the tail.
  // Parameters are still delivered, then ResetState gets the 64 frames instead of Process being
  // called, and the output is zeroed.
  EXPECT_FALSE(filter.ProcessWithoutInput(out.vector, 64, &variations));
  EXPECT_EQ(filter.Calls(), (std::vector<ECall>{ECall::SetParams, ECall::ResetState}));
  EXPECT_EQ(filter.params[0], 0.25f);
  EXPECT_EQ(filter.params[1], 12.f);
  EXPECT_EQ(filter.callArgs[1], 64);
  EXPECT_EQ(out.samples, std::vector<float>(64, 0.0f));
  EXPECT_EQ(filter.GetSampleCounter(), 64);

  // No variations, or none with an order: no parameter change.
  CDynamicParamsVariations noOrder(0, 2);
  for (const IParamsVariations* none : {static_cast<const IParamsVariations*>(nullptr),
                                        static_cast<const IParamsVariations*>(&noOrder)})
  {
    filter.Forget();
    EXPECT_FALSE(filter.ProcessWithoutInput(out.vector, 32, none));
    EXPECT_EQ(filter.Calls(), (std::vector<ECall>{ECall::ResetState}));
  }
  // 64 from the first block plus two blocks of 32: silent blocks count even when nothing is
  // processed.
  EXPECT_EQ(filter.GetSampleCounter(), 128);
}

TEST(CBaseCoreDSPFilter, TailIsProcessedWholeBlocksOnSilence)
{
  CRecordingFilter filter;
  filter.Initialize(44100.0, nullptr, true);
  filter.SetTailLength(1000);
  COutput out(512);

  struct SCase
  {
    // The counter before the block decides. With a tail of 1000, blocks starting at 0 and 512 are
    // processed, the second one whole although only 488 samples of tail remain; the block starting
    // at 1024 is silent.
    bool produced;
    std::int64_t counterAfter;
  } blocks[] = {{true, 512}, {true, 1024}, {false, 1536}, {false, 2048}};
  for (const auto& block : blocks)
  {
    filter.Forget();
    // Puts the marker back, so that the zeros expected past the tail must have been written by
    // this very block.
    std::fill(out.samples.begin(), out.samples.end(), 7.0f);
    EXPECT_EQ(filter.ProcessWithoutInput(out.vector, 512, nullptr), block.produced);
    EXPECT_EQ(filter.GetSampleCounter(), block.counterAfter);
    if (block.produced)
    {
      EXPECT_EQ(filter.Calls(), (std::vector<ECall>{ECall::Process}));
      EXPECT_EQ(filter.lastInputCount, 2);
      EXPECT_TRUE(filter.silentInput);
      EXPECT_EQ(out.samples, std::vector<float>(512, 0.5f));
    }
    else
    {
      EXPECT_EQ(out.samples, std::vector<float>(512, 0.0f));
    }
  }

  // A block with input restarts the tail.
  filter.ResetSampleCounter();
  // With the counter back at 0, which is below 1000, the same silent block is processed again.
  EXPECT_TRUE(filter.ProcessWithoutInput(out.vector, 512, nullptr));
}

TEST(CBaseCoreDSPFilter, CounterStopsShortOfItsLargestValue)
{
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  struct SCase
  {
    // The counter advances only if the sum stays below the largest value. From kMax - 201, adding
    // 200 gives kMax - 1 and is accepted; from kMax - 200 it would reach kMax, so the counter
    // stays where it was.
    std::int64_t before;
    int frames;
    std::int64_t after;
  } cases[] = {
    {kMax - 1 - 100, 200, kMax - 1 - 100},
    {kMax - 200, 200, kMax - 200},
    {kMax - 201, 200, kMax - 1},
    {kMax - 1000, 200, kMax - 800},
  };
  for (const auto& c : cases)
  {
    CRecordingFilter filter;
    COutput out(200);
    filter.SetSampleCounter(c.before);
    // The tail is 0 and the counter far above it, so the block is silent whether or not the
    // counter can advance.
    EXPECT_FALSE(filter.ProcessWithoutInput(out.vector, c.frames, nullptr));
    EXPECT_EQ(filter.GetSampleCounter(), c.after) << kMax - c.before;
  }
}

TEST(CBaseCoreDSPFilter, SharedEmptyOutputs)
{
  CRecordingFilter a, b;
  // Compares addresses, not contents: filters without outputs hand out the same empty objects. The
  // dirty flags are returned by mutable reference, so sharing them relies on there being none to
  // set.
  EXPECT_EQ(&a.GetOutputValues(), &b.GetOutputValues());
  EXPECT_EQ(&a.GetOutputCurves(), &b.GetOutputCurves());
  EXPECT_EQ(&a.GetDirtyFlags(), &b.GetDirtyFlags());
  EXPECT_EQ(&a.GetLegacyPresets(), &b.GetLegacyPresets());
  EXPECT_EQ(a.GetOutputValues().GetCount(), 0);
  EXPECT_EQ(a.GetOutputCurves().GetCount(), 0);
  EXPECT_EQ(a.GetDirtyFlags().GetCount(), 0);
  EXPECT_EQ(a.GetLegacyPresets().GetPresetCount(), 0);
  EXPECT_EQ(a.GetLegacyPresets().GetValuePresetCount(), 0);

  a.Forget();
  // Values are updated before curves. CPeakMeter below depends on this order, as its curve update
  // clears the peak that the value update reads.
  a.Update();
  EXPECT_EQ(a.Calls(), (std::vector<ECall>{ECall::UpdateOutputValues, ECall::UpdateOutputCurves}));
}

TEST(CBaseCoreDSPFilter, CopiesAreIndependent)
{
  CRecordingFilter source;
  source.Initialize(96000.0, nullptr, true);
  source.SetTailLength(300);
  source.SetSampleCounter(123);

  std::unique_ptr<IFilter> clone(source.Clone());
  auto& copy = dynamic_cast<CRecordingFilter&>(*clone);
  EXPECT_EQ(copy.GetSampleRate(), 96000.0);
  EXPECT_EQ(copy.GetSampleCounter(), 123);
  EXPECT_EQ(copy.GetTailLength(), 300);
  ASSERT_EQ(copy.GetInputParamInfos().GetCount(), 2);
  ASSERT_EQ(copy.GetSetupParamInfos().GetCount(), 2);
  EXPECT_EQ(copy.GetSetupParamInfos().GetAt(1).GetDefault(), 4.f);
  EXPECT_STREQ(copy.GetInputParamInfos().GetAt(1).GetUnit(), "Hz");

  // Renames the parameter in the clone only; the source must keep "Rate", which shows that the
  // infos are copied and not shared.
  dynamic_cast<CParamInfo&>(copy.GetInputParamInfos().GetAt(1)).SetName("Speed");
  EXPECT_STREQ(source.GetInputParamInfos().GetAt(1).GetName(), "Rate");
  // Each info has its own text converter object, so source and clone can be destroyed
  // independently.
  EXPECT_NE(copy.GetInputParamInfos().GetAt(1).GetValueToText(),
            source.GetInputParamInfos().GetAt(1).GetValueToText());
}

TEST(CBaseCoreDSPFilter, SetInputParamInfosCopiesEachInfo)
{
  CRecordingFilter source;
  CRecordingFilter target;
  // Starts from an emptied list, so the two infos found afterwards can only have come from the
  // source and not from the target's constructor.
  target.SetInputParamInfos(CBaseCoreDSPFilter::ParamInfoCollection(0));
  EXPECT_EQ(target.GetInputParamInfos().GetCount(), 0);

  target.SetInputParamInfos(source.GetInputParamInfos());
  ASSERT_EQ(target.GetInputParamInfos().GetCount(), 2);
  const auto& info = target.GetInputParamInfos().GetAt(0);
  EXPECT_STREQ(info.GetName(), "Mix");
  EXPECT_STREQ(info.GetUnit(), "%");
  EXPECT_EQ(info.GetMax(), 1.f);
  EXPECT_EQ(info.GetDefault(), 0.5f);
  EXPECT_NE(info.GetValueToText(), source.GetInputParamInfos().GetAt(0).GetValueToText());
}

TEST(CBaseCoreDSPFilter, BlockPathAllocatesNothing)
{
  CRecordingFilter filter;
  filter.Initialize(44100.0, nullptr, true);
  // Four blocks of 256 long, so the eight silent blocks in each round take both paths: those
  // starting at 0, 256, 512 and 768 are processed, and the last four are past the tail.
  filter.SetTailLength(1024);
  CDynamicParamsVariations variations(2, 2);
  COutput out(256);
  float inputSamples[256] = {};
  CAudioStream inputs[2] = {CAudioStream(inputSamples, 256), CAudioStream(inputSamples, 256)};
  CAudioStreams input(2, inputs, false);
  // First uses of the shared empty objects and of the filter's static process
  // info happen before counting.
  filter.GetProcessInfo();
  filter.GetOutputValues();
  filter.GetOutputCurves();
  filter.GetDirtyFlags();

  // Counting starts here, so everything that allocates during setup, including the buffers above,
  // has to be built before this line.
  Tessel::Testing::CAllocationCounter counter;
  for (int block = 0; block < 4; ++block)
  {
    // Keeps the log within its limit: one round makes at most 20 logged calls.
    filter.Forget();
    filter.ResetSampleCounter();
    filter.Process(input, out.vector, 256, &variations);
    for (int silent = 0; silent < 8; ++silent)
      filter.ProcessWithoutInput(out.vector, 256, &variations);
    filter.Update();
    filter.GetOutputValues();
    filter.GetOutputCurves();
    filter.GetDirtyFlags();
  }
  EXPECT_EQ(counter.GetCount(), 0u);
}

namespace {

// A filter with outputs: the peak of its input since the last publication as
// one output value, and one output curve (a flat line at that peak) with its
// dirty flag; it paces itself with a sync of its own, advanced per block.
class CPeakMeter : public CBaseCoreDSPFilter
{
public:
  CPeakMeter()
  {
    m_outputParamInfos.GetVector().SetSize(1, false);
    m_outputParamInfos.GetVector()[0] = CParamInfo(2, 0.f, 1.f, 0.f, "Peak");
    m_curves.SetCount(1);
    m_curves.SetValue(0, Tessel::Math::CConstantFunction(0.f));
  }
  // The destructor deletes the curve through its stored pointer; without copies, no second meter
  // can delete the same one.
  CPeakMeter(const CPeakMeter&) = delete;
  ~CPeakMeter() override { delete &m_curves.GetValue(0); }

  IFilter* Clone() const override { return nullptr; }
  const CProductInfo& GetProductInfo() const override { return TestProduct(); }
  const IProcessInfo& GetProcessInfo() const override
  {
    static const CProcessInfo s_info(1, 1);
    return s_info;
  }
  void Process(const ConstStreams& input, Streams& output, int frames, const IParamsVariations*) override
  {
    const float* in = input.GetAt(0).GetConstData();
    const int stride = input.GetAt(0).GetStride();
    // Folds the block into a peak that carries on across blocks until UpdateOutputCurves clears
    // it, so a short peak between two publications is not lost.
    for (int k = 0; k < frames; ++k)
      m_peak = std::fmax(m_peak, std::fabs(in[k * stride]));
    CopyIntoOutput(input, output, frames);
    // Advances after the block is processed, so the driver sees a sync that already includes these
    // frames when it asks whether an update is due.
    m_sync.Advance(frames);
  }

  IOutputDataSync* GetOutputDataSync() override { return &m_sync; }
  const Values& GetOutputValues() const override { return m_values; }
  const Curves& GetOutputCurves() const override { return m_curves; }
  DirtyFlags& GetDirtyFlags() override { return m_dirty; }

  void UpdateOutputValues() override
  {
    // Must run before UpdateOutputCurves, which sets m_peak back to 0.
    m_values.SetValue(0, m_peak);
  }
  void UpdateOutputCurves() override
  {
    // The vector hands out its functions as const; the cast lets the curve be changed in place,
    // without allocating a new one for each update.
    auto& curve = const_cast<Tessel::Math::CConstantFunction&>(
      dynamic_cast<const Tessel::Math::CConstantFunction&>(m_curves.GetValue(0)));
    // Flags the curve only when its level changes. After Initialize the peak and the curve are
    // both 0, so nothing is marked dirty.
    if (curve.GetValue() != m_peak)
    {
      curve.SetValue(m_peak);
      dynamic_cast<Tessel::Core::CDirty&>(m_dirty.GetAt(0)).SetDirty();
    }
    // Ends the measuring interval; it has to come last, after both outputs have used the peak.
    m_peak = 0.f;
  }
  void ClearState() override { m_peak = 0.f; }

  COutputDataSync m_sync;

private:
  static void CopyIntoOutput(const ConstStreams& input, Streams& output, int frames)
  {
    const float* in = input.GetAt(0).GetConstData();
    float* out = output.GetAt(0).GetData();
    for (int k = 0; k < frames; ++k)
      out[k] = in[k * input.GetAt(0).GetStride()];
  }

  float m_peak = 0.f;
  CParamsValues m_values{1};
  Tessel::Containers::TPointersValueVector<Tessel::Math::IFunction> m_curves;
  Tessel::CoreUtilities::TCollection<Tessel::Core::CDirty, Tessel::Core::IDirty> m_dirty{1};
};

// One driver update as seen from outside: the block number, the value read, and the curve level if
// its flag was dirty; curve stays at -1 otherwise.
struct SPublication
{
  int block;
  float value;
  bool curveHandedOver;
  float curve;
  // Exact float comparison works here because the peaks are passed on without arithmetic that
  // rounds, and 0.5 and 0.75 are exact in binary.
  bool operator==(const SPublication& o) const
  {
    return block == o.block && value == o.value && curveHandedOver == o.curveHandedOver && curve == o.curve;
  }
};

} // namespace

TEST(CBaseCoreDSPFilter, OutputsArePublishedAtTheSyncsPace)
{
  // 1000 Hz at 10 Hz: a period of 100 samples, blocks of 40.
  CPeakMeter meter;
  // The meter's sync is set up separately from Initialize: 1000 samples per second at 10 updates
  // per second make 100 samples per update.
  meter.m_sync.SetRefreshRate(10.0);
  meter.m_sync.SetSampleRate(1000.0);
  meter.Initialize(1000.0, nullptr, true);
  ASSERT_EQ(meter.GetOutputParamInfos().GetCount(), 1);

  // Block 1 publishes 0.5. Blocks 2 to 4 hold 120 samples, the first total to reach 100, and
  // publish their maximum 0.75. Blocks 5 to 7 reach 0.75 again, so the value is read but the curve
  // is unchanged.
  const float peaks[] = {0.5f, 0.25f, 0.75f, 0.5f, 0.75f, 0.5f, 0.5f};
  std::vector<SPublication> published;
  std::vector<float> in(40), out(40);
  CAudioStream inStream(in.data(), 40), outStream(out.data(), 40);
  CAudioStreamToStreams input(&inStream, false), output(&outStream, false);
  int block = 0;
  for (float peak : peaks)
  {
    ++block;
    std::fill(in.begin(), in.end(), 0.f);
    // A negative sample shows that the peak is taken from the magnitude, while the copied output
    // keeps its sign.
    in[7] = -peak;
    meter.ResetSampleCounter();
    meter.Process(input, output, 40, nullptr);

    // What the driver does after each block.
    IOutputDataSync* sync = meter.GetOutputDataSync();
    ASSERT_NE(sync, nullptr);
    if (!sync->IsDue())
      continue;
    // Starts the next waiting period; without it the sync would stay due and every later block
    // would be published.
    sync->ResetDue();
    meter.Update();
    SPublication p{block, meter.GetOutputValues().GetValue(0), false, -1.f};
    auto& flags = meter.GetDirtyFlags();
    // Flags and curves share one index, so flag i tells whether curve i has to be fetched.
    for (int i = 0; i < flags.GetCount(); ++i)
      if (flags.GetAt(i).IsDirty())
      {
        p.curveHandedOver = true;
        p.curve = meter.GetOutputCurves().GetValue(i).Evaluate(0.f);
        // The reader clears the flag. Left set, it would make the unchanged curve at block 7 look
        // new.
        flags.GetAt(i).ClearDirty();
      }
    published.push_back(p);
  }
  // Due after the first block, then once 100 samples have passed (3 blocks);
  // an unchanged curve is not handed over again.
  EXPECT_EQ(published, (std::vector<SPublication>{{1, 0.5f, true, 0.5f}, {4, 0.75f, true, 0.75f}, {7, 0.75f, false, -1.f}}));
  EXPECT_EQ(out[7], -0.5f);
}
