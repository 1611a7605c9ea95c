#pragma once

namespace Tessel::GUI {

class ILightWidget;
class IWidget;
class IWindow;

// Creation of a native object inside a light widget's host, a widget or a
// window; each answers whether the native object was created.
class IChildCreate
{
public:
  virtual bool CreateInLightWidget(ILightWidget& parent) = 0;
  virtual bool CreateInWidget(IWidget& parent) = 0;
  virtual bool CreateInWindow(IWindow& parent) = 0;
  virtual ~IChildCreate() = default;
};

} // namespace Tessel::GUI
