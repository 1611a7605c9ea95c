#pragma once

#include "datamodel/CObjectInfo.h"
#include "datamodel/Objects/IConstStringInfo.h"

namespace Tessel::DataModel::Objects {

// Name, description and default text of a string object. Like the name and
// description setters, SetDefault fires the change event on every call. The
// default is independent of the string's value.
class CStringInfo : public CObjectInfo, public virtual IConstStringInfo
{
public:
  CStringInfo() = default;
  CStringInfo(const CStringInfo& other) = default;
  // Goes through the string-info CopyFrom: fires once, after all three texts.
  CStringInfo& operator=(const CStringInfo& other);

  const char* GetDefault() const override { return m_default.GetString(); }
  // Null gives the empty text.
  void SetDefault(const char* text);

  using CObjectInfo::CopyFrom;
  // Copies name, description and default text, then fires once.
  void CopyFrom(const IConstStringInfo& other);

private:
  Core::CCharString m_default;
};

} // namespace Tessel::DataModel::Objects
