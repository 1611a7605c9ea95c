/*
 * Joins a widget with its creation inside a parent, sharing one IWidget base.
 */
#pragma once

#include "gui/GUI/IChildCreate.h"
#include "gui/GUI/IWidget.h"

namespace Tessel::GUI {

class ICreatableWidget : public virtual IWidget, public virtual IChildCreate
{
};

} // namespace Tessel::GUI
