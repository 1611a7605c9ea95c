/*
 * Passes view creation on to CreateViewInParent and returns its answer, ignoring the flag.
 */
#include "gui/native/GUI/CCustomWidget.h"

namespace Tessel::GUI {

bool CCustomWidget::CreateInWidget(IWidget& parent)
{
  return CreateCustomView(parent, m_flag);
}

bool CCustomWidget::CreateCustomView(IWidget& parent, bool)
{
  return CreateViewInParent(parent);
}

} // namespace Tessel::GUI
