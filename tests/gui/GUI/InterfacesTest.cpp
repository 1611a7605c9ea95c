#include <gtest/gtest.h>

#include <type_traits>

#include "gui/GUI/IButton.h"
#include "gui/GUI/ICreatableWidget.h"
#include "gui/GUI/ICreatableWindow.h"
#include "gui/GUI/ICursor.h"
#include "gui/GUI/IInputManager.h"
#include "gui/GUI/IKeyboardTarget.h"
#include "gui/GUI/ILightWidget.h"
#include "gui/GUI/IMouseTarget.h"
#include "gui/GUI/IWindowProc.h"

using namespace Tessel;
using namespace Tessel::GUI;

// The interface tree builds from plain C++ headers, with one shared object
// below every path: a light widget, a widget and a window are each one
// IObject, one enabled state and one size.
TEST(GUIInterfaces, EveryPathLeadsToOneSharedBase)
{
  static_assert(std::is_convertible_v<ILightWidget*, IObject*>);
  static_assert(std::is_convertible_v<IButton*, Core::IConstEnable*>);
  static_assert(std::is_convertible_v<ICreatableWidget*, Graphics::IConst2DSize*>);
  static_assert(std::is_convertible_v<ICreatableWindow*, IChildCreate*>);
  static_assert(std::is_convertible_v<ICreatableWindow*, ISystemObject*>);
  static_assert(std::is_abstract_v<IWidget> && std::is_abstract_v<IWindow> && std::is_abstract_v<ILightWidget>);
  static_assert(std::is_polymorphic_v<IInputManager> && std::is_polymorphic_v<ICursor>);
  SUCCEED();
}
