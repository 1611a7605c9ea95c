/*
 * Builds clickable skin elements that step, hold or choose a parameter or run an action, drawn
 * from pictures or invisible. Each open function pushes its text style, creates the widget, binds
 * and configures it from the attributes and hands it to the layout. The order matters: parameter
 * buttons are bound before their set-up, switches and menus after it, and pictures are loaded
 * before insertion, which asks the drawer for its size. Results are joined only at the end, so a
 * failed step does not keep the widget from being inserted.
 */
#include "Tessel/SkinEngine/UI/CSkinUIButtonElements.h"

#include <algorithm>

#include "Tessel/SkinEngine/CSkinModel.h"
#include "Tessel/SkinEngine/CSkinModelFactory.h"
#include "Tessel/SkinEngine/UI/CSkinUIImageLoader.h"
#include "Tessel/SkinEngine/UI/CSkinUILayoutElements.h"
#include "Tessel/SkinEngine/UI/CSkinUIModelBindings.h"
#include "Tessel/SkinEngine/UI/CSkinUITextStyles.h"
#include "Tessel/SkinEngine/UI/CSkinUIWidgetAttributes.h"
#include "Tessel/SkinEngine/UI/ISkinUI.h"
#include "Tessel/SkinEngine/UI/StateImageNames.h"
#include "foundation/Containers/IConstNamedAttributes.h"
#include "foundation/Containers/NamedAttributeReads.h"
#include "foundation/Core/C2DSize.h"
#include "widgets/CGUIImageActionButton.h"
#include "widgets/CGUIImageParamButton.h"
#include "widgets/CGUIImageParamDropDownList.h"
#include "widgets/CGUIImageParamToggleSwitch.h"
#include "widgets/CGUIInvisibleActionButton.h"
#include "widgets/CGUIInvisibleParamButton.h"
#include "widgets/CGUIInvisibleParamDropDownList.h"
#include "widgets/CGUIInvisibleParamToggleSwitch.h"
#include "widgets/CParamKnobGraphics.h"

namespace Tessel::SkinEngine {

namespace {

using Containers::IConstNamedAttributes;
using namespace DataModel::GUIWidgets;

constexpr int kDefaultImagesCount = 2;

// The frames of each strip; a strip needs at least one frame and a button
// two positions to step, so a count below 1 is the default too.
int ReadImagesCount(const IConstNamedAttributes& attributes)
{
  // Both "0" and "-3" give 2, while "1" is kept.
  const int count = Containers::GetIntAttribute(attributes, "images_count", kDefaultImagesCount);
  return count < 1 ? kDefaultImagesCount : count;
}

// "loop", "set-up": the steps both parameter buttons end with.
template <typename Button>
bool SetUpParamButton(CSkinUIBuildContext& context, Button& button, const IConstNamedAttributes& attributes)
{
  // Only "false" turns the loop off; another value, such as "0", leaves it on.
  button.SetLoop(!Containers::IsAttributeEqual(attributes, "loop", "false"));
  return context.GetWidgetAttributes().ApplyParamControlAttributes(button.GetControl(), attributes, nullptr);
}

// A switch is set up before it is bound.
template <typename Switch>
bool SetUpParamSwitch(CSkinUIBuildContext& context, Switch& widget, const IConstNamedAttributes& attributes)
{
  // The result is held back rather than returned at once, so that a switch whose set-up failed is
  // still bound to its parameter.
  const bool setUp =
    context.GetWidgetAttributes().ApplyParamControlAttributes(widget.GetControl(), attributes, nullptr);
  context.GetModelBindings().ConnectParam(widget.GetConnector(), attributes, nullptr);
  return setUp;
}

// Set-up, the entries' value format, binding.
template <typename Menu>
bool SetUpParamMenu(CSkinUIBuildContext& context, Menu& menu, const IConstNamedAttributes& attributes)
{
  // Each step's result gets its own variable: joined directly with &&, a failed set-up would skip
  // the value format. The format goes into the converter before the binding, and the binding
  // itself has no part in the result.
  const bool setUp = context.GetWidgetAttributes().ApplyParamControlAttributes(menu.GetControl(), attributes, nullptr);
  const bool formatted = context.GetModelFactory().ParseValueFormatAttributes(menu.GetConverter(), attributes);
  context.GetModelBindings().ConnectParam(menu.GetConnector(), attributes, nullptr);
  return setUp && formatted;
}

// An image form takes the size its drawer got from the pictures, whatever
// "width" and "height" say.
template <typename Widget>
bool AddImageWidget(CSkinUIBuildContext& context, Widget* widget, const IConstNamedAttributes& attributes)
{
  // The size is read at this moment, so the caller must have loaded the pictures already. The two
  // false flags stand where the invisible forms say that an axis is left to the layout: here
  // neither is.
  return context.GetLayout().AddWidget(widget, attributes, true, widget->GetGraphics()->GetSize(), false, false, true);
}

// An invisible form takes "width" and "height", a negative value as 0; an
// absent one (-1) leaves that axis to the layout.
bool AddInvisibleWidget(CSkinUIBuildContext& context, GUI::ILightWidget* widget,
                        const IConstNamedAttributes& attributes)
{
  const int width = Containers::GetIntAttribute(attributes, "width", -1);
  const int height = Containers::GetIntAttribute(attributes, "height", -1);
  // The flags test the raw numbers, the size the clamped ones. With "width" absent and "height" at
  // -5 the size is 0 by 0, but only the width is left to the layout; the height is fixed at 0.
  return context.GetLayout().AddWidget(widget, attributes, true, Core::C2DSize(std::max(width, 0), std::max(height, 0)),
                                       width == -1, height == -1, true);
}

} // namespace

bool CSkinUIButtonElements::OpenImageParamButton(const IConstNamedAttributes& attributes)
{
  // Comes before the steps that can fail, because CloseWidget pops a text style whether or not
  // this open succeeded.
  m_context.GetTextStyles().PushTextStyle(attributes);
  auto* button = new CGUIImageParamButton(m_context.GetSkinUI().GetModel().GetNotFoundParam());
  // Bound before the set-up, the reverse of the order that SetUpParamSwitch and SetUpParamMenu
  // keep.
  m_context.GetModelBindings().ConnectParam(button->GetConnector(), attributes, nullptr);
  CParamKnobGraphics& graphics = *button->GetGraphics();
  // The images count is also the control's positions count, which the
  // set-up's "positions_count" may then change.
  graphics.SetImagesCount(ReadImagesCount(attributes));
  // Any other value, or none, leaves the drawer's own orientation in place.
  if (Containers::IsAttributeEqual(attributes, "image_orientation", "horizontal"))
    graphics.SetImageOrientation(0);
  const bool setUp = SetUpParamButton(m_context, *button, attributes);
  // Each state has its own attribute, named "image" plus the state's suffix: "_hover" gives
  // "image_hover". How the loading went does not enter the result, which covers the set-up and the
  // insertion.
  for (const SStateImageName& name : kStateImageNames)
    m_context.GetImageLoader().LoadKnobStateImage(graphics, attributes, {"image", name.suffix}, name.state);
  // Has to stand between the loading and the insertion: it needs the pictures, and AddImageWidget
  // reads the size that it sets.
  graphics.FitSizeToImages();
  const bool added = AddImageWidget(m_context, button, attributes);
  return setUp && added;
}

bool CSkinUIButtonElements::OpenImageParamToggleSwitch(const IConstNamedAttributes& attributes)
{
  m_context.GetTextStyles().PushTextStyle(attributes);
  auto* widget = new CGUIImageParamToggleSwitch(m_context.GetSkinUI().GetModel().GetNotFoundParam());
  const bool setUp = SetUpParamSwitch(m_context, *widget, attributes);
  // Has to precede AddImageWidget, which takes the widget's size from these pictures. The outcome
  // of the loading is not part of the result.
  m_context.GetImageLoader().LoadPushableStateImages(*widget->GetGraphics(), attributes);
  const bool added = AddImageWidget(m_context, widget, attributes);
  return setUp && added;
}

bool CSkinUIButtonElements::OpenImageParamMenuButton(const IConstNamedAttributes& attributes)
{
  m_context.GetTextStyles().PushTextStyle(attributes);
  auto* menu = new CGUIImageParamDropDownList(m_context.GetSkinUI().GetModel().GetNotFoundParam());
  // Also binds the menu, after its value format is in the converter, so nothing is left to connect
  // here.
  const bool setUp = SetUpParamMenu(m_context, *menu, attributes);
  m_context.GetImageLoader().LoadPushableStateImages(*menu->GetGraphics(), attributes);
  const bool added = AddImageWidget(m_context, menu, attributes);
  return setUp && added;
}

bool CSkinUIButtonElements::OpenImageActionButton(const IConstNamedAttributes& attributes)
{
  m_context.GetTextStyles().PushTextStyle(attributes);
  auto* button = new CGUIImageActionButton(m_context.GetSkinUI().GetModel().GetNotFoundAction());
  m_context.GetModelBindings().ConnectAction(button->GetActionConnector(), attributes);
  // An action button has no parameter set-up to report, so the loading of its pictures counts
  // instead. When it fails the button is still inserted, and the function answers false.
  const bool loaded = m_context.GetImageLoader().LoadPushableStateImages(*button->GetGraphics(), attributes);
  const bool added = AddImageWidget(m_context, button, attributes);
  return loaded && added;
}

bool CSkinUIButtonElements::OpenInvisibleParamButton(const IConstNamedAttributes& attributes)
{
  m_context.GetTextStyles().PushTextStyle(attributes);
  auto* button = new CGUIInvisibleParamButton(m_context.GetSkinUI().GetModel().GetNotFoundParam());
  m_context.GetModelBindings().ConnectParam(button->GetConnector(), attributes, nullptr);
  // No images count is read in this form, so of the two sources the image form has for its
  // positions count, only the set-up's "positions_count" remains.
  const bool setUp = SetUpParamButton(m_context, *button, attributes);
  const bool added = AddInvisibleWidget(m_context, button, attributes);
  return setUp && added;
}

bool CSkinUIButtonElements::OpenInvisibleParamToggleSwitch(const IConstNamedAttributes& attributes)
{
  m_context.GetTextStyles().PushTextStyle(attributes);
  auto* widget = new CGUIInvisibleParamToggleSwitch(m_context.GetSkinUI().GetModel().GetNotFoundParam());
  const bool setUp = SetUpParamSwitch(m_context, *widget, attributes);
  const bool added = AddInvisibleWidget(m_context, widget, attributes);
  return setUp && added;
}

bool CSkinUIButtonElements::OpenInvisibleParamMenuButton(const IConstNamedAttributes& attributes)
{
  m_context.GetTextStyles().PushTextStyle(attributes);
  auto* menu = new CGUIInvisibleParamDropDownList(m_context.GetSkinUI().GetModel().GetNotFoundParam());
  const bool setUp = SetUpParamMenu(m_context, *menu, attributes);
  const bool added = AddInvisibleWidget(m_context, menu, attributes);
  return setUp && added;
}

bool CSkinUIButtonElements::OpenInvisibleActionButton(const IConstNamedAttributes& attributes)
{
  m_context.GetTextStyles().PushTextStyle(attributes);
  auto* button = new CGUIInvisibleActionButton(m_context.GetSkinUI().GetModel().GetNotFoundAction());
  m_context.GetModelBindings().ConnectAction(button->GetActionConnector(), attributes);
  // The insertion alone decides the result. A binding that finds no action is not reported here;
  // the button then keeps the not-found action it was created with.
  return AddInvisibleWidget(m_context, button, attributes);
}

} // namespace Tessel::SkinEngine
