/*
 * Keeps a drop-down list on the item nearest to a parameter's position, which Invalidate works out
 * anew at each position change.
 */
#include "widgets/CGUISysParamDropDownList.h"

#include <cmath>

namespace Tessel::DataModel::GUIWidgets {

CGUISysParamDropDownList::CGUISysParamDropDownList(Param& param)
  : m_control(param),
    m_refreshCommand(std::make_unique<Core::TCommand<CGUISysParamDropDownList>>(
      this, &CGUISysParamDropDownList::Invalidate))
{
  m_control.GetPositionChangedEvent().AddListener(*m_refreshCommand);
}

CGUISysParamDropDownList::~CGUISysParamDropDownList()
{
  // The event holds the command's address, so it is removed before the command is deleted.
  m_control.GetPositionChangedEvent().RemoveListener(m_refreshCommand.get());
  m_refreshCommand.reset();
}

void CGUISysParamDropDownList::Invalidate()
{
  const int count = GetItemCount();
  if (count > 0)
  {
    // With 5 items, position 0.4 gives floor(2.1), item 2.
    const double nearest = std::floor((count - 1) * double(m_control.GetPosition()) + 0.5);
    SelectItem(static_cast<int>(nearest));
  }
  CDropDownListWidgetBase::Invalidate();
}

} // namespace Tessel::DataModel::GUIWidgets
