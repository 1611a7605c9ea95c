#pragma once

#include "datamodel/IReverse.h"
#include "datamodel/Objects/IConstParamInfo.h"
#include "foundation/Core/IEventProvider.h"
#include "math/IFunction.h"

namespace Tessel::DataModel::Controls {

// The mapping between the values of one parameter and the normalised
// positions 0..1 that widgets work in: linear or logarithmic over the info's
// range, shaped by a response curve, optionally reversed, quantised to a
// number of positions, and zoomed onto a window of the range.
//
// Positions count: -1 is continuous, 1 or more the number of discrete
// positions over the whole range.
class IParamViewerConfig : public virtual IReverse
{
public:
  virtual Objects::IConstParamInfo& GetInfo() const = 0;

  // The pair of Tessel::Math::GetResponseCurveFunctions for the kind (an
  // EParamValueCurve; unknown kinds are linear).
  virtual void SetResponseCurve(int kind) = 0;
  // function maps a normalised position to a normalised value, inverse the
  // other way. Neither is owned: both must outlive their use here.
  virtual void SetResponseFunction(const Math::IFunction* function, const Math::IFunction* inverse) = 0;
  virtual void SetLog(bool log) = 0;

  // The zoom is at least 1: zoom z shows 1/z of the range, and the offset
  // (0 to 1 for windows inside the range) places that window.
  virtual void SetZoom(float zoom) = 0;
  virtual float GetZoom() const = 0;
  virtual void SetOffset(float offset) = 0;
  virtual float GetOffset() const = 0;

  // When set (the default) the count covers the whole range whatever the
  // zoom; when cleared the visible window keeps the count and the whole range
  // holds zoom times as many.
  virtual void SetFixedPositionsCount(bool fixed) = 0;
  virtual bool IsFixedPositionsCount() const = 0;
  // Brought to -1, to 1 (from 0) or, for boolean and integer infos, to at
  // most the natural count.
  virtual void SetPositionsCount(int count) = 0;
  // The positions over the whole range; -1 when continuous.
  virtual int GetEffectivePositionsCount() const = 0;
  // The positions inside the visible window; -1 when continuous.
  virtual float GetVisiblePositionsCount() const = 0;
  // Back to the natural count of the info's type and range.
  virtual void ResetPositionsCount() = 0;

  virtual float GetDefaultPosition(bool clamp) const = 0;
  // The low and high ends of the positions: the positions of the info's
  // minimum and maximum, swapped when reversed.
  virtual float GetMinPosition(bool clamp) const = 0;
  virtual float GetMaxPosition(bool clamp) const = 0;
  // Zoomed positions fall outside 0..1 for values outside the window; clamp
  // limits them to 0..1.
  virtual float ValueToPosition(float value, bool clamp) const = 0;
  // Never clamps; snaps the result to the info's type.
  virtual float PositionToValue(float position) const = 0;

  // Fired on every change that can move a position.
  virtual Core::IEventProvider& GetConfigChangedEvent() = 0;
  virtual Core::IEventProvider& GetZoomChangedEvent() = 0;
  virtual Core::IEventProvider& GetOffsetChangedEvent() = 0;
  // Fired when another info is followed.
  virtual Core::IEventProvider& GetInfoChangedEvent() = 0;
};

} // namespace Tessel::DataModel::Controls
