/*
 * Joins a window with its creation inside a parent, sharing one IWindow base.
 */
#pragma once

#include "gui/GUI/IChildCreate.h"
#include "gui/GUI/IWindow.h"

namespace Tessel::GUI {

class ICreatableWindow : public virtual IWindow, public virtual IChildCreate
{
};

} // namespace Tessel::GUI
