#pragma once

#include "datamodel/Controls/CParamControl.h"
#include "datamodel/Controls/CParamTextViewer.h"
#include "datamodel/Objects/CActionInfo.h"
#include "datamodel/Objects/CCaptureParam.h"
#include "datamodel/Objects/IConstAction.h"
#include "foundation/Core/CEnable.h"

namespace Tessel::GUI {
class ILightWidget;
}

namespace Tessel::DataModel::GUIWidgets {

// The action of a menu button: it pops a parameter's positions up as a menu
// at its owner's top-right corner, one entry per position titled with the
// parameter's own text for it, the current one ticked, and moves the
// parameter to the chosen entry, picked with the pointer or a list's keys
// (arrows, Home, End, Return). The menu is modal and the parameter is
// captured from just before it shows until just after it closes, chosen or
// dismissed: one gesture per use. A parameter without positions shows
// nothing, and so does one of more than kMaxEntries (logged).
//
// Threads: the GUI thread.
class CDropDownListButtonAction : public Core::CEnable, public virtual Objects::IConstAction
{
public:
  using Param = Controls::CParamControl::EditedParam;

  // A native menu of that many items is unusable and slow to build (an
  // integer parameter over a wide range).
  static constexpr int kMaxEntries = 4096;

  // Edits param until the control is connected to another one; param must
  // outlive that. The owner, which may be set later, shows the menu.
  CDropDownListButtonAction(GUI::ILightWidget* owner, Param& param);
  CDropDownListButtonAction(const CDropDownListButtonAction&) = delete;
  CDropDownListButtonAction& operator=(const CDropDownListButtonAction&) = delete;

  Objects::IConstActionInfo& GetInfo() override { return m_info; }
  // Shows the menu; nothing happens while the owner is in no host.
  void Execute() override;

  void SetOwner(GUI::ILightWidget* owner) { m_owner = owner; }
  // The edited parameter's control, for the skin's connection and settings.
  Controls::CParamControl& GetControl() { return m_control; }
  // The entries' number format and template.
  Objects::CParamDataToText& GetConverter() { return m_itemText.GetConverter(); }

private:
  Objects::CActionInfo m_info;
  // Takes each entry's value, so that the entry's title is formatted as
  // the parameter's own text.
  Objects::CCaptureParam m_itemParam;
  GUI::ILightWidget* m_owner;
  Controls::CParamControl m_control;
  Controls::CParamTextViewer m_itemText{m_itemParam};
};

} // namespace Tessel::DataModel::GUIWidgets
