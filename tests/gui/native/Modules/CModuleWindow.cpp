// A module carrying the GUI toolkit, as a plug-in with an editor does: its
// host opens a toolkit window through it (a light-widget adapter as its
// content, so that the module's hooks and run-time classes are in use),
// closes it, and unloads the module.
#include <memory>

#include "graphics/CColorDrawer.h"
#include "gui/LightWidgets/CGraphicsLightWidget.h"
#include "gui/cocoa/CWindow.h"
#include "gui/native/GUI/CLightWidgetAdapter.h"

using namespace Tessel;

namespace {

class CModuleWindow : public GUI::CWindow
{
public:
  CModuleWindow()
    : m_root(new Graphics::CColorDrawer(Core::CRGBColor(0x20, 0x80, 0xC0), true), true), m_adapter(&m_root, false)
  {
    m_root.SetSize(Core::C2DSize(160, 120));
  }
  ~CModuleWindow() override { Close(); }

  bool CreateInParentWindow(GUI::NativeWindowHandle parent) override { return CreateWindow(parent); }
  bool Open() { return CreateInParentWindow(nullptr) && m_adapter.CreateInWindow(*this); }

private:
  GUI::LightWidgets::CGraphicsLightWidget m_root;
  GUI::CLightWidgetAdapter m_adapter;
};

std::unique_ptr<CModuleWindow> g_window;

} // namespace

// The native window of a new toolkit window, shown; null when it could not
// be made.
extern "C" __attribute__((visibility("default"))) void* TesselTestModuleOpenWindow()
{
  g_window = std::make_unique<CModuleWindow>();
  if (!g_window->Open())
  {
    g_window.reset();
    return nullptr;
  }
  g_window->ShowOnTop();
  return g_window->GetNativeWindowHandle();
}

extern "C" __attribute__((visibility("default"))) void TesselTestModuleCloseWindow()
{
  g_window.reset();
}
