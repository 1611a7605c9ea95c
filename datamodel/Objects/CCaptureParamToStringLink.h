#pragma once

#include "datamodel/Objects/CParamDataToText.h"
#include "datamodel/Objects/IConstParamInfo.h"
#include "datamodel/Objects/IConstStringInfo.h"
#include "datamodel/TBaseCaptureObjectLink.h"
#include "datamodel/TICaptureObject.h"
#include "datamodel/TIConstCaptureObject.h"
#include "foundation/Core/TCommand.h"

namespace Tessel::DataModel::Objects {

// Writes a float parameter's value as text into a string object, so that a
// skin can show it, with its unit, wherever a string is expected. The text
// comes from a converter that holds a copy of the source's info: format
// "%.1f", no prefix, template "{text_value} {unit}" ("{text_value}" being
// the text of the source's own converter), all of which the owner may change
// through GetConverter.
//
// Value changes of the source are written while the link is enabled and not
// paused. A change of the converter, setting the source among them (its info
// is copied then), rewrites the target at once, enabled or not, unless
// modify-only. A later change of the source's info is not seen until the
// source is set again.
class CCaptureParamToStringLink
  : public TBaseCaptureObjectLink<TIConstCaptureObject<float, IConstParamInfo>,
                                  TICaptureObject<const char*, IConstStringInfo>>
{
public:
  using ConstParam = TIConstCaptureObject<float, IConstParamInfo>;
  using String = TICaptureObject<const char*, IConstStringInfo>;

  // Disabled; either end may be null and set later. A source given here
  // lends its info to the converter at once; nothing is written.
  explicit CCaptureParamToStringLink(ConstParam* source = nullptr, String* target = nullptr);
  CCaptureParamToStringLink(const CCaptureParamToStringLink&) = delete;
  CCaptureParamToStringLink& operator=(const CCaptureParamToStringLink&) = delete;
  ~CCaptureParamToStringLink() override;

  CParamDataToText& GetConverter() { return m_converter; }

protected:
  void Update() override;
  // The converter takes the new source's info, or the default info without
  // a source.
  void OnSourceSet() override;

private:
  void OnConverterChanged();

  CParamDataToText m_converter;
  Core::TCommand<CCaptureParamToStringLink> m_converterCommand;
};

} // namespace Tessel::DataModel::Objects
