#pragma once

#include "datamodel/Controls/IParamTextViewer.h"
#include "datamodel/TICaptureObject.h"
#include "datamodel/TICaptureValue.h"

namespace Tessel::DataModel::Controls {

// Edits one float parameter as text: a text written to it is read as a
// number and set on the parameter; the gesture is the parameter's.
class IParamTextControl : public virtual IParamTextViewer, public virtual TICaptureValue<const char*>
{
public:
  virtual TICaptureObject<float, Objects::IConstParamInfo>& GetEditedParam() = 0;
};

} // namespace Tessel::DataModel::Controls
