/*
 * Turns a widget, tool tip or window that still has to be created into an open command and appends
 * it to the build's open list. The kind of parent given picks the command type, and the list owns
 * the command from then on.
 */
#include "Tessel/SkinEngine/UI/QueueOpenCommands.h"

#include "binding/GUI/TOpenWidgetCommand.h"
#include "binding/GUI/TOpenWindowCommand.h"

namespace Tessel::SkinEngine {

bool QueueWidgetOpen(ISkinWidgetOpenList& list, GUI::ICreatableWidget& widget, GUI::IWidget* widgetParent,
                     GUI::ILightWidget* lightParent, GUI::IWidget* reference)
{
  GUI::IChildCreate* key = &widget;
  // A widget parent wins if both are given. With neither, no command is allocated, so nothing can
  // leak.
  if (widgetParent != nullptr)
    list.QueueOpen(key, new TOpenWidgetCommand<GUI::IWidget>(widget, *widgetParent, reference));
  else if (lightParent != nullptr)
    list.QueueOpen(key, new TOpenWidgetCommand<GUI::ILightWidget>(widget, *lightParent, reference));
  else
    return false;
  return true;
}

bool QueueWindowOpen(ISkinWidgetOpenList& list, GUI::IChildCreate& object, GUI::IWidget* widgetParent,
                     GUI::ILightWidget* lightParent)
{
  if (widgetParent != nullptr)
    list.QueueOpen(&object, new TOpenWindowCommand<GUI::IWidget>(object, *widgetParent));
  else if (lightParent != nullptr)
    list.QueueOpen(&object, new TOpenWindowCommand<GUI::ILightWidget>(object, *lightParent));
  else
    return false;
  return true;
}

} // namespace Tessel::SkinEngine
