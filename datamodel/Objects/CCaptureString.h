#pragma once

#include "datamodel/Objects/CConstCaptureString.h"
#include "datamodel/TICaptureObject.h"

namespace Tessel::DataModel::Objects {

// An observable string model object. SetValue compares by contents (null
// is the empty text) and fires only on a real change.
class CCaptureString : public CConstCaptureString, public virtual TICaptureObject<const char*, IConstStringInfo>
{
public:
  CCaptureString() = default;

  void SetValue(const char* text) override;
  void BeginCapture() override { m_capture.BeginCapture(); }
  void EndCapture() override { m_capture.EndCapture(); }

protected:
  // Stores a real change, before the value-changed event fires; derived
  // strings override it to keep state of their own. Null gives the empty
  // text. Fires nothing.
  virtual void StoreValue(const char* text);
};

} // namespace Tessel::DataModel::Objects
