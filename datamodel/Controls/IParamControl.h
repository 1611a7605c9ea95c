#pragma once

#include "datamodel/Controls/IParamViewer.h"
#include "foundation/Core/ICapture.h"
#include "datamodel/TICaptureObject.h"
#include "foundation/Core/IEnable.h"

namespace Tessel::DataModel::Controls {

// Edits one float parameter by position. BeginCapture and EndCapture
// bracket the user's gesture and pass it on to the parameter; while
// disabled, SetPosition and ResetToDefault do nothing. Fine mode multiplies
// the number of positions by the fine ratio for precise dragging.
class IParamControl : public virtual IParamViewer, public virtual Core::ICapture, public virtual Core::IEnable
{
public:
  // Positions outside 0..1 are limited to it before conversion.
  virtual void SetPosition(float position) = 0;
  virtual void ResetToDefault() = 0;
  // Both begin the mirrored capture state only, leaving the parameter and
  // this control's own gesture alone; it ends with the parameter's next
  // capture end.
  virtual void BeginMirroredCapture() = 0;
  virtual void HoldMirroredCapture() = 0;
  // Switching on fails, leaving the mode off and the count unchanged, when
  // the finer count cannot be taken (a boolean or integer parameter's
  // natural count, or zoomed positions).
  virtual void SetFineMode(bool fine) = 0;
  virtual bool IsFineMode() const = 0;
  // At least 1.
  virtual void SetFineRatio(int ratio) = 0;
  virtual int GetFineRatio() const = 0;
  virtual TICaptureObject<float, Objects::IConstParamInfo>& GetEditedParam() = 0;
  // How many single steps a keyboard page step makes.
  virtual float GetPageRatio() const = 0;
};

} // namespace Tessel::DataModel::Controls
