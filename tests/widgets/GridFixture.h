#pragma once

#include "datamodel/Controls/CParamViewerConfig.h"
#include "datamodel/Objects/CParamInfo.h"

namespace Tessel::Testing {

// An axis over a real info 0..1 (so that positions are values) with count
// positions (-1 continuous) and its default at position defaultPosition.
struct SUnitAxis
{
  explicit SUnitAxis(int count = -1, float defaultPosition = 0.0f)
  {
    info.SetType(2);
    info.SetMin(0.0f);
    info.SetMax(1.0f);
    info.SetDefault(defaultPosition);
    axis.SetPositionsCount(count);
  }

  DataModel::Objects::CParamInfo info;
  DataModel::Controls::CParamViewerConfig axis{info};
};

} // namespace Tessel::Testing
