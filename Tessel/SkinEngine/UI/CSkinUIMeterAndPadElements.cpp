/*
 * Builds the widgets behind the meter and pad elements from their attributes. An Open method
 * pushes the text style, creates the widget on the model's not-found parameter, queues its
 * bindings, applies the attributes and hands the widget to the layout. Bindings are only queued
 * here, so the controls still sit on the placeholder while the rest of the method runs. Insertion
 * comes last because it needs the final size and passes ownership to the skin UI. A failed set-up
 * step does not stop the work: it is ANDed into the result and the widget is inserted all the
 * same.
 */
#include "Tessel/SkinEngine/UI/CSkinUIMeterAndPadElements.h"

#include <memory>
#include <string>

#include "Tessel/SkinEngine/CSkinModel.h"
#include "Tessel/SkinEngine/CSkinModelFactory.h"
#include "Tessel/SkinEngine/CSkinParser.h"
#include "Tessel/SkinEngine/ModelAttributeKeywords.h"
#include "Tessel/SkinEngine/UI/CSkinUIImageLoader.h"
#include "Tessel/SkinEngine/UI/CSkinUILayoutElements.h"
#include "Tessel/SkinEngine/UI/CSkinUIModelBindings.h"
#include "Tessel/SkinEngine/UI/CSkinUITextStyles.h"
#include "Tessel/SkinEngine/UI/CSkinUIWidgetAttributes.h"
#include "Tessel/SkinEngine/UI/ElementSides.h"
#include "Tessel/SkinEngine/UI/ISkinUI.h"
#include "Tessel/SkinEngine/UI/PublishProperty.h"
#include "Tessel/SkinEngine/UI/StateImageNames.h"
#include "datamodel/Controls/CParamControl.h"
#include "foundation/Containers/IConstNamedAttributes.h"
#include "foundation/Containers/NamedAttributeReads.h"
#include "foundation/Core/C2DSize.h"
#include "foundation/Core/CRGBColor.h"
#include "foundation/CoreUtilities/CMemMessageLog.h"
#include "graphics/CMultiBitmapLinearDrawer.h"
#include "graphics/CMultiImageDrawer.h"
#include "graphics/I2DGraphics.h"
#include "widgets/CGUIImageParamJoystick.h"
#include "widgets/CGUIImageParamLinearMeter.h"
#include "widgets/CGUIImageParamMeter.h"
#include "widgets/CGUIParamMouseCoordinates.h"
#include "widgets/CGUIXYZoomSelector.h"
#include "widgets/CParamScratchPad.h"
#include "widgets/ScratchPadPublishedParams.h"

namespace Tessel::SkinEngine {

namespace {

using Containers::GetIntAttribute;
using Containers::IConstNamedAttributes;
using DataModel::Controls::CParamControl;
using DataModel::GUIWidgets::CParamScratchPad;
using ElementSides::IsHorizontal;
using ElementSides::kAbsent;
using ElementSides::Side;

// Frames assumed when "images_count" is absent.
constexpr int kDefaultMeterFrames = 2;
// The states under which the meters' pictures are loaded: plain names go with 1, "_disabled" names
// with 0. Swapping them would swap the two looks.
constexpr int kNormalState = 1;
constexpr int kDisabledState = 0;

// Tests only that the attribute is there, so an identifier that matches nothing in the model still
// counts as connected. With prefix "x_" it looks for "x_param_id".
bool HasParamId(const IConstNamedAttributes& attributes, const char* prefix)
{
  return attributes.GetValue(Prefixed(prefix, "param_id")) != nullptr;
}

// A pad's axis: the prefix of its attributes and its control.
struct SAxis
{
  const char* prefix;
  // Refers to a control inside the widget, so an SAxis must not outlive it; the joystick also
  // compares this address to recognise its z axis.
  CParamControl& control;
};

// The sizes of a pad: each given side as written, an absent one 0 and left
// to the layout.
struct SPadSize
{
  Core::C2DSize size;
  // True when the attribute was absent, which a side of 0 alone could not tell from a written "0".
  bool autoWidth;
  bool autoHeight;
};

SPadSize ReadPadSize(const IConstNamedAttributes& attributes)
{
  const int width = GetIntAttribute(attributes, "width", kAbsent);
  const int height = GetIntAttribute(attributes, "height", kAbsent);
  // For example, "width" 120 without "height" gives the size 120 x 0, autoWidth false and
  // autoHeight true.
  return {Core::C2DSize(Side(width, 0), Side(height, 0)), width == kAbsent, height == kAbsent};
}

// The publishers of the scratch pad's pixel ranges, in axis order.
using PixelRangeMaker = std::unique_ptr<DataModel::PublishedProperties::ParamWrapper> (*)(CParamScratchPad&,
                                                                                          const char*);
using PixelRangeSetter = void (CParamScratchPad::*)(int);
// Ties an axis's prefix to its setter and its publisher so that one loop serves the three axes.
// The setters share one type and so do the makers, so a row that mixed two axes would still
// compile.
struct SPixelRange
{
  const char* prefix;
  PixelRangeSetter set;
  PixelRangeMaker make;
};
constexpr SPixelRange kPixelRanges[] = {
  {"x_", &CParamScratchPad::SetXPixelRange, &DataModel::GUIWidgets::ScratchPadPublishedParams::MakeXPixelRange},
  {"y_", &CParamScratchPad::SetYPixelRange, &DataModel::GUIWidgets::ScratchPadPublishedParams::MakeYPixelRange},
  {"z_", &CParamScratchPad::SetZPixelRange, &DataModel::GUIWidgets::ScratchPadPublishedParams::MakeZPixelRange},
};

} // namespace

bool CSkinUIMeterAndPadElements::OpenImageParamMeter(const IConstNamedAttributes& attributes)
{
  m_context.GetTextStyles().PushTextStyle(attributes);
  // Nothing owns the widget until AddWidget takes it, so a return added before that call would
  // leak it. The same holds in the other Open methods.
  auto* meter = new DataModel::GUIWidgets::CGUIImageParamMeter(m_context.GetSkinUI().GetModel().GetNotFoundParam());
  m_context.GetModelBindings().ConnectConstParam(meter->GetConnector(), attributes);
  DataModel::GUIWidgets::CGUIImageParamMeterGraphics& drawer = *meter->GetGraphics();
  // The count and the orientation say how a picture divides into frames, so both are set before
  // the size is taken from the pictures. A 40 x 200 picture with 5 stacked frames makes a 40 x 40
  // meter.
  drawer.SetImagesCount(GetIntAttribute(attributes, "images_count", kDefaultMeterFrames));
  if (IsHorizontal(attributes, "image_orientation"))
    drawer.SetImageOrientation(0);
  // Kept for the end instead of returned at once, so that a meter with a bad attribute still gets
  // its pictures and its cell.
  const bool configured = m_context.GetWidgetAttributes().ApplyParamViewerAttributes(meter->GetViewer(), attributes);

  // The parts in braces are joined into one attribute name: the second call reads
  // "image_disabled".
  m_context.GetImageLoader().LoadMeterStateImage(drawer, attributes, {"image"}, kNormalState);
  m_context.GetImageLoader().LoadMeterStateImage(drawer, attributes, {"image", "_disabled"}, kDisabledState);
  // Must follow both loads and precede AddWidget, which is given the drawer's size as a fixed one,
  // with neither side left to the layout.
  drawer.FitSizeToImages();
  // Its pictures alone size it: "width" and "height" are not read.
  const bool added = m_context.GetLayout().AddWidget(meter, attributes, false, drawer.GetSize(), false, false, true);
  return added && configured;
}

bool CSkinUIMeterAndPadElements::OpenImageParamLinearMeter(const IConstNamedAttributes& attributes)
{
  m_context.GetTextStyles().PushTextStyle(attributes);
  auto* meter =
    new DataModel::GUIWidgets::CGUIImageParamLinearMeter(m_context.GetSkinUI().GetModel().GetNotFoundParam());
  m_context.GetModelBindings().ConnectConstParam(meter->GetConnector(), attributes);
  DataModel::GUIWidgets::CGUIImageParamLinearMeterGraphics& drawer = *meter->GetGraphics();
  DataModel::GUIWidgets::CMultiBitmapLinearDrawer& bar = drawer.GetBarDrawer();
  Graphics::CMultiImageDrawer& thumb = drawer.GetThumbDrawer();
  // Set in both cases, from "orientation"; the frame meter reads "image_orientation" instead and
  // touches its drawer only when that is horizontal.
  bar.SetHorizontal(IsHorizontal(attributes, "orientation"));
  const bool configured = m_context.GetWidgetAttributes().ApplyParamViewerAttributes(meter->GetViewer(), attributes);
  bar.SetStartMargin(GetIntAttribute(attributes, "margin_before", 0));
  bar.SetEndMargin(GetIntAttribute(attributes, "margin_after", 0));

  // The bar has two catalogs, one for its empty part and one for its filled part, and each holds a
  // normal and a disabled picture.
  m_context.GetImageLoader().LoadCatalogImage(bar.GetEmptyCatalog(), attributes, {"image"}, kNormalState);
  m_context.GetImageLoader().LoadCatalogImage(bar.GetEmptyCatalog(), attributes, {"image", "_disabled"},
                                              kDisabledState);
  m_context.GetImageLoader().LoadCatalogImage(bar.GetFilledCatalog(), attributes, {"image", "_selected"}, kNormalState);
  // The order of the parts matters: this reads "image_selected_disabled", not
  // "image_disabled_selected".
  m_context.GetImageLoader().LoadCatalogImage(bar.GetFilledCatalog(), attributes, {"image", "_selected", "_disabled"},
                                              kDisabledState);
  m_context.GetImageLoader().LoadCatalogImage(thumb.GetCatalog(), attributes, {"thumb_image"}, kNormalState);
  m_context.GetImageLoader().LoadCatalogImage(thumb.GetCatalog(), attributes, {"thumb_image", "_disabled"},
                                              kDisabledState);
  // Needs the bar and thumb pictures loaded, as it measures them before "width" and "height"
  // replace a side. The size it leaves in the drawer is the one the cell gets.
  ElementSides::FitBarAndThumb(drawer, attributes);
  const bool added = m_context.GetLayout().AddWidget(meter, attributes, false, drawer.GetSize(), false, false, true);
  return added && configured;
}

// Gives the drawer and the cell the same size, read once, so that the two agree at insertion. The
// pad belongs to the skin UI afterwards, whatever the result.
bool CSkinUIMeterAndPadElements::AddPad(GUI::ILightWidget* pad, const IConstNamedAttributes& attributes)
{
  const SPadSize size = ReadPadSize(attributes);
  pad->GetGraphics()->SetSize(size.size);
  return m_context.GetLayout().AddWidget(pad, attributes, true, size.size, size.autoWidth, size.autoHeight, true);
}

void CSkinUIMeterAndPadElements::WarnNotConnected(const char* axes)
{
  // Both the parser and the name may be null, and a std::string cannot be built from a null
  // pointer; the message then starts at its comma. Otherwise it reads like "XY_PARAM_PAD, not
  // connected to any parameter (x or y)".
  const char* element = m_context.GetParser() != nullptr ? m_context.GetParser()->GetCurrentElementName() : nullptr;
  m_context.LogMessage(CoreUtilities::CMemMessageLog::kWarning, std::string(element != nullptr ? element : "") +
                                                                  ", not connected to any parameter (" + axes + ")");
}

bool CSkinUIMeterAndPadElements::OpenXYParamPad(const IConstNamedAttributes& attributes)
{
  m_context.GetTextStyles().PushTextStyle(attributes);
  IParamObject& notFound = m_context.GetSkinUI().GetModel().GetNotFoundParam();
  auto* pad = new DataModel::GUIWidgets::CGUIParamMouseCoordinates(notFound, notFound);
  const SAxis axes[] = {{"x_", pad->GetXControl()}, {"y_", pad->GetYControl()}};
  // An axis without an identifier queues nothing and stays on the placeholder given to the
  // constructor.
  for (const SAxis& axis : axes)
    m_context.GetModelBindings().ConnectParam(axis.control, attributes, axis.prefix);
  // One bound axis is enough to keep this silent. The warning does not change the result.
  if (!HasParamId(attributes, "x_") && !HasParamId(attributes, "y_"))
    WarnNotConnected("x or y");
  bool result = true;
  // The &= evaluates the call even when the result is already false, so a failure on x does not
  // leave y without its attributes.
  for (const SAxis& axis : axes)
    result &= m_context.GetWidgetAttributes().ApplyParamControlAttributes(axis.control, attributes, axis.prefix);
  // AddPad stands on the left so that it runs whatever the result is; the other way round, a
  // failed set-up would skip the insertion and leave the pad without an owner.
  return AddPad(pad, attributes) && result;
}

bool CSkinUIMeterAndPadElements::OpenXYZParamScratchPad(const IConstNamedAttributes& attributes)
{
  m_context.GetTextStyles().PushTextStyle(attributes);
  IParamObject& notFound = m_context.GetSkinUI().GetModel().GetNotFoundParam();
  auto* pad = new CParamScratchPad(notFound, notFound, notFound);
  const SAxis axes[] = {{"x_", pad->GetXControl()}, {"y_", pad->GetYControl()}, {"z_", pad->GetZControl()}};
  for (const SAxis& axis : axes)
    m_context.GetModelBindings().ConnectParam(axis.control, attributes, axis.prefix);
  // A pad without z keeps x and y on their placeholders when they are
  // absent, but gives z no fine edit.
  if (!HasParamId(attributes, "z_"))
    pad->SetZFineEditEnabled(false);
  if (!HasParamId(attributes, "x_") && !HasParamId(attributes, "y_") && !HasParamId(attributes, "z_"))
    WarnNotConnected("x, y or z");
  bool result = true;
  for (const SAxis& axis : axes)
    result &= m_context.GetWidgetAttributes().ApplyParamControlAttributes(axis.control, attributes, axis.prefix);

  for (const SPixelRange& range : kPixelRanges)
  {
    const int pixels = GetIntAttribute(attributes, Prefixed(range.prefix, "pixel_range"), kAbsent);
    // An absent range leaves the widget's own in force.
    if (pixels != kAbsent)
      (pad->*range.set)(pixels);
    // The lambda captures this copy and the pad pointer by value, so it holds no reference to the
    // loop variable.
    const PixelRangeMaker make = range.make;
    // Runs for the three axes, whether or not a range was given. The release hands the new wrapper
    // over to the receiver of the lambda's result.
    result &= PublishProperty(m_context, attributes, range.prefix, "pixel_range",
                              [pad, make](const char* name) { return make(*pad, name).release(); });
  }
  return AddPad(pad, attributes) && result;
}

// Unlike the other pads it treats bound and unbound axes apart. With only "x_param_id" given, x is
// connected and follows "x_enabled", y and z are disabled, z also loses its fine edit, and no
// warning is logged.
bool CSkinUIMeterAndPadElements::OpenXYZImageParamJoystick(const IConstNamedAttributes& attributes)
{
  m_context.GetTextStyles().PushTextStyle(attributes);
  IParamObject& notFound = m_context.GetSkinUI().GetModel().GetNotFoundParam();
  auto* joystick = new DataModel::GUIWidgets::CGUIImageParamJoystick(notFound, notFound, notFound);
  const SAxis axes[] = {
    {"x_", joystick->GetXControl()}, {"y_", joystick->GetYControl()}, {"z_", joystick->GetZControl()}};
  bool enabled = true;
  bool connected = false;
  for (const SAxis& axis : axes)
  {
    if (HasParamId(attributes, axis.prefix))
    {
      connected = true;
      m_context.GetModelBindings().ConnectParam(axis.control, attributes, axis.prefix);
      enabled &= m_context.GetModelFactory().AddEnabledParam(axis.control, attributes, axis.prefix);
      continue;
    }
    // Recognises z by the identity of its control, so the order of the table does not matter.
    if (&axis.control == &joystick->GetZControl())
      joystick->SetZFineEditEnabled(false);
    axis.control.SetEnabled(false);
  }
  if (!connected)
    WarnNotConnected("x, y or z");
  // Starts from the outcome of the "enabled" parameters, so a failure there reaches the caller
  // too.
  bool result = enabled;
  // Covers the unbound axes as well, after they were disabled above.
  for (const SAxis& axis : axes)
    result &= m_context.GetWidgetAttributes().ApplyParamControlAttributes(axis.control, attributes, axis.prefix);

  DataModel::GUIWidgets::CImageJoystickGraphics& drawer = *joystick->GetGraphics();
  // One picture per state, its attribute name being "thumb_image" followed by the state's suffix.
  for (const SStateImageName& name : kStateImageNames)
    m_context.GetImageLoader().LoadJoystickThumbImage(drawer, attributes, {"thumb_image", name.suffix}, name.state);
  // The cell reads the same attributes as its own margins.
  drawer.SetHMargin(GetIntAttribute(attributes, "h_margin", drawer.GetHMargin()));
  // The drawer's current margin serves as the default, so an absent attribute changes nothing.
  drawer.SetVMargin(GetIntAttribute(attributes, "v_margin", drawer.GetVMargin()));
  return AddPad(joystick, attributes) && result;
}

bool CSkinUIMeterAndPadElements::OpenXYZoomSelectPad(const IConstNamedAttributes& attributes)
{
  m_context.GetTextStyles().PushTextStyle(attributes);
  IParamObject& notFound = m_context.GetSkinUI().GetModel().GetNotFoundParam();
  auto* pad = new DataModel::GUIWidgets::CGUIXYZoomSelector(notFound, notFound, notFound, notFound, notFound, notFound);
  // Prefixes that begin alike do not clash, because whole names are looked up: "x_" reads
  // "x_param_id" and "x_zoom_" reads "x_zoom_param_id".
  const SAxis axes[] = {{"x_", pad->GetXControl()},
                        {"y_", pad->GetYControl()},
                        {"x_zoom_", pad->GetXZoomControl()},
                        {"y_zoom_", pad->GetYZoomControl()},
                        {"x_offset_", pad->GetXOffsetControl()},
                        {"y_offset_", pad->GetYOffsetControl()}};
  // Laid over a graph, it may well drive nothing: no warning.
  for (const SAxis& axis : axes)
    m_context.GetModelBindings().ConnectParam(axis.control, attributes, axis.prefix);
  pad->GetGraphics()->SetColor(Containers::GetColorAttribute(attributes, "color", Core::CRGBColor(255, 255, 255)));
  bool result = true;
  for (const SAxis& axis : axes)
    result &= m_context.GetWidgetAttributes().ApplyParamControlAttributes(axis.control, attributes, axis.prefix);
  return AddPad(pad, attributes) && result;
}

} // namespace Tessel::SkinEngine
