#pragma once

#include <vector>

#include "foundation/Core/CEventProvider.h"
#include "gui/GUI/IButton.h"
#include "tests/gui/GUI/CRecordingWidget.h"

namespace Tessel::Testing {

// A push-button double: records every SetDefault and has a focus-changed
// event of its own that the test fires.
class CRecordingButton : public CRecordingWidget, public virtual GUI::IButton
{
public:
  CRecordingButton() : CRecordingWidget(80, 24) {}

  void SetDefault(bool isDefault) override { defaults.push_back(isDefault); }
  void PerformClick() override {}
  Core::IEventProvider& GetFocusChangedEvent() override { return focusChanged; }

  std::vector<bool> defaults;
  Core::CEventProvider focusChanged;
};

} // namespace Tessel::Testing
