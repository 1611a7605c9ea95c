#include "widgets/CGUIParamTextWidget.h"

#include "gui/GUI/NativeSystem.h"

namespace Tessel::DataModel::GUIWidgets {

namespace {

// The system colour kinds of a text on its background.
constexpr int kTextColor = 0;
constexpr int kTextBackgroundColor = 2;

} // namespace

CGUIParamTextWidget::CGUIParamTextWidget(Param& param) : m_textViewer(param)
{
  m_textDrawer.SetBackgroundColor(GUI::NativeSystem::GetSystemColor(kTextBackgroundColor));
  m_textDrawer.SetTextColor(GUI::NativeSystem::GetSystemColor(kTextColor));
  ConnectGraphics();
  SetHitTestEnabled(false);
}

CGUIParamTextWidget::~CGUIParamTextWidget()
{
  DisconnectGraphics();
}

} // namespace Tessel::DataModel::GUIWidgets
