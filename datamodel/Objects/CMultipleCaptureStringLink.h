#pragma once

#include "datamodel/Objects/IConstStringInfo.h"
#include "datamodel/TICaptureObject.h"
#include "datamodel/TIConstCaptureObject.h"
#include "datamodel/TMultipleCaptureObjectLink.h"
#include "foundation/Core/CCharString.h"

namespace Tessel::DataModel::Objects {

// Feeds strings with the source texts joined, in the order added, by a
// separator (empty unless set) between neighbours. Every target takes the
// text, also one that is the source that changed. Without sources the text
// is empty.
class CMultipleCaptureStringLink
  : public TMultipleCaptureObjectLink<TIConstCaptureObject<const char*, IConstStringInfo>,
                                      TICaptureObject<const char*, IConstStringInfo>>
{
public:
  using ConstString = TIConstCaptureObject<const char*, IConstStringInfo>;
  using String = TICaptureObject<const char*, IConstStringInfo>;

  // Disabled, empty, no separator.
  CMultipleCaptureStringLink();
  ~CMultipleCaptureStringLink() override;

  // Null is the empty text. On a change, writes at once when enabled,
  // paused or not.
  void SetSeparator(const char* separator);

protected:
  void Update(ConstString* changed) override;

private:
  Core::CCharString m_separator;
};

} // namespace Tessel::DataModel::Objects
