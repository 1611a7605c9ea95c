#pragma once

#include "datamodel/Objects/IConstStringInfo.h"
#include "datamodel/TCaptureObjectLink.h"
#include "datamodel/TICaptureObject.h"
#include "datamodel/TIConstCaptureObject.h"

namespace Tessel::DataModel::Objects {

// Copies one string object's text into another, exactly (an empty text
// included), and passes the source's gestures on. Whether an unchanged text
// notifies is the target's business.
class CCaptureStringLink : public TCaptureObjectLink<TIConstCaptureObject<const char*, IConstStringInfo>,
                                                     TICaptureObject<const char*, IConstStringInfo>>
{
public:
  using ConstString = TIConstCaptureObject<const char*, IConstStringInfo>;
  using String = TICaptureObject<const char*, IConstStringInfo>;

  // Disabled; either end may be null and set later.
  explicit CCaptureStringLink(ConstString* source = nullptr, String* target = nullptr)
    : TCaptureObjectLink(source, target)
  {
  }
};

} // namespace Tessel::DataModel::Objects
