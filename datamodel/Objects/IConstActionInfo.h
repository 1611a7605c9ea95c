#pragma once

#include "datamodel/IConstObjectInfo.h"

namespace Tessel::Graphics {
class I2DGraphics;
}

namespace Tessel::DataModel::Objects {

// What an action is: the name that menus and buttons show, a description
// and an optional picture.
class IConstActionInfo : public virtual IConstObjectInfo
{
public:
  ~IConstActionInfo() override = default;

  // Null when the action has no picture.
  virtual const Graphics::I2DGraphics* GetGraphics() const = 0;
};

} // namespace Tessel::DataModel::Objects
