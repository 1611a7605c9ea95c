/*
 * Builds a parameter's knob and its linear slider from skin attributes. Both handlers follow one
 * path: push the text style, create the widget on the model's not-found parameter, connect it,
 * load the state pictures into its drawer, fit the drawer to them, then hand the widget to the
 * layout with the drawer's size. That size is read last because it depends on the pictures. The
 * control's set-up and the placement report separately, and their results are joined at the end,
 * so a failed set-up does not keep the widget out of the layout.
 */
#include "Tessel/SkinEngine/UI/CSkinUIKnobElements.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "Tessel/SkinEngine/CSkinModel.h"
#include "Tessel/SkinEngine/UI/CSkinUIImageLoader.h"
#include "Tessel/SkinEngine/UI/CSkinUILayoutElements.h"
#include "Tessel/SkinEngine/UI/CSkinUIModelBindings.h"
#include "Tessel/SkinEngine/UI/CSkinUITextStyles.h"
#include "Tessel/SkinEngine/UI/CSkinUIWidgetAttributes.h"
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

// Frames per strip when "images_count" gives no number.
constexpr int kDefaultKnobFrames = 2;

// The states of the knob's strips and of the slider's image sets, in their
// loading order; the slider stops before the pushed state, which it never
// shows.
struct SState
{
  // Joined after the picture's base name: "image" and "_hover" read the attribute "image_hover".
  // Empty for the normal state.
  const char* suffix;
  // The drawer's slot, not the position in the table: the normal picture is loaded first but goes
  // to slot 1, the disabled one second to slot 0.
  int state;
};
// The pushed entry has to stay last, because the slider takes the first kSliderStates entries.
constexpr SState kStates[] = {{"", 1}, {"_disabled", 0}, {"_hover", 3}, {"_focus", 2}, {"_pushed", 4}};
constexpr int kSliderStates = 4;

} // namespace

bool CSkinUIKnobElements::OpenImageParamKnob(const IConstNamedAttributes& attributes)
{
  m_context.GetTextStyles().PushTextStyle(attributes);
  // The constructor wants a parameter, so the knob starts on the not-found one and ConnectParam
  // then deals with the element's own.
  auto* knob = new DataModel::GUIWidgets::CGUIImageParamKnob(m_context.GetSkinUI().GetModel().GetNotFoundParam());
  m_context.GetModelBindings().ConnectParam(knob->GetConnector(), attributes, nullptr);
  DataModel::GUIWidgets::CParamKnobGraphics& drawer = *knob->GetGraphics();
  drawer.SetImagesCount(GetIntAttribute(attributes, "images_count", kDefaultKnobFrames));
  // Kept for the end instead of returned at once: AddWidget must still place the knob and make it
  // the current parent for what is nested in it.
  const bool configured =
    m_context.GetWidgetAttributes().ApplyParamControlAttributes(knob->GetControl(), attributes, nullptr);

  // kAbsent marks a missing attribute, in which case the knob keeps the range it was built with.
  const int pixelRange = GetIntAttribute(attributes, "pixel_range", kAbsent);
  if (pixelRange != kAbsent)
    knob->SetPixelRange(pixelRange);
  knob->SetHorizontalDrag(IsHorizontal(attributes, "orientation"));
  // The strip layout decides how the pictures are cut into frames when the
  // drawer is fitted to them.
  if (IsHorizontal(attributes, "image_orientation"))
    drawer.SetImageOrientation(0);
  // The results are dropped on purpose of the loop: a state without a picture leaves its slot
  // empty and the remaining states still load.
  for (const SState& s : kStates)
    m_context.GetImageLoader().LoadKnobStateImage(drawer, attributes, {"image", s.suffix}, s.state);
  drawer.FitSizeToImages();

  // Both automatic sizes are off, so the cell takes the fitted drawer size as its fixed size;
  // GetSize read before FitSizeToImages would miss the pictures.
  const bool added = m_context.GetLayout().AddWidget(knob, attributes, true, drawer.GetSize(), false, false, true);
  return configured && added;
}

bool CSkinUIKnobElements::OpenImageParamSlider(const IConstNamedAttributes& attributes)
{
  m_context.GetTextStyles().PushTextStyle(attributes);
  auto* slider = new DataModel::GUIWidgets::CSkinLinearParamSlider(m_context.GetSkinUI().GetModel().GetNotFoundParam());
  m_context.GetModelBindings().ConnectParam(slider->GetConnector(), attributes, nullptr);
  slider->SetHorizontal(IsHorizontal(attributes, "orientation"));
  const bool configured =
    m_context.GetWidgetAttributes().ApplyParamControlAttributes(slider->GetControl(), attributes, nullptr);

  DataModel::GUIWidgets::CSkinParamLinearSliderGraphics& drawer = *slider->GetGraphics();
  DataModel::GUIWidgets::CMultiBitmapLinearDrawer& bar = drawer.GetBarDrawer();
  Graphics::CMultiImageDrawer& thumb = drawer.GetThumbDrawer();
  bar.SetStartMargin(GetIntAttribute(attributes, "margin_before", 0));
  bar.SetEndMargin(GetIntAttribute(attributes, "margin_after", 0));
  // Plain stores: nothing is drawn before the images are in.
  drawer.backgroundCenter = Core::C2DPoint(GetIntAttribute(attributes, "h_center", kAbsent),
                                           GetIntAttribute(attributes, "v_center", kAbsent));
  // Each coordinate is read by itself, so one may be kAbsent while the other is given.
  drawer.thumbCenter = Core::C2DPoint(GetIntAttribute(attributes, "thumb_h_center", kAbsent),
                                      GetIntAttribute(attributes, "thumb_v_center", kAbsent));

  for (int i = 0; i < kSliderStates; ++i)
    m_context.GetImageLoader().LoadCatalogImage(bar.GetEmptyCatalog(), attributes, {"image", kStates[i].suffix},
                                                kStates[i].state);
  // The state's suffix comes last: the third pass reads "image_selected_hover" into state 3 of the
  // filled track.
  for (int i = 0; i < kSliderStates; ++i)
    m_context.GetImageLoader().LoadCatalogImage(bar.GetFilledCatalog(), attributes,
                                                {"image", "_selected", kStates[i].suffix}, kStates[i].state);
  for (int i = 0; i < kSliderStates; ++i)
    m_context.GetImageLoader().LoadCatalogImage(thumb.GetCatalog(), attributes, {"thumb_image", kStates[i].suffix},
                                                kStates[i].state);
  // Has to follow the three loops and the centres, and precede GetSize below, since it settles the
  // drawer's size from them.
  ElementSides::FitBarAndThumb(drawer, attributes);
  const int pixelRange = GetIntAttribute(attributes, "pixel_range", kAbsent);
  if (pixelRange != kAbsent)
    slider->SetPixelRange(pixelRange);

  const bool added = m_context.GetLayout().AddWidget(slider, attributes, true, drawer.GetSize(), false, false, true);
  return configured && added;
}

} // namespace Tessel::SkinEngine
