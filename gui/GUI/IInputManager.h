#pragma once

namespace Tessel::GUI {

class ILightWidget;

// The keyboard focus and mouse capture of one tree of light widgets.
class IInputManager
{
public:
  // Answers the previous focus; the old focus loses it and the new one
  // gains it.
  virtual ILightWidget* SetFocus(ILightWidget* widget) = 0;
  virtual ILightWidget* GetFocus() = 0;
  // Answers the previous capture.
  virtual ILightWidget* SetCapture(ILightWidget* widget) = 0;
  virtual ILightWidget* GetCapture() = 0;
  virtual bool IsCaptured(ILightWidget* widget) = 0;
  virtual ~IInputManager() = default;
};

} // namespace Tessel::GUI
