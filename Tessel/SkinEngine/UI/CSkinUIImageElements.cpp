/*
 * Builds the plain picture and the nine-part image frame of a skin as widgets. Both methods push
 * the element's text style, create the widget, let the context's image loader resolve and fetch
 * the pictures, work out a size from "width" and "height", and insert the widget through the
 * layout. A picture that fails to load does not stop the build, so the result reports the
 * insertion alone. The picture takes its open sides from its image, whereas the frame leaves them
 * to the layout.
 */
#include "Tessel/SkinEngine/UI/CSkinUIImageElements.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "Tessel/SkinEngine/CSkinModel.h"
#include "Tessel/SkinEngine/UI/CSkinUIImageLoader.h"
#include "Tessel/SkinEngine/UI/CSkinUILayoutElements.h"
#include "Tessel/SkinEngine/UI/CSkinUITextStyles.h"
#include "Tessel/SkinEngine/UI/ElementSides.h"
#include "Tessel/SkinEngine/UI/ISkinUI.h"
#include "foundation/Containers/IConstNamedAttributes.h"
#include "foundation/Containers/NamedAttributeReads.h"
#include "foundation/Core/C2DSize.h"
#include "graphics/CImageGraphics.h"
#include "graphics/ISharedBitmap.h"
#include "graphics/ISharedImage.h"
#include "gui/LightWidgets/CBitmapLightWidget.h"
#include "widgets/CGUIImageGroupBox.h"
#include "widgets/CGUIImageParamKnob.h"
#include "widgets/CImageGroupBoxGraphics.h"
#include "widgets/CParamKnobGraphics.h"
#include "widgets/CSkinLinearParamSlider.h"
#include "widgets/CSkinParamLinearSliderGraphics.h"

namespace Tessel::SkinEngine {

namespace {

using Containers::GetIntAttribute;
using Containers::IConstNamedAttributes;
using Containers::IsAttributeEqual;
using ElementSides::kAbsent;
using ElementSides::Side;
using DataModel::GUIWidgets::CImageGroupBoxGraphics;

// The top of the eight-bit range, so a picture with a mask is not faded any further.
constexpr std::uint8_t kOpaque = 255;

// The nine parts of the group box frame, row by row.
struct SPart
{
  // Joined to "image" to form the attribute name, as in "image_top_left".
  const char* suffix;
  int part;
};
// The part code next to each suffix selects the slot in the drawer, so the order of the rows
// affects only the order of loading.
constexpr SPart kGroupBoxParts[] = {
  {"_top_left", CImageGroupBoxGraphics::kTopLeft},       {"_top", CImageGroupBoxGraphics::kTop},
  {"_top_right", CImageGroupBoxGraphics::kTopRight},     {"_left", CImageGroupBoxGraphics::kLeft},
  {"_center", CImageGroupBoxGraphics::kCenter},          {"_right", CImageGroupBoxGraphics::kRight},
  {"_bottom_left", CImageGroupBoxGraphics::kBottomLeft}, {"_bottom", CImageGroupBoxGraphics::kBottom},
  {"_bottom_right", CImageGroupBoxGraphics::kBottomRight},
};

} // namespace

bool CSkinUIImageElements::OpenImage(const IConstNamedAttributes& attributes)
{
  m_context.GetTextStyles().PushTextStyle(attributes);
  auto* widget = new GUI::LightWidgets::CBitmapLightWidget();
  Graphics::CImageGraphics& drawer = *widget->GetGraphics();

  // The loader hands back raw pointers that the caller must delete; the two smart pointers below
  // take them over at once.
  Graphics::ISharedImage* loaded = nullptr;
  Graphics::ISharedBitmap* loadedMask = nullptr;
  const bool hasMask = m_context.GetImageLoader().LoadImageAttribute(attributes, "image", loaded, loadedMask);
  // The drawer takes shares of its own.
  const std::unique_ptr<Graphics::ISharedImage> image(loaded);
  // Released at the end of the method even when no picture came with it and the mask was never
  // used.
  const std::unique_ptr<Graphics::ISharedBitmap> mouseMask(loadedMask);
  // The loader's flag tells only that a mask file exists. It can be true with no picture loaded,
  // so both branches test the pointer before using it.
  if (image != nullptr && hasMask)
    drawer.SetImageWithAlpha(*image, mouseMask.get(), kOpaque);
  else if (image != nullptr)
    drawer.SetImage(*image, mouseMask.get());

  // Kept in a variable because it also decides below which axes the layout may fill, even when
  // stretching replaces the tiled draw mode.
  const bool repeat = IsAttributeEqual(attributes, "repeat", "true");
  if (repeat)
    drawer.SetDrawMode(Graphics::CImageGraphics::kTiled);
  // Must stay after the tiling test: the later call decides the draw mode when both attributes are
  // "true".
  if (IsAttributeEqual(attributes, "stretch", "true"))
    drawer.SetDrawMode(Graphics::CImageGraphics::kStretched);
  // The size read back below is the one set here, so the picture has to be in place by now.
  drawer.AdjustSizeToImage();

  const int width = GetIntAttribute(attributes, "width", kAbsent);
  const int height = GetIntAttribute(attributes, "height", kAbsent);
  // Each open side takes the fitted value. A picture of 64 by 32 with only a height of 50 given is
  // inserted at 64 by 50.
  const Core::C2DSize fitted = drawer.GetSize();
  // A tiled picture fills the room the layout gives it on every axis the
  // skin leaves open.
  return m_context.GetLayout().AddWidget(widget, attributes, false,
                                         Core::C2DSize(Side(width, fitted.width), Side(height, fitted.height)),
                                         repeat && width == kAbsent, repeat && height == kAbsent, true);
}

bool CSkinUIImageElements::OpenImageGroupBox(const IConstNamedAttributes& attributes)
{
  m_context.GetTextStyles().PushTextStyle(attributes);
  auto* widget = new DataModel::GUIWidgets::CGUIImageGroupBox();
  CImageGroupBoxGraphics& drawer = *widget->GetGraphics();
  // The loader's results are dropped on purpose: a frame may lack some parts, and those slots
  // simply stay empty.
  for (const SPart& p : kGroupBoxParts)
    m_context.GetImageLoader().LoadGroupBoxImage(drawer, attributes, {"image", p.suffix}, p.part);

  const int width = GetIntAttribute(attributes, "width", kAbsent);
  const int height = GetIntAttribute(attributes, "height", kAbsent);
  // An open side counts as 0 here, a mere start value, since the same side is flagged for the
  // layout to size.
  const Core::C2DSize size(Side(width, 0), Side(height, 0));
  const bool added =
    m_context.GetLayout().AddWidget(widget, attributes, false, size, width == kAbsent, height == kAbsent, true);
  // With one side open the layout sizes the box; the frame is laid out then.
  if (width != kAbsent && height != kAbsent)
    drawer.SetSize(size);
  return added;
}

} // namespace Tessel::SkinEngine
