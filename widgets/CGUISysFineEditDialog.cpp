#include "widgets/CGUISysFineEditDialog.h"

#include "gui/Layout/CWidgetLayoutCell.h"
#include "gui/Layout/ELayoutType.h"

namespace Tessel::DataModel::GUIWidgets {

namespace {

constexpr int kContentSpacing = 2;

} // namespace

CGUISysFineEditDialog::CGUISysFineEditDialog(Core::ICapture& gesture, GUI::Widgets::CTextEditBoxBase& editBox)
  : CWidgetEventsTarget(CWindow::GetWidgetEventsTarget()), m_gesture(gesture), m_editBox(editBox)
{
}

CGUISysFineEditDialog::~CGUISysFineEditDialog() = default;

void CGUISysFineEditDialog::Close()
{
  // Ending the edit takes the box's focus, which must not close again.
  RemoveListeners();
  m_editBox.EndEditing();
  CWindow::Close();
}

bool CGUISysFineEditDialog::OnOpen(const GUI::IWindowCreateEvent& event)
{
  m_gesture.BeginCapture();
  KeepOpeningValue();
  SetCloseOnEscape(true);
  CWidgetEventsTarget::OnOpen(event);
  // A window opened again never holds the listeners twice.
  RemoveListeners();
  SetTitle(GetEditedName());

  GUI::IWidget* content = GetContentWidget();
  if (content == nullptr)
    return false;
  GUI::CWidgetLayoutCell contentCell(content, 0, 0, kContentSpacing, Layout::kLayoutHorizontal);
  contentCell.SetAutoWidth(true);
  contentCell.SetAutoHeight(true);
  m_editBox.CreateInWidget(*content);
  PrepareEditBox();
  // The first keystroke replaces the whole text.
  m_editBox.SelectAll();
  auto* editBoxCell = new GUI::CWidgetLayoutCell(&m_editBox, 0, 0, 0, Layout::kLayoutVertical);
  editBoxCell->UpdateSize();
  contentCell.AddCell(editBoxCell, Layout::CLayoutOptions(), 1);
  AddContentBesideEditBox(*content, contentCell);
  contentCell.UpdateLayout();
  FitTo(contentCell.GetSize());
  m_editBox.SetFocus(true);
  AddListeners();
  return true;
}

void CGUISysFineEditDialog::OnEscape()
{
  // The box losing its focus must not close the window. The value comes
  // back before the edit ends: the box's edit is the same gesture, which
  // its end closes.
  RemoveListeners();
  RestoreOpeningValue();
  m_editBox.CancelEditing();
  Close();
}

void CGUISysFineEditDialog::OnDestroy(const GUI::IEvent&) { m_gesture.EndCapture(); }

void CGUISysFineEditDialog::OnWindowFocusChanged()
{
  if (HasFocus())
    return;
  // Later, on this thread: the focus change that took the key status away
  // finishes first. The invoker drops the call if the window closes or the
  // dialog goes before it runs.
  GetThreadInvoker()->InvokeAsync(new Core::TCommand<CWindowRoot>(this, &CWindowRoot::Close), true);
}

void CGUISysFineEditDialog::AddListeners()
{
  m_editBox.GetFocusChangedEvent().AddListener(m_closeCommand);
  GetFocusChangedEvent().AddListener(m_focusLossCommand);
  m_editBox.GetReturnEvent().AddListener(m_closeCommand);
  m_listening = true;
}

void CGUISysFineEditDialog::RemoveListeners()
{
  m_editBox.GetFocusChangedEvent().RemoveListener(&m_closeCommand);
  GetFocusChangedEvent().RemoveListener(&m_focusLossCommand);
  m_editBox.GetReturnEvent().RemoveListener(&m_closeCommand);
  m_listening = false;
}

void CGUISysFineEditDialog::FitTo(const Core::C2DSize& content)
{
  const Core::C2DSize frame = GetSize();
  const Core::C2DSize client = GetClientSize();
  SetSize(Core::C2DSize(content.width + frame.width - client.width, content.height + frame.height - client.height));
}

} // namespace Tessel::DataModel::GUIWidgets
