#pragma once

#include "datamodel/Controls/IParamViewerConfig.h"
#include "foundation/Core/IConstCapture.h"
#include "datamodel/Objects/IConstParamInfo.h"
#include "datamodel/TIConstCaptureObject.h"

namespace Tessel::DataModel::Controls {

// Shows one float parameter as a position 0..1 through its configuration.
// Its own capture state (IConstCapture) is the gesture of this viewer's
// widget; the parameter's capture state, whoever drives it, is mirrored in
// GetParamCapture.
class IParamViewer : public virtual Core::IConstCapture, public virtual IParamViewerConfig
{
public:
  virtual TIConstCaptureObject<float, Objects::IConstParamInfo>& GetParam() = 0;
  // The parameter's value as a clamped position.
  virtual float GetPosition() const = 0;
  virtual Core::IConstCapture& GetParamCapture() = 0;
  // Fired after the position has changed.
  virtual Core::IEventProvider& GetPositionChangedEvent() = 0;
};

} // namespace Tessel::DataModel::Controls
