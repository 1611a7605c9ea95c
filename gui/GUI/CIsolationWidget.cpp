/*
 * Creates the view inside a framework widget or a bare native view, through inherited calls.
 */
#include "gui/GUI/CIsolationWidget.h"

namespace Tessel::GUI {

bool CIsolationWidget::CreateInWidget(IWidget& parent)
{
  return CreateViewInParent(parent);
}

bool CIsolationWidget::CreateInNativeView(NativeViewHandle parent)
{
  return CreateViewInNativeParent(parent);
}

} // namespace Tessel::GUI
