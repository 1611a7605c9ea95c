#pragma once

#include "datamodel/Controls/CParamViewerConfig.h"
#include "foundation/Core/IConstCapture.h"
#include "datamodel/Objects/IConstSurfaceInfo.h"
#include "datamodel/TIConstCaptureObject.h"
#include "foundation/Core/IEventProvider.h"
#include "math/IBinaryFunction.h"

namespace Tessel::DataModel::Controls {

// What a colour map or 3D surface needs of a surface z = f(x, y): one viewer
// configuration per axis and, for normalised x and y positions, the
// normalised z position of the surface. Its capture state is the surface's.
class ISurfaceViewer : public virtual Core::IConstCapture
{
public:
  virtual const CParamViewerConfig& GetXConfig() const = 0;
  virtual CParamViewerConfig& GetXConfigMutable() = 0;
  virtual const CParamViewerConfig& GetYConfig() const = 0;
  virtual CParamViewerConfig& GetYConfigMutable() = 0;
  virtual const CParamViewerConfig& GetZConfig() const = 0;
  virtual CParamViewerConfig& GetZConfigMutable() = 0;
  // The z position of the surface at the x and y positions; clamp limits it
  // to 0..1.
  virtual float SurfacePositionAt(float xPosition, float yPosition, bool clamp) const = 0;
  // Back to the natural positions counts of the three axes.
  virtual void ResetPositionsCounts() = 0;
  // The surface or the mapping changed: redraw.
  virtual Core::IEventProvider& GetViewChangedEvent() = 0;
  // An axis mapping changed.
  virtual Core::IEventProvider& GetViewConfigChangedEvent() = 0;
  // The zoom of an axis changed.
  virtual Core::IEventProvider& GetZoomChangedEvent() = 0;
  virtual TIConstCaptureObject<const Math::IBinaryFunction&, Objects::IConstSurfaceInfo>& GetSurface() = 0;
};

} // namespace Tessel::DataModel::Controls
