#pragma once

#include "datamodel/IObjectInfo.h"
#include "datamodel/Objects/IConstActionInfo.h"

namespace Tessel::DataModel::Objects {

// An action info that can be changed.
class IActionInfo : public virtual IConstActionInfo, public virtual IObjectInfo
{
public:
  // Replaces the picture (null for none); owned == 1 hands it over to the
  // info. Fires nothing.
  virtual void SetGraphics(const Graphics::I2DGraphics* graphics, int owned) = 0;
};

} // namespace Tessel::DataModel::Objects
