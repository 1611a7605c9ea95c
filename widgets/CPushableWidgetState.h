#pragma once

#include "foundation/Core/CEventProvider.h"
#include "foundation/Core/IUpdate.h"
#include "foundation/Core/TCommand.h"
#include "foundation/Core/TValue.h"
#include "graphics/PushableWidget.h"

namespace Tessel::GUI {
class CLightWidget;
}

namespace Tessel::DataModel::GUIWidgets {

// The state image a pressable widget shows: its light widget's state
// (disabled, normal, focus, hover) with the pressed state, which only the
// widget's user control knows, put in after disabled: disabled, pushed,
// hover, focus, normal, the first that holds. The value changes, and
// notifies, only on a real change.
//
// A member of its widget, built after the light widget base and before the
// drawer that observes it; the widget must outlive it.
//
// Threads: the GUI thread.
class CPushableWidgetState : public virtual Core::IUpdate,
                             public Core::TValue<PushableWidget::EStateValue, Core::CEventProvider>
{
public:
  // Follows the widget's state value from here on.
  explicit CPushableWidgetState(GUI::CLightWidget& widget);
  ~CPushableWidgetState() override;
  CPushableWidgetState(const CPushableWidgetState&) = delete;
  CPushableWidgetState& operator=(const CPushableWidgetState&) = delete;

  // Recomputes the value from the widget and the pushed flag.
  void Update() override;

  bool IsPushed() const { return m_pushed; }
  // The user control's press and release; an unchanged flag does nothing.
  void SetPushed(bool pushed);

private:
  Core::TCommand<Core::IUpdate> m_updateCommand{this, &Core::IUpdate::Update};
  GUI::CLightWidget& m_widget;
  bool m_pushed = false;
};

} // namespace Tessel::DataModel::GUIWidgets
