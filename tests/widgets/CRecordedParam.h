#pragma once

#include <string>
#include <vector>

#include "datamodel/Objects/CCaptureParam.h"
#include "tests/widgets/TGestureRecorder.h"

namespace Tessel::Testing {

// A parameter from 0 to max, with a unit or none, whose gestures and
// changes are recorded after its first value.
struct CRecordedParam
{
  CRecordedParam(float value, float max, const char* unit = nullptr)
  {
    param.GetParamInfo().SetMax(max);
    param.GetParamInfo().SetUnit(unit);
    param.SetValue(value);
    recorder.log.clear();
  }

  // The gestures and changes recorded since the last call.
  std::vector<std::string> Take()
  {
    std::vector<std::string> taken;
    taken.swap(recorder.log);
    return taken;
  }

  DataModel::Objects::CCaptureParam param;
  TGestureRecorder<DataModel::Objects::CCaptureParam> recorder{param};
};

} // namespace Tessel::Testing
