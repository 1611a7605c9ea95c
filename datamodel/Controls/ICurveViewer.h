#pragma once

#include "datamodel/Controls/CParamViewerConfig.h"
#include "foundation/Core/IConstCapture.h"
#include "datamodel/Objects/IConstCurveInfo.h"
#include "datamodel/TIConstCaptureObject.h"
#include "foundation/Core/IEventProvider.h"
#include "math/IFunction.h"

namespace Tessel::DataModel::Controls {

// What a graph needs of a curve y = f(x): one viewer configuration per axis
// and, for a normalised x position, the normalised y position of the curve.
// Its capture state is the curve's.
class ICurveViewer : public virtual Core::IConstCapture
{
public:
  // A drawing setting: the graph's x axis runs vertically. Positions do not
  // depend on it.
  virtual void SetVertical(bool vertical) = 0;
  virtual bool IsVertical() const = 0;
  virtual const CParamViewerConfig& GetXConfig() const = 0;
  virtual CParamViewerConfig& GetXConfigMutable() = 0;
  virtual const CParamViewerConfig& GetYConfig() const = 0;
  virtual CParamViewerConfig& GetYConfigMutable() = 0;
  virtual TIConstCaptureObject<const Math::IFunction&, Objects::IConstCurveInfo>& GetCurve() = 0;
  // The y position of the curve at the x position; clamp limits it to 0..1.
  virtual float CurvePositionAt(float xPosition, bool clamp) const = 0;
  // Back to the natural positions counts of both axes.
  virtual void ResetPositionsCounts() = 0;
  // The curve or the mapping changed: redraw.
  virtual Core::IEventProvider& GetViewChangedEvent() = 0;
  // An axis mapping or the orientation changed.
  virtual Core::IEventProvider& GetViewConfigChangedEvent() = 0;
  // The zoom of an axis changed.
  virtual Core::IEventProvider& GetZoomChangedEvent() = 0;
};

} // namespace Tessel::DataModel::Controls
