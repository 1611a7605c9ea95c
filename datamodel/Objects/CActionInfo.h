#pragma once

#include "datamodel/CObjectInfo.h"
#include "datamodel/Objects/IActionInfo.h"

namespace Tessel::DataModel::Objects {

// The info of an action: the object info's name and description (fired on
// every set) and an optional picture.
//
// The data model sits below the graphics library and cannot destroy a
// picture: the info only points at it, whatever the owned flag says, and
// the picture's creator keeps it alive for the info's lifetime and deletes
// it afterwards. Every action of this system has no picture.
class CActionInfo : public CObjectInfo, public virtual IActionInfo
{
public:
  // Null texts give empty texts; nothing fires.
  explicit CActionInfo(const char* name = nullptr, const char* description = nullptr,
                       const Graphics::I2DGraphics* graphics = nullptr, int owned = 0);
  CActionInfo(const CActionInfo&) = delete;
  CActionInfo& operator=(const CActionInfo&) = delete;

  const Graphics::I2DGraphics* GetGraphics() const override { return m_graphics; }
  void SetGraphics(const Graphics::I2DGraphics* graphics, int owned) override;

private:
  const Graphics::I2DGraphics* m_graphics;
};

} // namespace Tessel::DataModel::Objects
