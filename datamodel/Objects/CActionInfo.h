#pragma once

#include "datamodel/CObjectInfo.h"
#include "datamodel/Objects/IActionInfo.h"
#include "foundation/Core/TOwnership.h"
#include "graphics/I2DGraphics.h"

namespace Tessel::DataModel::Objects {

// The info of an action: the object info's name and description (fired on
// every set) and an optional picture, deleted with the info or on
// replacement when owned (flag 1). Every action of this system has no
// picture.
class CActionInfo : public CObjectInfo, public virtual IActionInfo
{
public:
  // Null texts give empty texts; nothing fires.
  explicit CActionInfo(const char* name = nullptr, const char* description = nullptr,
                       const Graphics::I2DGraphics* graphics = nullptr, int owned = 0);
  CActionInfo(const CActionInfo&) = delete;
  CActionInfo& operator=(const CActionInfo&) = delete;

  const Graphics::I2DGraphics* GetGraphics() const override { return m_graphics.GetObject(); }
  // Fires nothing. Setting the picture already held only takes the new flag.
  void SetGraphics(const Graphics::I2DGraphics* graphics, int owned) override;

private:
  Core::TOwnership<const Graphics::I2DGraphics> m_graphics;
};

} // namespace Tessel::DataModel::Objects
