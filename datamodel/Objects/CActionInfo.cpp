/*
 * Hands the texts to the object info base and keeps the picture in an ownership holder together
 * with its owned flag.
 */
#include "datamodel/Objects/CActionInfo.h"

namespace Tessel::DataModel::Objects {

CActionInfo::CActionInfo(const char* name, const char* description, const Graphics::I2DGraphics* graphics,
                         int owned)
  : CObjectInfo(name, description)
  , m_graphics(graphics, owned)
{
}

void CActionInfo::SetGraphics(const Graphics::I2DGraphics* graphics, int owned)
{
  m_graphics.Set(graphics, owned);
}

} // namespace Tessel::DataModel::Objects
