#pragma once

#include <cstdint>

#include "audio/DSP/IAudioStream.h"
#include "audio/DSP/ILegacyPresets.h"
#include "audio/DSP/IOutputDataSync.h"
#include "audio/DSP/IParamsVariations.h"
#include "audio/DSP/IProcessInfo.h"
#include "datamodel/Objects/IConstParamInfo.h"
#include "foundation/Containers/TIConstValueVector.h"
#include "foundation/Containers/TIVector.h"
#include "foundation/Core/IDirty.h"
#include "math/IFunction.h"

namespace Tessel::DataModel::Objects {
class CProductInfo;
class IConstCurveInfo;
} // namespace Tessel::DataModel::Objects

namespace Tessel::Audio::DSP {

// The contract between a DSP filter and whatever drives it. A filter
// describes itself (product, parameters, pins, curves, presets), is
// initialised with a sample rate, receives parameter values, processes blocks
// of streams with per-frame parameter ramps, produces silence or a decaying
// tail when its input is silent, and publishes output values and curves.
//
// Set-up calls (Initialize) come between blocks; the block calls, Update and
// the output reads come from the audio thread, one at a time. There is no
// lock. Everything returned by reference stays owned by the filter.
class IFilter
{
public:
  using ParamInfos = Containers::TIVector<DataModel::Objects::IConstParamInfo>;
  using CurveInfos = Containers::TIVector<DataModel::Objects::IConstCurveInfo>;
  using Values = Containers::TIConstValueVector<float>;
  using Curves = Containers::TIConstValueVector<const Math::IFunction&>;
  using DirtyFlags = Containers::TIVector<Core::IDirty>;
  using ConstStreams = Containers::TIConstVector<IAudioStream>;
  using Streams = Containers::TIVector<IAudioStream>;

  // A copy of this filter, owned by the caller.
  virtual IFilter* Clone() const = 0;
  virtual const DataModel::Objects::CProductInfo& GetProductInfo() const = 0;

  // Parameters whose values the filter receives once, at initialisation.
  virtual const ParamInfos& GetSetupParamInfos() const = 0;
  virtual ParamInfos& GetSetupParamInfos() = 0;
  // setupValues may be null (the setup defaults are used); resetInputs hands
  // the input defaults to SetParams. Clears the processing state.
  virtual void Initialize(double sampleRate, const Values* setupValues, bool resetInputs) = 0;
  virtual void ReservedHook() = 0;

  // The automatable parameters: their order is the order of every values
  // vector and variation order given to the filter.
  virtual const ParamInfos& GetInputParamInfos() const = 0;
  virtual ParamInfos& GetInputParamInfos() = 0;
  virtual void SetParams(const Values& values) = 0;
  virtual const ILegacyPresets& GetLegacyPresets() const = 0;
  virtual const IProcessInfo& GetProcessInfo() const = 0;

  // One block with input; variations may be null.
  virtual void Process(const ConstStreams& input, Streams& output, int frames, const IParamsVariations* variations) = 0;
  // One block whose input is silent. True when the filter produced output
  // (its tail), false when it wrote silence.
  virtual bool ProcessWithoutInput(Streams& output, int frames, const IParamsVariations* variations) = 0;
  // Clears the processing memories and moves time-dependent state on by
  // frames, for a silent block after the tail.
  virtual void ResetState(int frames) = 0;
  virtual int GetTailLength() const = 0;
  virtual int GetLatency() const = 0;
  virtual void ResetSampleCounter() = 0;

  // The filter's own output pacing, or null (the driver then uses its own).
  virtual IOutputDataSync* GetOutputDataSync() = 0;
  // Brings the output values and curves up to date; called when the sync is due.
  virtual void Update() = 0;
  virtual const ParamInfos& GetOutputParamInfos() const = 0;
  virtual ParamInfos& GetOutputParamInfos() = 0;
  // One value per output parameter info.
  virtual const Values& GetOutputValues() const = 0;
  virtual const CurveInfos& GetCurveInfos() const = 0;
  virtual CurveInfos& GetCurveInfos() = 0;
  // One curve and one dirty flag per curve info. A changed curve reaches the
  // editor without allocating on the audio thread when it is also an
  // IAssignableFunction.
  virtual const Curves& GetOutputCurves() const = 0;
  virtual DirtyFlags& GetDirtyFlags() = 0;

  virtual ~IFilter() = default;
};

} // namespace Tessel::Audio::DSP
