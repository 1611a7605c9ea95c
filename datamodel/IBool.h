#pragma once

#include "datamodel/IConstBool.h"

namespace Tessel::DataModel {

// An observable flag that can be set.
class IBool : public virtual IConstBool
{
public:
  virtual void SetValue(bool value) = 0;
};

} // namespace Tessel::DataModel
