#pragma once

#include "datamodel/Objects/IConstParamInfo.h"
#include "datamodel/TCaptureObjectTimeLink.h"
#include "datamodel/TICaptureObject.h"

namespace Tessel::DataModel::Objects {

// The time link between two float parameters: the target glides linearly
// from its value when the source changed to the source's value, brought into
// the target's range. A target already at the end value (moved there by
// someone else) stops the animation without a write.
class CCaptureParamTimeLink
  : public TCaptureObjectTimeLink<TIConstCaptureObject<float, IConstParamInfo>, TICaptureObject<float, IConstParamInfo>>
{
public:
  using ConstParam = TIConstCaptureObject<float, IConstParamInfo>;
  using Param = TICaptureObject<float, IConstParamInfo>;

  explicit CCaptureParamTimeLink(System::ITimerProvider* timerProvider, ConstParam* source = nullptr,
                                 Param* target = nullptr);

protected:
  // False without both ends, or when the target is already at the end value.
  bool Start() override;
  bool Step(double fraction) override;

private:
  float m_startValue = 0.0f;
  float m_endValue = 0.0f;
};

} // namespace Tessel::DataModel::Objects
