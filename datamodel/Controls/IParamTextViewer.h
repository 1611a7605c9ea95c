#pragma once

#include "datamodel/Objects/IConstParamInfo.h"
#include "datamodel/TIConstCaptureObject.h"
#include "datamodel/TIConstCaptureValue.h"

namespace Tessel::DataModel::Controls {

// Shows one float parameter as text: the value is the parameter's value as
// display text, the capture state the parameter's.
class IParamTextViewer : public virtual TIConstCaptureValue<const char*>
{
public:
  virtual TIConstCaptureObject<float, Objects::IConstParamInfo>& GetParam() = 0;
};

} // namespace Tessel::DataModel::Controls
