#pragma once

#include "Tessel/SkinEngine/UI/CSkinUIBuildContext.h"

namespace Tessel::Containers {
class IConstNamedAttributes;
} // namespace Tessel::Containers

namespace Tessel::SkinEngine {

// The button, switch and menu button elements, with images or invisible:
// IMAGE_PARAM_BUTTON, IMAGE_PARAM_TOGGLE_SWITCH, IMAGE_PARAM_MENU_BUTTON,
// IMAGE_ACTION_BUTTON and their INVISIBLE_ counterparts.
//
// Threads: the GUI thread, which builds skins.
class CSkinUIButtonElements
{
public:
  explicit CSkinUIButtonElements(CSkinUIBuildContext& context)
    : m_context(context)
  {}
  CSkinUIButtonElements(const CSkinUIButtonElements&) = delete;
  CSkinUIButtonElements& operator=(const CSkinUIButtonElements&) = delete;

  // Buttons, switches and menu buttons,
  // each on the model's not-found parameter or action until its binding
  // resolves, inserted with AddWidget and closed by CloseWidget. The image
  // forms take the size of their pictures ("image" and its "_disabled",
  // "_hover", "_focus" and "_pushed" forms); the invisible forms take
  // "width" and "height", a negative value counting as 0 and an absent one
  // leaving the axis to the layout. True when the set-up and the insertion
  // succeeded.
  //
  // Step "param_id" one position per click, wrapping unless "loop" is
  // "false"; the image form draws "images_count" frames per state strip (2
  // when that is no positive number), side by side when "image_orientation"
  // is "horizontal".
  bool OpenImageParamButton(const Containers::IConstNamedAttributes& attributes);
  bool OpenInvisibleParamButton(const Containers::IConstNamedAttributes& attributes);
  // Hold "param_id" at the top of its range while pressed.
  bool OpenImageParamToggleSwitch(const Containers::IConstNamedAttributes& attributes);
  bool OpenInvisibleParamToggleSwitch(const Containers::IConstNamedAttributes& attributes);
  // Pop up the positions of "param_id", titled in the element's value
  // format ("value_format", "content", "value_suffix", "significant_digits").
  bool OpenImageParamMenuButton(const Containers::IConstNamedAttributes& attributes);
  bool OpenInvisibleParamMenuButton(const Containers::IConstNamedAttributes& attributes);
  // Run "action", else "action_id", else the model's not-found action.
  bool OpenImageActionButton(const Containers::IConstNamedAttributes& attributes);
  bool OpenInvisibleActionButton(const Containers::IConstNamedAttributes& attributes);

private:
  CSkinUIBuildContext& m_context;
};

} // namespace Tessel::SkinEngine
