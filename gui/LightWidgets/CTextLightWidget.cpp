#include "gui/LightWidgets/CTextLightWidget.h"

#include "gui/GUI/NativeSystem.h"

namespace Tessel::GUI::LightWidgets {

namespace {

// The system colour kinds of a text on its background.
constexpr int kTextColor = 0;
constexpr int kTextBackgroundColor = 2;

} // namespace

CTextLightWidget::CTextLightWidget(bool transparent)
{
  m_drawer.SetTransparent(transparent);
  m_drawer.SetBackgroundColor(NativeSystem::GetSystemColor(kTextBackgroundColor));
  m_drawer.SetTextColor(NativeSystem::GetSystemColor(kTextColor));
  ConnectGraphics();
}

CTextLightWidget::~CTextLightWidget()
{
  DisconnectGraphics();
}

} // namespace Tessel::GUI::LightWidgets
