/*
 * Builds the text widgets and edit boxes of a skin from their element attributes. Each opening
 * method pushes the text style first, creates its widget on the model's not-found object, queues
 * the binding to the real one, then styles, sizes and inserts the widget. The light text widgets
 * share the styling and measuring helpers above the class methods, while the two native edit boxes
 * share one set-up method. The current font and colour come from the build context, which is why
 * the push has to precede everything that reads them. A step that fails does not stop the ones
 * after it; the failures are joined in the result.
 */
#include "Tessel/SkinEngine/UI/CSkinUITextElements.h"

#include <optional>

#include "Tessel/SkinEngine/CSkinModel.h"
#include "Tessel/SkinEngine/CSkinModelFactory.h"
#include "Tessel/SkinEngine/UI/CSkinUILayoutElements.h"
#include "Tessel/SkinEngine/UI/CSkinUIModelBindings.h"
#include "Tessel/SkinEngine/UI/CSkinUITextStyles.h"
#include "Tessel/SkinEngine/UI/CSkinUIWidgetAttributes.h"
#include "Tessel/SkinEngine/UI/ISkinUI.h"
#include "foundation/Containers/IConstNamedAttributes.h"
#include "foundation/Containers/NamedAttributeReads.h"
#include "foundation/Core/CRGBColor.h"
#include "graphics/CSharedFont.h"
#include "graphics/CTextDrawer.h"
#include "graphics/PushableWidget.h"
#include "gui/LightWidgets/CTextLightWidget.h"
#include "widgets/CGUIParamTextControl.h"
#include "widgets/CGUIParamTextWidget.h"
#include "widgets/CGUIStringEditableViewer.h"
#include "widgets/CGUIStringViewer.h"
#include "widgets/CGUISysParamTextEditBox.h"
#include "widgets/CGUISysStringEditBox.h"

namespace Tessel::SkinEngine {

namespace {

using Containers::IConstNamedAttributes;
namespace State = DataModel::GUIWidgets::PushableWidget;

// The two defaults apply to each axis on its own: an edit box with only a "width" of 150 comes out
// as 150 x 20.
constexpr int kEditBoxWidth = 100;
constexpr int kEditBoxHeight = 20;

// A size in pixels; absent, unreadable or negative (-1 is the skin's
// "absent") gives none.
std::optional<int> ReadSize(const IConstNamedAttributes& attributes, const char* name)
{
  // The default of -1 sends an absent attribute down the same path as a negative one. Zero passes
  // the test and counts as a given size.
  const int value = Containers::GetIntAttribute(attributes, name, -1);
  if (value < 0)
    return std::nullopt;
  return value;
}

// Keeps the size together with where it came from, since a measured width and a given one can be
// equal in number yet be treated differently when the widget is inserted.
struct STextSize
{
  Core::C2DSize size;
  bool fixedWidth;
  bool fixedHeight;
};

// "width" and "height" where given, else the extent of the drawer's text
// measured at that width. Without a width nothing could say where to break,
// so word break is switched off. The drawer sizes itself to its text on the
// axes that have no fixed size.
STextSize SizeTextDrawer(Graphics::CTextDrawer& drawer, const IConstNamedAttributes& attributes)
{
  const std::optional<int> width = ReadSize(attributes, "width");
  const std::optional<int> height = ReadSize(attributes, "height");
  if (!width)
  {
    // The format is read, changed and set back, so the alignment and the other flags survive. This
    // has to come after ApplyTextAttributes, which replaces the whole format and would bring word
    // break back.
    Graphics::CTextFormat format = drawer.GetTextFormat();
    format.flags &= ~Graphics::CTextFormat::kWordBreak;
    drawer.SetTextFormat(format);
  }
  drawer.SetAutoSize(!width, !height);
  // Measured last, because the extent depends on the font and format already on the drawer. With
  // "width" 120, no "height" and text that measures 90 x 32, the result is 120 x 32: the given
  // width wins and the height is the measured one.
  const Core::C2DSize measured = drawer.MeasureText(width.value_or(0), nullptr);
  return {Core::C2DSize(width.value_or(measured.width), height.value_or(measured.height)), width.has_value(),
          height.has_value()};
}

// The end of TEXT and TEXT_FIELD: the drawer in the element's style, the
// widget inserted at the size measured now, which its cell keeps.
bool AddText(CSkinUIBuildContext& context, GUI::ILightWidget* widget, Graphics::CTextDrawer& drawer,
             const IConstNamedAttributes& attributes, bool mouseSensitive)
{
  // Styling comes before sizing, or the text would be measured in whatever font the drawer had.
  // The result is held back so that the widget is inserted even when styling reports a failure.
  const bool formatted = context.GetTextStyles().ApplyTextAttributes(drawer, attributes);
  const STextSize text = SizeTextDrawer(drawer, attributes);
  return context.GetLayout().AddWidget(widget, attributes, mouseSensitive, text.size, false, false, true) && formatted;
}

} // namespace

bool CSkinUITextElements::OpenText(const IConstNamedAttributes& attributes)
{
  // Makes this element's font and colour the current ones; AddText picks them up from the context
  // further down.
  m_context.GetTextStyles().PushTextStyle(attributes);
  // The attribute's presence alone, whatever its value, makes the text a
  // string's: an empty identifier is reported by the binding.
  if (attributes.GetValue("string_id") != nullptr)
  {
    // The viewer starts on the not-found string because the binding is only queued here. It stays
    // on that string if the identifier cannot be resolved later.
    auto* viewer =
      new DataModel::GUIWidgets::CGUIStringViewer(m_context.GetSkinUI().GetModel().GetNotFoundString(), true);
    m_context.GetModelBindings().ConnectConstString(viewer->GetConnector(), attributes, nullptr);
    return AddText(m_context, viewer, *viewer->GetGraphics(), attributes, false);
  }
  auto* text = new GUI::LightWidgets::CTextLightWidget(true);
  text->GetText().SetValue(attributes.GetValue("value"));
  return AddText(m_context, text, *text->GetGraphics(), attributes, false);
}

bool CSkinUITextElements::OpenTextField(const IConstNamedAttributes& attributes)
{
  m_context.GetTextStyles().PushTextStyle(attributes);
  auto* field =
    new DataModel::GUIWidgets::CGUIStringEditableViewer(m_context.GetSkinUI().GetModel().GetNotFoundString(), true);
  m_context.GetModelBindings().ConnectString(field->GetControl(), attributes, nullptr);
  // The result is kept until the end so that the control is connected for capture whichever way
  // the insertion went.
  const bool result = AddText(m_context, field, *field->GetGraphics(), attributes, true);
  m_context.GetSkinUI().ConnectCaptureObject(&field->GetControl());
  return result;
}

bool CSkinUITextElements::OpenTextEditBox(const IConstNamedAttributes& attributes)
{
  m_context.GetTextStyles().PushTextStyle(attributes);
  auto* box = new DataModel::GUIWidgets::CGUISysStringEditBox(m_context.GetSkinUI().GetModel().GetNotFoundString());
  m_context.GetModelBindings().ConnectString(box->GetConnector(), attributes, nullptr);
  const bool result = SetUpEditBox(*box, attributes);
  // The box's text is its string control: an edit is a gesture of the skin.
  m_context.GetSkinUI().ConnectCaptureObject(box->GetTextValue());
  return result;
}

bool CSkinUITextElements::OpenParamTextEditBox(const IConstNamedAttributes& attributes)
{
  m_context.GetTextStyles().PushTextStyle(attributes);
  auto* box = new DataModel::GUIWidgets::CGUISysParamTextEditBox(m_context.GetSkinUI().GetModel().GetNotFoundParam());
  m_context.GetModelBindings().ConnectParam(box->GetConnector(), attributes, nullptr);
  // An invalid format is reported there and leaves the converter's own.
  const bool formatted = m_context.GetModelFactory().ParseValueFormatAttributes(box->GetConverter(), attributes);
  // Runs whatever the value format gave, so a bad format still leaves a box in the layout, though
  // the element reports failure.
  const bool result = SetUpEditBox(*box, attributes);
  m_context.GetSkinUI().ConnectCaptureObject(box->GetTextValue());
  return formatted && result;
}

bool CSkinUITextElements::SetUpEditBox(GUI::Widgets::CTextEditBoxBase& box, const IConstNamedAttributes& attributes)
{
  box.SetTextColor(m_context.GetCurrentTextColor());
  // The order of these three calls makes the fallback work. "background_color" sets both
  // backgrounds, then "background_edit_color" takes the edit background just set as its default.
  // With only the first given, both have that colour; with only the second, the plain background
  // keeps the box's own; with neither, both stay as they were.
  box.SetBackgroundColor(Containers::GetColorAttribute(attributes, "background_color", box.GetBackgroundColor()));
  box.SetEditBackgroundColor(
    Containers::GetColorAttribute(attributes, "background_color", box.GetEditBackgroundColor()));
  box.SetEditBackgroundColor(
    Containers::GetColorAttribute(attributes, "background_edit_color", box.GetEditBackgroundColor()));
  // The two switches have opposite defaults: only the exact value "false" removes the edges, and
  // only "true" turns on change on type.
  box.SetBordered(!Containers::IsAttributeEqual(attributes, "show_edges", "false"));
  box.SetFont(m_context.GetCurrentFont());
  box.SetChangeOnType(Containers::IsAttributeEqual(attributes, "change_on_type", "true"));
  const bool applied = m_context.GetWidgetAttributes().ApplyWidgetAttributes(box, attributes);
  const Core::C2DSize size(ReadSize(attributes, "width").value_or(kEditBoxWidth),
                           ReadSize(attributes, "height").value_or(kEditBoxHeight));
  // Called on its own line rather than inside the final condition, so that a failure in the widget
  // attributes does not keep the box out of the layout.
  const bool added = m_context.GetLayout().AddNativeWidget(&box, attributes, size, false, false, true);
  return applied && added;
}

bool CSkinUITextElements::OpenParamText(const IConstNamedAttributes& attributes)
{
  m_context.GetTextStyles().PushTextStyle(attributes);
  auto* widget = new DataModel::GUIWidgets::CGUIParamTextWidget(m_context.GetSkinUI().GetModel().GetNotFoundParam());
  // A read-only binding is enough, as this widget shows the value and does not change it.
  m_context.GetModelBindings().ConnectConstParam(widget->GetConnector(), attributes);
  Graphics::CTextDrawer& drawer = *widget->GetGraphics();
  // Each runs whatever the other gave.
  const bool styled = m_context.GetTextStyles().ApplyTextAttributes(drawer, attributes);
  const bool formatted =
    m_context.GetModelFactory().ParseValueFormatAttributes(widget->GetConverter(), attributes) && styled;
  const STextSize text = SizeTextDrawer(drawer, attributes);
  // A parameter's text changes width with its value: only a given width
  // holds the cell.
  const bool added =
    m_context.GetLayout().AddWidget(widget, attributes, false, text.size, false, false, text.fixedWidth);
  return formatted && added;
}

bool CSkinUITextElements::OpenParamTextControl(const IConstNamedAttributes& attributes)
{
  m_context.GetTextStyles().PushTextStyle(attributes);
  auto* widget =
    new DataModel::GUIWidgets::CGUIParamTextControl(m_context.GetSkinUI().GetModel().GetNotFoundParam(), true);
  // The widget has two connections, both queued from the same attributes: the control changes the
  // parameter and the viewer shows it. Both are needed for the text to follow what the user drags.
  m_context.GetModelBindings().ConnectParam(widget->GetControl(), attributes, nullptr);
  m_context.GetModelBindings().ConnectConstParam(widget->GetViewer(), attributes);
  DataModel::GUIWidgets::CTextControlGraphics& graphics = *widget->GetGraphics();
  Graphics::CTextDrawer& drawer = graphics.GetTextDrawer();
  // Each runs whatever the other gave.
  const bool styled = m_context.GetTextStyles().ApplyTextAttributes(drawer, attributes);
  const bool formatted =
    m_context.GetModelFactory().ParseValueFormatAttributes(widget->GetConverter(), attributes) && styled;
  const STextSize text = SizeTextDrawer(drawer, attributes);

  // Each state's colour falls back on the one before it in the chain.
  const Core::CRGBColor normal = m_context.GetCurrentTextColor();
  // Hover and focus are kept in variables because later states default to them. With only
  // "text_color_hover" given, hover, focus and pushed all take it, while normal and disabled keep
  // the text colour.
  const Core::CRGBColor hover = Containers::GetColorAttribute(attributes, "text_color_hover", normal);
  const Core::CRGBColor focus = Containers::GetColorAttribute(attributes, "text_color_focus", hover);
  graphics.SetStateTextColor(State::kNormal, normal);
  graphics.SetStateTextColor(State::kDisabled,
                             Containers::GetColorAttribute(attributes, "text_color_disabled", normal));
  graphics.SetStateTextColor(State::kHover, hover);
  graphics.SetStateTextColor(State::kFocus, focus);
  graphics.SetStateTextColor(State::kPushed, Containers::GetColorAttribute(attributes, "text_color_pushed", focus));

  // Here -1 means that no range was given, and the widget then keeps its own.
  const int pixelRange = Containers::GetIntAttribute(attributes, "pixel_range", -1);
  if (pixelRange != -1)
    widget->SetPixelRange(pixelRange);
  widget->SetHorizontalDrag(Containers::IsAttributeEqual(attributes, "orientation", "horizontal"));
  const bool configured =
    m_context.GetWidgetAttributes().ApplyParamControlAttributes(widget->GetControl(), attributes, nullptr);
  const bool added =
    m_context.GetLayout().AddWidget(widget, attributes, true, text.size, false, false, text.fixedWidth);
  return formatted && configured && added;
}

} // namespace Tessel::SkinEngine
