#pragma once

#include "datamodel/IObjectInfo.h"
#include "datamodel/Objects/IConstParamInfo.h"

namespace Tessel::DataModel::Objects {

// A parameter info that can be changed; each setter fires the change event.
// Ranges are stored as given: min may exceed max and the default may lie
// outside; parameter objects clamp their values, infos never do.
class IParamInfo : public virtual IConstParamInfo, public virtual IObjectInfo
{
public:
  // Fires when the code changes.
  virtual void SetType(int type) = 0;
  // The texts are copied (null stores null); fire on every call.
  void SetName(const char* name) override = 0;
  virtual void SetUnit(const char* unit) = 0;
  void SetDescription(const char* description) override = 0;
  // Fire on a real change; equal and not-a-number requests are ignored.
  virtual void SetMin(float min) = 0;
  virtual void SetDefault(float value) = 0;
  virtual void SetMax(float max) = 0;
  // Replaces the converter, deleting the old one when the info owned it
  // (owned == 1); fires on every call.
  virtual void SetValueToText(IParamValueToText* converter, int owned) = 0;
  // Takes over every field of other, with a clone of its converter, and
  // fires once.
  virtual void CopyFrom(const IConstParamInfo& other) = 0;
};

} // namespace Tessel::DataModel::Objects
