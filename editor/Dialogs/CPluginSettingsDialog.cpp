/*
 * Runs a modal window of tabbed pages and reports whether it was closed through "Ok". The
 * constructor only makes the page objects and ties them to the caller's lists; when the native
 * window opens, OnOpen builds the tabs and buttons and then connects the buttons to OnOk and
 * OnCancel. Those two store the answer in m_confirmed and close the window, and RunModal hands
 * that answer back. The window therefore has to be created before RunModal is called.
 */
#include "editor/Dialogs/CPluginSettingsDialog.h"

#include "datamodel/CCaptureText.h"
#include "editor/Dialogs/CAutomationSettingsPane.h"
#include "editor/Dialogs/CMIDICCSettingsPane.h"
#include "editor/Dialogs/CSkinSettingsPane.h"
#include "foundation/Core/Align.h"
#include "gui/GUI/CCursor.h"
#include "gui/GUI/NativeCursors.h"
#include "gui/Layout/CWidgetLayoutCell.h"
#include "gui/Layout/ELayoutType.h"

namespace Tessel::Audio::Plugin {

namespace {

constexpr int kMargin = 4;
constexpr int kSpacing = 4;
constexpr int kButtonRowMargin = 2;
constexpr int kButtonSpacing = 5;
// The system cursor shown while the content is built.
constexpr int kWorkingCursor = 11;

GUI::CWidgetLayoutCell* NewWidgetCell(GUI::IWidget& widget)
{
  return new GUI::CWidgetLayoutCell(&widget, 0, 0, 0, Layout::kLayoutVertical);
}

// Shows the working cursor for its life, then the one shown before.
class CWorkingCursor
{
public:
  // The current cursor is stored before the working one is set, because members are initialised
  // ahead of the body. Without a working cursor nothing changes here, and the destructor just sets
  // the stored one again.
  CWorkingCursor()
    : m_previous(GUI::NativeCursors::GetCurrentCursor()),
      m_working(GUI::CCursor::CreateSystemCursor(kWorkingCursor))
  {
    if (m_working != nullptr)
      GUI::NativeCursors::SetCurrentCursor(m_working->GetNativeCursor());
  }
  // The body runs before the members go, so the previous cursor is back before m_working deletes
  // the working one.
  ~CWorkingCursor() { GUI::NativeCursors::SetCurrentCursor(m_previous); }
  CWorkingCursor(const CWorkingCursor&) = delete;
  CWorkingCursor& operator=(const CWorkingCursor&) = delete;

private:
  GUI::NativeCursorHandle m_previous;
  std::unique_ptr<GUI::CCursor> m_working;
};

} // namespace

// The qualified call picks the window's own events target; an unqualified one would reach this
// class's override and give the dialog itself. m_inputParams is declared ahead of m_inputPage, so
// the adapter exists before the page refers to it and outlives the page.
CPluginSettingsDialog::CPluginSettingsDialog(IConstMIDICCMessage& lastMessage, DataModel::CCaptureText& skinPath,
                                             InputParams& inputParams, MIDISettings& inputSettings, Params& outputParams,
                                             MIDISettings& outputSettings, AutomationSettings& automationSettings,
                                             DataModel::IBool* useGlobalSkin, DataModel::IBool* useGlobalInput,
                                             DataModel::IBool* useGlobalOutput, DataModel::IBool* useGlobalAutomation)
  : CWidgetEventsTarget(CWindow::GetWidgetEventsTarget()),
    m_inputParams(&inputParams),
    m_skinPage(std::make_unique<CSkinSettingsPane>(skinPath, useGlobalSkin)),
    m_inputPage(std::make_unique<CMIDICCSettingsPane>(lastMessage, m_inputParams, inputSettings, useGlobalInput)),
    m_outputPage(std::make_unique<CMIDICCSettingsPane>(lastMessage, outputParams, outputSettings, useGlobalOutput)),
    m_automationPage(std::make_unique<CAutomationSettingsPane>(outputParams, automationSettings, useGlobalAutomation)),
    m_inputSettings(inputSettings),
    m_outputSettings(outputSettings)
{
  // Has to come before the window opens, since the page reads its direction while it builds its
  // content.
  m_outputPage->SetOutput(true);
  SetCloseOnEscape(true);
}

CPluginSettingsDialog::~CPluginSettingsDialog()
{
  // Both commands are null if the content was never built. Otherwise each leaves its click event
  // before it is deleted, so that no event keeps a pointer to a dead command.
  if (m_okCommand != nullptr)
    m_okButton.GetClickedEvent().RemoveListener(m_okCommand.get());
  if (m_cancelCommand != nullptr)
    m_cancelButton.GetClickedEvent().RemoveListener(m_cancelCommand.get());
  m_okCommand.reset();
  m_cancelCommand.reset();
}

bool CPluginSettingsDialog::CreateInParentWindow(GUI::NativeWindowHandle parent) { return CreateWindow(parent); }

bool CPluginSettingsDialog::RunModal()
{
  CWindow::RunModal();
  return m_confirmed;
}

bool CPluginSettingsDialog::OnOpen(const GUI::IWindowCreateEvent& event)
{
  // A named local, so that the cursor lasts through the build and is put back on both returns.
  const CWorkingCursor cursor;
  CWidgetEventsTarget::OnOpen(event);
  GUI::IWidget* content = GetContentWidget();
  if (content == nullptr)
    return false;
  BuildContent(*content);
  // The null checks keep a repeated opening from adding a second listener or replacing a command
  // the button still points to.
  if (m_okCommand == nullptr)
  {
    m_okCommand = std::make_unique<Core::TCommand<CPluginSettingsDialog>>(this, &CPluginSettingsDialog::OnOk);
    m_okButton.GetClickedEvent().AddListener(*m_okCommand);
  }
  if (m_cancelCommand == nullptr)
  {
    m_cancelCommand = std::make_unique<Core::TCommand<CPluginSettingsDialog>>(this, &CPluginSettingsDialog::OnCancel);
    m_cancelButton.GetClickedEvent().AddListener(*m_cancelCommand);
  }
  return true;
}

void CPluginSettingsDialog::BuildContent(GUI::IWidget& content)
{
  // The cells serve this one layout pass and go with main at the end; the widgets are members and
  // keep their places.
  GUI::CWidgetLayoutCell main(&content, kMargin, kMargin, kSpacing, Layout::kLayoutVertical);
  main.SetAutoWidth(true);
  main.SetAutoHeight(true);

  m_tabView.CreateInWidget(content);
  main.AddCell(NewWidgetCell(m_tabView), Layout::CLayoutOptions(), 1);
  AddPage(*m_skinPage, "Skin");
  if (m_inputSettings.GetCount() != 0)
    AddPage(*m_inputPage, "MIDI Input");
  // The automation tab depends on the MIDI output count, not on its own list: with 0 input and 3
  // output settings the tabs are "Skin", "MIDI Output" and "Automation Output".
  if (m_outputSettings.GetCount() != 0)
  {
    AddPage(*m_outputPage, "MIDI Output");
    AddPage(*m_automationPage, "Automation Output");
  }
  m_tabView.SetSize(Core::C2DSize(kTabViewWidth, kTabViewHeight));

  m_okButton.CreateInWidget(content);
  m_okButton.SetTitle("Ok");
  m_cancelButton.CreateInWidget(content);
  m_cancelButton.SetTitle("Cancel");
  auto* buttons = new Layout::CGroupLayoutCell(0, 0, kButtonRowMargin, kButtonRowMargin, kButtonSpacing,
                                               Layout::kLayoutHorizontal);
  buttons->AddCell(NewWidgetCell(m_okButton), Layout::CLayoutOptions(), 1);
  buttons->AddCell(NewWidgetCell(m_cancelButton), Layout::CLayoutOptions(), 1);
  Layout::CLayoutOptions right;
  right.SetHAlign(Core::Align::kHAlignRight);
  right.SetVAlign(Core::Align::kVAlignCenter);
  main.AddCell(buttons, right, 1);

  main.UpdateLayout();
}

void CPluginSettingsDialog::AddPage(CSettingsPane& page, const char* title)
{
  // Size and place are set before the view is made, as creating it builds the page's content. The
  // page ends at 5 + 665 = 670 of 680 across and 24 + 510 = 534 of 540 down.
  page.SetSize(Core::C2DSize(kPageWidth, kPageHeight));
  page.SetPosition(Core::C2DPoint(kPageX, kPageY));
  page.CreateInWidget(m_tabView);
  m_tabView.AddTab(&page, title);
}

void CPluginSettingsDialog::OnDestroy(const GUI::IEvent& event)
{
  // Done before the base class handles the event, while the tab view still holds the pages.
  m_tabView.RemoveAllTabs();
  CWidgetEventsTarget::OnDestroy(event);
}

void CPluginSettingsDialog::OnOk()
{
  // Set before Close, since RunModal reads it once the loop has ended.
  m_confirmed = true;
  Close();
}

void CPluginSettingsDialog::OnCancel()
{
  m_confirmed = false;
  Close();
}

} // namespace Tessel::Audio::Plugin
