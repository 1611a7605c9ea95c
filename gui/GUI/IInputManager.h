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
  // The subtree is leaving the tree (removed, destroyed or given another
  // host), told while it is still attached and after the focus and capture
  // within it were cleared: a manager that keeps other widgets of the tree
  // forgets those within it here, so that it never needs to look for them.
  virtual void OnSubtreeLeaving(ILightWidget& subtree) { (void)subtree; }
};

} // namespace Tessel::GUI
