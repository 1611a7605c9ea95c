#include "widgets/GridPublishedParams.h"

namespace Tessel::DataModel::GUIWidgets::GridPublishedParams {

std::unique_ptr<ConstParamWrapper> MakeXExtraPixels(CGridGraphics& drawer, const char* name)
{
  return PublishedProperties::MakeExtraPixels(drawer, &CGridGraphics::GetXExtraPixels, name);
}

std::unique_ptr<ConstParamWrapper> MakeYExtraPixels(CGridGraphics& drawer, const char* name)
{
  return PublishedProperties::MakeExtraPixels(drawer, &CGridGraphics::GetYExtraPixels, name);
}

} // namespace Tessel::DataModel::GUIWidgets::GridPublishedParams
