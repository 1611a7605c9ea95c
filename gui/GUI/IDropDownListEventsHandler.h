#pragma once

namespace Tessel::GUI {

// Told of the user's choice in a drop-down list, in three steps that frame
// the change as one gesture.
class IDropDownListEventsHandler
{
public:
  virtual void OnBeginChange() = 0;
  // The index of the item now chosen.
  virtual void OnChange(int index) = 0;
  virtual void OnEndChange(int index) = 0;
  virtual ~IDropDownListEventsHandler() = default;
};

} // namespace Tessel::GUI
