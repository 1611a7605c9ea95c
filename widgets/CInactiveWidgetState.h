#pragma once

#include "foundation/Core/CEventProvider.h"
#include "foundation/Core/IUpdate.h"
#include "foundation/Core/TCommand.h"
#include "foundation/Core/TValue.h"
#include "graphics/InactiveWidget.h"

namespace Tessel::GUI {
class CLightWidget;
}

namespace Tessel::DataModel::GUIWidgets {

// The state image a read-only widget shows: disabled or normal, after its
// light widget's enabled flag. The value changes, and notifies, only on a
// real change.
//
// A member of its widget, built after the light widget base and before the
// drawer that observes it; the widget must outlive it.
//
// Threads: the GUI thread.
class CInactiveWidgetState : public Core::TValue<InactiveWidget::EStateValue, Core::CEventProvider>,
                             public virtual Core::IUpdate
{
public:
  // Follows the widget's state value from here on.
  explicit CInactiveWidgetState(GUI::CLightWidget& widget);
  ~CInactiveWidgetState() override;
  CInactiveWidgetState(const CInactiveWidgetState&) = delete;
  CInactiveWidgetState& operator=(const CInactiveWidgetState&) = delete;

  // Recomputes the value from the widget's enabled flag.
  void Update() override;

private:
  Core::TCommand<Core::IUpdate> m_updateCommand{this, &Core::IUpdate::Update};
  GUI::CLightWidget& m_widget;
};

} // namespace Tessel::DataModel::GUIWidgets
