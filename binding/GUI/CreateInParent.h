#pragma once

#include "gui/GUI/IChildCreate.h"
#include "gui/GUI/ILightWidget.h"
#include "gui/GUI/IWidget.h"

// The creation operation of IChildCreate that fits the kind of the parent.
inline bool CreateInParent(Tessel::GUI::IChildCreate& child, Tessel::GUI::IWidget& parent)
{
  return child.CreateInWidget(parent);
}

inline bool CreateInParent(Tessel::GUI::IChildCreate& child, Tessel::GUI::ILightWidget& parent)
{
  return child.CreateInLightWidget(parent);
}
