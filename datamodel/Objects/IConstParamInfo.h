#pragma once

#include "datamodel/IConstObjectInfo.h"

namespace Tessel::DataModel::Objects {

class IParamValueToText;

// What a numeric parameter is: its kind, range, default, texts and the
// converter that shows its values. Type codes: 0 boolean, 1 integer (also
// enumerations), 2 continuous, 3 a second two-state kind.
//
// Unlike other object infos, a parameter info keeps a null name, unit or
// description as null: GetName, GetUnit and GetDescription may return null.
class IConstParamInfo : public virtual IConstObjectInfo
{
public:
  virtual int GetType() const = 0;
  virtual const char* GetUnit() const = 0;
  // The converter the info holds (never null); the info keeps it.
  virtual IParamValueToText* GetValueToText() const = 0;
  virtual float GetMin() const = 0;
  virtual float GetDefault() const = 0;
  virtual float GetMax() const = 0;
};

} // namespace Tessel::DataModel::Objects
