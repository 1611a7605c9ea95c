/*
 * Builds a skin's picture controls: the plain image, the nine-part group box, the knob drawn from
 * image strips and the slider with bar and thumb images. Each opener pushes the text style,
 * creates the widget, loads its images into the widget's drawer, works out a size and passes both
 * to AddWidget. For image, knob and slider the order matters, because the size is read from the
 * drawer only after the pictures are in and it was fitted to them. The tables below pair attribute
 * suffixes with the drawers' state and part numbers.
 */
#include <algorithm>
#include <cstdint>
#include <memory>

#include "Tessel/SkinEngine/CSkinModel.h"
#include "Tessel/SkinEngine/UI/CSkinUIElementsHandler.h"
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
using ElementSides::IsHorizontal;
using ElementSides::kAbsent;
using ElementSides::Side;
using DataModel::GUIWidgets::CImageGroupBoxGraphics;

// Frames per strip assumed when the skin gives no images_count.
constexpr int kDefaultKnobFrames = 2;
constexpr std::uint8_t kOpaque = 255;

// The states of the knob's strips and of the slider's image sets, in their
// loading order; the slider stops before the pushed state, which it never
// shows.
struct SState
{
  // Appended to the base attribute name, so "image" and "_hover" give "image_hover"; the empty
  // suffix is the plain attribute.
  const char* suffix;
  int state;
};
// The pushed state has to stay last: the slider's loops take the first kSliderStates entries, so
// moving it forward would load it there and drop another state.
constexpr SState kStates[] = {{"", 1}, {"_disabled", 0}, {"_hover", 3}, {"_focus", 2}, {"_pushed", 4}};
constexpr int kSliderStates = 4;

// The nine parts of the group box frame, row by row.
struct SPart
{
  const char* suffix;
  int part;
};
constexpr SPart kGroupBoxParts[] = {
  {"_top_left", CImageGroupBoxGraphics::kTopLeft},       {"_top", CImageGroupBoxGraphics::kTop},
  {"_top_right", CImageGroupBoxGraphics::kTopRight},     {"_left", CImageGroupBoxGraphics::kLeft},
  {"_center", CImageGroupBoxGraphics::kCenter},          {"_right", CImageGroupBoxGraphics::kRight},
  {"_bottom_left", CImageGroupBoxGraphics::kBottomLeft}, {"_bottom", CImageGroupBoxGraphics::kBottom},
  {"_bottom_right", CImageGroupBoxGraphics::kBottomRight},
};

} // namespace

// Width and height are settled one by one: a side the skin gives is used, and an open one falls
// back to the drawer's fitted size.
bool CSkinUIElementsHandler::OpenImage(const IConstNamedAttributes& attributes)
{
  PushTextStyle(attributes);
  auto* widget = new GUI::LightWidgets::CBitmapLightWidget();
  Graphics::CImageGraphics& drawer = *widget->GetGraphics();

  // Both stay null unless the loader fills them, and a null image leaves the drawer without a
  // picture while the widget is still added. The unique_ptrs below take over the raw pointers, so
  // they are released when the method returns.
  Graphics::ISharedImage* loaded = nullptr;
  Graphics::ISharedBitmap* loadedMask = nullptr;
  const bool hasMask = LoadImageAttribute(attributes, "image", loaded, loadedMask);
  // The drawer takes shares of its own.
  const std::unique_ptr<Graphics::ISharedImage> image(loaded);
  const std::unique_ptr<Graphics::ISharedBitmap> mouseMask(loadedMask);
  if (image != nullptr && hasMask)
    drawer.SetImageWithAlpha(*image, mouseMask.get(), kOpaque);
  else if (image != nullptr)
    drawer.SetImage(*image, mouseMask.get());

  const bool repeat = IsAttributeEqual(attributes, "repeat", "true");
  if (repeat)
    drawer.SetDrawMode(Graphics::CImageGraphics::kTiled);
  // Checked after repeat, so stretch wins the draw mode if both are "true"; repeat still decides
  // below whether open sides fill the layout.
  if (IsAttributeEqual(attributes, "stretch", "true"))
    drawer.SetDrawMode(Graphics::CImageGraphics::kStretched);
  // Comes after the image and draw mode are set and before GetSize, which supplies the fallback
  // sides. With repeat "true", width "200" and no height, the fill flags are false for width and
  // true for height.
  drawer.AdjustSizeToImage();

  const int width = GetIntAttribute(attributes, "width", kAbsent);
  const int height = GetIntAttribute(attributes, "height", kAbsent);
  const Core::C2DSize fitted = drawer.GetSize();
  // A tiled picture fills the room the layout gives it on every axis the
  // skin leaves open.
  return AddWidget(widget, attributes, false, Core::C2DSize(Side(width, fitted.width), Side(height, fitted.height)),
                   repeat && width == kAbsent, repeat && height == kAbsent, true);
}

bool CSkinUIElementsHandler::OpenImageGroupBox(const IConstNamedAttributes& attributes)
{
  PushTextStyle(attributes);
  auto* widget = new DataModel::GUIWidgets::CGUIImageGroupBox();
  CImageGroupBoxGraphics& drawer = *widget->GetGraphics();
  // Reads image_top_left through image_bottom_right, one attribute for each part.
  for (const SPart& p : kGroupBoxParts)
    LoadGroupBoxImage(drawer, attributes, {"image", p.suffix}, p.part);

  const int width = GetIntAttribute(attributes, "width", kAbsent);
  const int height = GetIntAttribute(attributes, "height", kAbsent);
  // An open side counts as 0 here and is marked for the layout to fill in the call below. With
  // width "100" and no height the size is 100 by 0, only the height flag is true, and SetSize is
  // skipped.
  const Core::C2DSize size(Side(width, 0), Side(height, 0));
  const bool added = AddWidget(widget, attributes, false, size, width == kAbsent, height == kAbsent, true);
  // With one side open the layout sizes the box; the frame is laid out then.
  if (width != kAbsent && height != kAbsent)
    drawer.SetSize(size);
  return added;
}

bool CSkinUIElementsHandler::OpenImageParamKnob(const IConstNamedAttributes& attributes)
{
  PushTextStyle(attributes);
  auto* knob = new DataModel::GUIWidgets::CGUIImageParamKnob(m_skinUI.GetModel().GetNotFoundParam());
  ConnectParam(knob->GetConnector(), attributes, nullptr);
  DataModel::GUIWidgets::CParamKnobGraphics& drawer = *knob->GetGraphics();
  // Set before the strips are loaded and fitted, since the frame count is needed to tell one
  // frame's size from the whole strip's.
  drawer.SetImagesCount(GetIntAttribute(attributes, "images_count", kDefaultKnobFrames));
  const bool configured = ApplyParamControlAttributes(knob->GetControl(), attributes, nullptr);

  // kAbsent marks a missing attribute, so the knob keeps its own pixel range unless the skin gives
  // one.
  const int pixelRange = GetIntAttribute(attributes, "pixel_range", kAbsent);
  if (pixelRange != kAbsent)
    knob->SetPixelRange(pixelRange);
  // The drag direction comes from orientation and the strip layout from image_orientation; the two
  // are independent, so a vertically dragged knob may use horizontal strips.
  knob->SetHorizontalDrag(IsHorizontal(attributes, "orientation"));
  // The strip layout decides how the pictures are cut into frames when the
  // drawer is fitted to them.
  if (IsHorizontal(attributes, "image_orientation"))
    drawer.SetImageOrientation(0);
  // Loads all five states, the pushed one included, unlike the slider.
  for (const SState& s : kStates)
    LoadKnobStateImage(drawer, attributes, {"image", s.suffix}, s.state);
  drawer.FitSizeToImages();

  const bool added = AddWidget(knob, attributes, true, drawer.GetSize(), false, false, true);
  return configured && added;
}

// Three image sets share the state table: the empty bar, the filled bar and the thumb. For the
// hover state they read image_hover, image_selected_hover and thumb_image_hover.
bool CSkinUIElementsHandler::OpenImageParamSlider(const IConstNamedAttributes& attributes)
{
  PushTextStyle(attributes);
  auto* slider = new DataModel::GUIWidgets::CSkinLinearParamSlider(m_skinUI.GetModel().GetNotFoundParam());
  ConnectParam(slider->GetConnector(), attributes, nullptr);
  slider->SetHorizontal(IsHorizontal(attributes, "orientation"));
  const bool configured = ApplyParamControlAttributes(slider->GetControl(), attributes, nullptr);

  DataModel::GUIWidgets::CSkinParamLinearSliderGraphics& drawer = *slider->GetGraphics();
  DataModel::GUIWidgets::CMultiBitmapLinearDrawer& bar = drawer.GetBarDrawer();
  Graphics::CMultiImageDrawer& thumb = drawer.GetThumbDrawer();
  bar.SetStartMargin(GetIntAttribute(attributes, "margin_before", 0));
  bar.SetEndMargin(GetIntAttribute(attributes, "margin_after", 0));
  // Plain stores: nothing is drawn before the images are in.
  drawer.backgroundCenter = Core::C2DPoint(GetIntAttribute(attributes, "h_center", kAbsent),
                                           GetIntAttribute(attributes, "v_center", kAbsent));
  drawer.thumbCenter = Core::C2DPoint(GetIntAttribute(attributes, "thumb_h_center", kAbsent),
                                      GetIntAttribute(attributes, "thumb_v_center", kAbsent));

  for (int i = 0; i < kSliderStates; ++i)
    LoadCatalogImage(bar.GetEmptyCatalog(), attributes, {"image", kStates[i].suffix}, kStates[i].state);
  for (int i = 0; i < kSliderStates; ++i)
    LoadCatalogImage(bar.GetFilledCatalog(), attributes, {"image", "_selected", kStates[i].suffix}, kStates[i].state);
  for (int i = 0; i < kSliderStates; ++i)
    LoadCatalogImage(thumb.GetCatalog(), attributes, {"thumb_image", kStates[i].suffix}, kStates[i].state);
  // Has to follow the three loading loops and the margins and centers above, and precede
  // AddWidget, which takes the size from this drawer.
  ElementSides::FitBarAndThumb(drawer, attributes);
  const int pixelRange = GetIntAttribute(attributes, "pixel_range", kAbsent);
  if (pixelRange != kAbsent)
    slider->SetPixelRange(pixelRange);

  const bool added = AddWidget(slider, attributes, true, drawer.GetSize(), false, false, true);
  // A refused control setting makes the result false, but the slider has been added by then all
  // the same.
  return configured && added;
}

} // namespace Tessel::SkinEngine
