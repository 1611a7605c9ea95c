/*
 * Each Execute builds a fresh menu, formatting the entries' titles through one scratch parameter
 * and its text viewer. Positions run evenly from 0 to 1, and the chosen index is turned back by
 * the same rule. Capture is held across the modal popup.
 */
#include "widgets/CDropDownListButtonAction.h"

#include <cstdio>

#include "datamodel/Objects/CAction.h"
#include "gui/GUI/ILightWidget.h"
#include "gui/cocoa/CPopupMenu.h"
#include "gui/cocoa/CWindow.h"

namespace Tessel::DataModel::GUIWidgets {

CDropDownListButtonAction::CDropDownListButtonAction(GUI::ILightWidget* owner, Param& param)
  : m_owner(owner), m_control(param)
{
}

void CDropDownListButtonAction::Execute()
{
  GUI::IWidget* host = m_owner != nullptr ? m_owner->GetHost() : nullptr;
  if (host == nullptr)
    return;
  const int count = m_control.GetEffectivePositionsCount();
  if (count <= 0)
    return;
  if (count > kMaxEntries)
  {
    std::fprintf(stderr, "menu button: %d positions are more than the %d entries a menu lists; no menu is shown\n",
                 count, kMaxEntries);
    return;
  }

  GUI::CPopupMenu menu;
  menu.TakeListKeys();
  // Copied on each use, because the control may since have been connected to another parameter.
  m_itemParam.GetParamInfo().CopyFrom(m_control.GetEditedParam().GetInfo());
  for (int index = 0; index < count; ++index)
  {
    // Index 0 is split off because a single position would give 0 / 0; of 5 positions, index 3
    // gives 0.75.
    const float position = index == 0 ? 0.0f : static_cast<float>(index) / static_cast<float>(count - 1);
    m_itemParam.SetValue(m_control.PositionToValue(position));
    auto* entry = new Objects::CAction;
    entry->GetActionInfo().SetName(m_itemText.GetValue());
    menu.AddAction(entry, true);
  }
  // Rounds to the nearest entry: 0.75 of 5 positions gives 3.5, cut to 3.
  const int current = static_cast<int>(static_cast<double>(m_control.GetPosition()) * (count - 1) + 0.5);
  menu.SetItemChecked(current, true);

  m_control.BeginCapture();
  Core::C2DPoint anchor = m_owner->GetPositionInHost();
  anchor.x += m_owner->GetSize().width;
  GUI::WidgetPointToScreen(*host, anchor);
  const int chosen = menu.Popup(host, anchor);
  // An index outside the entries leaves the parameter unchanged.
  if (chosen >= 0 && chosen < count)
    m_control.SetPosition(count == 1 ? 0.0f : static_cast<float>(chosen) / static_cast<float>(count - 1));
  m_control.EndCapture();
}

} // namespace Tessel::DataModel::GUIWidgets
