#pragma once

#include "Tessel/SkinEngine/UI/ISkinWidgetOpenList.h"
#include "gui/GUI/ICreatableWidget.h"
#include "gui/GUI/ILightWidget.h"

namespace Tessel::SkinEngine {

// Queue the creation of a widget (placed above reference when not null), or
// of a tool tip or window, inside the innermost open container of a skin
// build, a widget or a light widget: the builder passes one of the two. Without a container
// nothing is queued and the object is never created natively: false.
//
// Threads: the thread that builds the skin.
bool QueueWidgetOpen(ISkinWidgetOpenList& list, GUI::ICreatableWidget& widget, GUI::IWidget* widgetParent,
                     GUI::ILightWidget* lightParent, GUI::IWidget* reference);
bool QueueWindowOpen(ISkinWidgetOpenList& list, GUI::IChildCreate& object, GUI::IWidget* widgetParent,
                     GUI::ILightWidget* lightParent);

} // namespace Tessel::SkinEngine
