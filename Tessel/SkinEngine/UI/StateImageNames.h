#pragma once

#include "graphics/PushableWidget.h"

// The state pictures of the pressable elements, shared by the handler's
// member files.
namespace Tessel::SkinEngine {

// A suffix of "image" and the pushable state whose picture it names.
struct SStateImageName
{
  const char* suffix;
  int state;
};

// In the order they are loaded: normal, disabled, hover, focus, pushed.
inline constexpr SStateImageName kStateImageNames[] = {
  {"", DataModel::GUIWidgets::PushableWidget::kNormal},
  {"_disabled", DataModel::GUIWidgets::PushableWidget::kDisabled},
  {"_hover", DataModel::GUIWidgets::PushableWidget::kHover},
  {"_focus", DataModel::GUIWidgets::PushableWidget::kFocus},
  {"_pushed", DataModel::GUIWidgets::PushableWidget::kPushed},
};

} // namespace Tessel::SkinEngine
