#include <optional>

#include "Tessel/SkinEngine/CSkinModel.h"
#include "Tessel/SkinEngine/UI/CSkinUIElementsHandler.h"
#include "Tessel/SkinEngine/UI/ISkinUI.h"
#include "foundation/Containers/IConstNamedAttributes.h"
#include "foundation/Containers/NamedAttributeReads.h"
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

constexpr int kEditBoxWidth = 100;
constexpr int kEditBoxHeight = 20;

// A size in pixels; absent, unreadable or negative (-1 is the skin's
// "absent") gives none.
std::optional<int> ReadSize(const IConstNamedAttributes& attributes, const char* name)
{
  const int value = Containers::GetIntAttribute(attributes, name, -1);
  if (value < 0)
    return std::nullopt;
  return value;
}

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
    Graphics::CTextFormat format = drawer.GetTextFormat();
    format.flags &= ~Graphics::CTextFormat::kWordBreak;
    drawer.SetTextFormat(format);
  }
  drawer.SetAutoSize(!width, !height);
  const Core::C2DSize measured = drawer.MeasureText(width.value_or(0), nullptr);
  return {Core::C2DSize(width.value_or(measured.width), height.value_or(measured.height)), width.has_value(),
          height.has_value()};
}

// The end of TEXT and TEXT_FIELD: the drawer in the element's style, the
// widget inserted at the size measured now, which its cell keeps.
bool AddText(CSkinUIElementsHandler& handler, GUI::ILightWidget* widget, Graphics::CTextDrawer& drawer,
             const IConstNamedAttributes& attributes, bool mouseSensitive)
{
  const bool formatted = handler.ApplyTextAttributes(drawer, attributes);
  const STextSize text = SizeTextDrawer(drawer, attributes);
  return handler.AddWidget(widget, attributes, mouseSensitive, text.size, false, false, true) && formatted;
}

} // namespace

bool CSkinUIElementsHandler::OpenText(const IConstNamedAttributes& attributes)
{
  PushTextStyle(attributes);
  // The attribute's presence alone, whatever its value, makes the text a
  // string's: an empty identifier is reported by the binding.
  if (attributes.GetValue("string_id") != nullptr)
  {
    auto* viewer = new DataModel::GUIWidgets::CGUIStringViewer(m_skinUI.GetModel().GetNotFoundString(), true);
    ConnectConstString(viewer->GetConnector(), attributes, nullptr);
    return AddText(*this, viewer, *viewer->GetGraphics(), attributes, false);
  }
  auto* text = new GUI::LightWidgets::CTextLightWidget(true);
  text->GetText().SetValue(attributes.GetValue("value"));
  return AddText(*this, text, *text->GetGraphics(), attributes, false);
}

bool CSkinUIElementsHandler::OpenTextField(const IConstNamedAttributes& attributes)
{
  PushTextStyle(attributes);
  auto* field =
    new DataModel::GUIWidgets::CGUIStringEditableViewer(m_skinUI.GetModel().GetNotFoundString(), true);
  ConnectString(field->GetControl(), attributes, nullptr);
  const bool result = AddText(*this, field, *field->GetGraphics(), attributes, true);
  m_skinUI.ConnectCaptureObject(&field->GetControl());
  return result;
}

bool CSkinUIElementsHandler::OpenTextEditBox(const IConstNamedAttributes& attributes)
{
  PushTextStyle(attributes);
  auto* box = new DataModel::GUIWidgets::CGUISysStringEditBox(m_skinUI.GetModel().GetNotFoundString());
  ConnectString(box->GetConnector(), attributes, nullptr);
  const bool result = SetUpEditBox(*box, attributes);
  // The box's text is its string control: an edit is a gesture of the skin.
  m_skinUI.ConnectCaptureObject(box->GetTextValue());
  return result;
}

bool CSkinUIElementsHandler::OpenParamTextEditBox(const IConstNamedAttributes& attributes)
{
  PushTextStyle(attributes);
  auto* box = new DataModel::GUIWidgets::CGUISysParamTextEditBox(m_skinUI.GetModel().GetNotFoundParam());
  ConnectParam(box->GetConnector(), attributes, nullptr);
  // An invalid format is reported there and leaves the converter's own.
  const bool formatted = m_modelFactory.ParseValueFormatAttributes(box->GetConverter(), attributes);
  const bool result = SetUpEditBox(*box, attributes);
  m_skinUI.ConnectCaptureObject(box->GetTextValue());
  return formatted && result;
}

bool CSkinUIElementsHandler::SetUpEditBox(GUI::Widgets::CTextEditBoxBase& box, const IConstNamedAttributes& attributes)
{
  box.SetTextColor(GetCurrentTextColor());
  box.SetBackgroundColor(Containers::GetColorAttribute(attributes, "background_color", box.GetBackgroundColor()));
  box.SetEditBackgroundColor(
    Containers::GetColorAttribute(attributes, "background_color", box.GetEditBackgroundColor()));
  box.SetEditBackgroundColor(
    Containers::GetColorAttribute(attributes, "background_edit_color", box.GetEditBackgroundColor()));
  box.SetBordered(!Containers::IsAttributeEqual(attributes, "show_edges", "false"));
  box.SetFont(GetCurrentFont());
  box.SetChangeOnType(Containers::IsAttributeEqual(attributes, "change_on_type", "true"));
  const bool applied = ApplyWidgetAttributes(box, attributes);
  const Core::C2DSize size(ReadSize(attributes, "width").value_or(kEditBoxWidth),
                           ReadSize(attributes, "height").value_or(kEditBoxHeight));
  const bool added = AddNativeWidget(&box, attributes, size, false, false, true);
  return applied && added;
}

bool CSkinUIElementsHandler::OpenParamText(const IConstNamedAttributes& attributes)
{
  PushTextStyle(attributes);
  auto* widget = new DataModel::GUIWidgets::CGUIParamTextWidget(m_skinUI.GetModel().GetNotFoundParam());
  ConnectConstParam(widget->GetConnector(), attributes);
  Graphics::CTextDrawer& drawer = *widget->GetGraphics();
  // Each runs whatever the other gave.
  const bool styled = ApplyTextAttributes(drawer, attributes);
  const bool formatted = m_modelFactory.ParseValueFormatAttributes(widget->GetConverter(), attributes) && styled;
  const STextSize text = SizeTextDrawer(drawer, attributes);
  // A parameter's text changes width with its value: only a given width
  // holds the cell.
  const bool added = AddWidget(widget, attributes, false, text.size, false, false, text.fixedWidth);
  return formatted && added;
}

bool CSkinUIElementsHandler::OpenParamTextControl(const IConstNamedAttributes& attributes)
{
  PushTextStyle(attributes);
  auto* widget = new DataModel::GUIWidgets::CGUIParamTextControl(m_skinUI.GetModel().GetNotFoundParam(), true);
  ConnectParam(widget->GetControl(), attributes, nullptr);
  ConnectConstParam(widget->GetViewer(), attributes);
  DataModel::GUIWidgets::CTextControlGraphics& graphics = *widget->GetGraphics();
  Graphics::CTextDrawer& drawer = graphics.GetTextDrawer();
  // Each runs whatever the other gave.
  const bool styled = ApplyTextAttributes(drawer, attributes);
  const bool formatted = m_modelFactory.ParseValueFormatAttributes(widget->GetConverter(), attributes) && styled;
  const STextSize text = SizeTextDrawer(drawer, attributes);

  // Each state's colour falls back on the one before it in the chain.
  const Core::CRGBColor normal = GetCurrentTextColor();
  const Core::CRGBColor hover = Containers::GetColorAttribute(attributes, "text_color_hover", normal);
  const Core::CRGBColor focus = Containers::GetColorAttribute(attributes, "text_color_focus", hover);
  graphics.SetStateTextColor(State::kNormal, normal);
  graphics.SetStateTextColor(State::kDisabled,
                             Containers::GetColorAttribute(attributes, "text_color_disabled", normal));
  graphics.SetStateTextColor(State::kHover, hover);
  graphics.SetStateTextColor(State::kFocus, focus);
  graphics.SetStateTextColor(State::kPushed, Containers::GetColorAttribute(attributes, "text_color_pushed", focus));

  const int pixelRange = Containers::GetIntAttribute(attributes, "pixel_range", -1);
  if (pixelRange != -1)
    widget->SetPixelRange(pixelRange);
  widget->SetHorizontalDrag(Containers::IsAttributeEqual(attributes, "orientation", "horizontal"));
  const bool configured = ApplyParamControlAttributes(widget->GetControl(), attributes, nullptr);
  const bool added = AddWidget(widget, attributes, true, text.size, false, false, text.fixedWidth);
  return formatted && configured && added;
}

} // namespace Tessel::SkinEngine
