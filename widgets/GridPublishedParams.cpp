/*
 * Binds the shared extra-pixels templates to the grid drawer, so callers get plain functions and
 * the ranges and change event stay defined in one place.
 */
#include "widgets/GridPublishedParams.h"

#include "widgets/GraphPublishedParams.h"

namespace Tessel::DataModel::GUIWidgets::GridPublishedParams {

std::unique_ptr<ConstParamWrapper> MakeXExtraPixels(CGridGraphics& drawer, const char* name)
{
  return GraphPublishedParams::MakeXExtraPixels(drawer, name);
}

std::unique_ptr<ConstParamWrapper> MakeYExtraPixels(CGridGraphics& drawer, const char* name)
{
  return GraphPublishedParams::MakeYExtraPixels(drawer, name);
}

} // namespace Tessel::DataModel::GUIWidgets::GridPublishedParams
