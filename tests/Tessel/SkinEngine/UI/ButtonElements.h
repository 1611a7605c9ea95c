/*
 * Connects eight element names to members of one handler through a table: each name has its own
 * member for the element's start, while CloseWidget serves the end of all of them.
 */
#pragma once

#include "Tessel/SkinEngine/UI/BindElementHandlers.h"
#include "Tessel/SkinEngine/UI/CSkinUIElementsHandler.h"

namespace Tessel::SkinEngine::Testing {

// The button, switch and menu button elements, image and invisible forms,
// handled by the handler's members when the parser meets them.
inline void RegisterButtonElements(CSkinParser& parser, CSkinUIElementsHandler& handler)
{
  using Open = bool (CSkinUIElementsHandler::*)(const Containers::IConstNamedAttributes&);
  // The elements differ only in name and start member, so a new one needs just a row here; its
  // member must have the signature of Open.
  static const struct
  {
    const char* name;
    Open open;
  } kElements[] = {
    {"IMAGE_PARAM_BUTTON", &CSkinUIElementsHandler::OpenImageParamButton},
    {"INVISIBLE_PARAM_BUTTON", &CSkinUIElementsHandler::OpenInvisibleParamButton},
    {"IMAGE_PARAM_TOGGLE_SWITCH", &CSkinUIElementsHandler::OpenImageParamToggleSwitch},
    {"INVISIBLE_PARAM_TOGGLE_SWITCH", &CSkinUIElementsHandler::OpenInvisibleParamToggleSwitch},
    {"IMAGE_PARAM_MENU_BUTTON", &CSkinUIElementsHandler::OpenImageParamMenuButton},
    {"INVISIBLE_PARAM_MENU_BUTTON", &CSkinUIElementsHandler::OpenInvisibleParamMenuButton},
    {"IMAGE_ACTION_BUTTON", &CSkinUIElementsHandler::OpenImageActionButton},
    {"INVISIBLE_ACTION_BUTTON", &CSkinUIElementsHandler::OpenInvisibleActionButton},
  };
  for (const auto& element : kElements)
  {
    // The binding takes the handler's address, so the handler must still exist whenever the parser
    // runs.
    BindElementOpenHandler(parser, element.name, &handler, element.open);
    BindElementCloseHandler(parser, element.name, &handler, &CSkinUIElementsHandler::CloseWidget);
  }
}

} // namespace Tessel::SkinEngine::Testing
