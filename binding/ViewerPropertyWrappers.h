#pragma once

#include "binding/PublishedPropertyWrappers.h"
#include "datamodel/Controls/CParamControl.h"
#include "datamodel/Controls/ICurveViewer.h"
#include "datamodel/Controls/IParamViewer.h"
#include "datamodel/Controls/IParamViewerConfig.h"

// The properties of the controls and viewers inside widgets, as parameters
// over the live object described by a copy of info. Values are passed on as
// written: the objects limit them. The caller owns the wrapper; the object
// must outlive it or be disconnected from it first.
namespace Tessel::DataModel::PublishedProperties {

// The control's normalised position; capturing the parameter is the
// control's own user gesture, whose events become the parameter's.
inline ParamWrapper* MakeControlValueParam(Controls::CParamControl& control, const Objects::CParamInfo& info)
{
  using Controls::CParamControl;
  const TGesture<CParamControl> gesture{&CParamControl::BeginCapture, &CParamControl::EndCapture,
                                        &control.GetCaptureBeginEvent(), &control.GetCaptureEndEvent()};
  return MakeParam<float>(control, &CParamControl::GetPosition, &CParamControl::SetPosition,
                          &control.GetPositionChangedEvent(), info, gesture);
}

// A read-only viewer's normalised position, with its gesture's events.
inline ConstParamWrapper* MakeViewerValueParam(Controls::IParamViewer& viewer, const Objects::CParamInfo& info)
{
  const TGesture<Controls::IParamViewer> gesture{nullptr, nullptr, &viewer.GetCaptureBeginEvent(),
                                                 &viewer.GetCaptureEndEvent()};
  return MakeConstParam<float>(viewer, &Controls::IParamViewer::GetPosition, &viewer.GetPositionChangedEvent(), info,
                               gesture);
}

// Reads the effective count, writes the count; the configuration tells no
// one of it.
inline ParamWrapper* MakePositionsCountParam(Controls::IParamViewerConfig& config, const Objects::CParamInfo& info)
{
  using Controls::IParamViewerConfig;
  return MakeParam<int>(config, &IParamViewerConfig::GetEffectivePositionsCount,
                        &IParamViewerConfig::SetPositionsCount, nullptr, info);
}

inline ParamWrapper* MakeZoomParam(Controls::IParamViewerConfig& config, const Objects::CParamInfo& info)
{
  using Controls::IParamViewerConfig;
  return MakeParam<float>(config, &IParamViewerConfig::GetZoom, &IParamViewerConfig::SetZoom,
                          &config.GetZoomChangedEvent(), info);
}

inline ParamWrapper* MakeOffsetParam(Controls::IParamViewerConfig& config, const Objects::CParamInfo& info)
{
  using Controls::IParamViewerConfig;
  return MakeParam<float>(config, &IParamViewerConfig::GetOffset, &IParamViewerConfig::SetOffset,
                          &config.GetOffsetChangedEvent(), info);
}

// Vertical or not; a drawing setting without an event of its own.
inline ParamWrapper* MakeOrientationParam(Controls::ICurveViewer& viewer, const Objects::CParamInfo& info)
{
  using Controls::ICurveViewer;
  return MakeParam<bool>(viewer, &ICurveViewer::IsVertical, &ICurveViewer::SetVertical, nullptr, info);
}

} // namespace Tessel::DataModel::PublishedProperties
