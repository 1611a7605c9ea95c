#pragma once

namespace Tessel::GUI {

// Told of each click on a check box, before the box's clicked event fires.
class IButtonEventsHandler
{
public:
  virtual void OnClicked() = 0;
  virtual ~IButtonEventsHandler() = default;
};

} // namespace Tessel::GUI
