/*
 * Creates the view through the inherited CreateViewInParent and returns its answer.
 */
#include "gui/GUI/CCustomWidget.h"

namespace Tessel::GUI {

bool CCustomWidget::CreateInWidget(IWidget& parent)
{
  return CreateViewInParent(parent);
}

} // namespace Tessel::GUI
