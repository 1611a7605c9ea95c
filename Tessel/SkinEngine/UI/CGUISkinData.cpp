#include "Tessel/SkinEngine/UI/CGUISkinData.h"

#include <algorithm>
#include <string>

#include "foundation/CoreUtilities/CMemMessageLog.h"
#include "graphics/CFontManager.h"

namespace Tessel::SkinEngine {

namespace {

// Deletes the newest entry first; each leaves the list before it goes, in
// case its destruction reaches back into the skin data.
template <typename T>
void DeleteNewestFirst(std::vector<std::unique_ptr<T>>& list)
{
  while (!list.empty())
  {
    std::unique_ptr<T> last = std::move(list.back());
    list.pop_back();
  }
}

} // namespace

CGUISkinData::CGUISkinData(System::ITimerProvider* timerProvider, System::IThreadInvoker* threadInvoker,
                           CoreUtilities::CMemMessageLog* log)
  : m_model(timerProvider, threadInvoker, log), m_log(log)
{
}

CGUISkinData::~CGUISkinData() { Clear(); }

bool CGUISkinData::Accepts(const void* pointer, const char* what)
{
  if (pointer != nullptr)
    return true;
  if (m_log != nullptr)
    m_log->Log(CoreUtilities::CMemMessageLog::kWarning,
               (std::string("Skin data: a null ") + what + " was ignored.").c_str(), 0);
  return false;
}

void CGUISkinData::AddFontFile(const char* fileName)
{
  if (Accepts(fileName, "font file name"))
    m_fontFiles.emplace_back(fileName);
}

void CGUISkinData::RegisterNativeWidget(GUI::IChildCreate* widget)
{
  if (Accepts(widget, "native widget"))
    m_nativeWidgets.emplace_back(widget);
}

void CGUISkinData::RegisterLightWidget(GUI::ILightWidget* widget)
{
  if (Accepts(widget, "light widget"))
    m_lightWidgets.emplace_back(widget);
}

void CGUISkinData::AddRootCell(Layout::ILayoutCell* cell)
{
  if (Accepts(cell, "root cell"))
    m_rootCells.emplace_back(cell);
}

void CGUISkinData::AddTableRow(Layout::ITableLayoutRow* row)
{
  if (Accepts(row, "table row"))
    m_inheritedRows.push_back(row);
}

void CGUISkinData::Add3DObject(GUI::OpenGL::I3DObject* parent, GUI::OpenGL::I3DObject* object)
{
  if (Accepts(parent, "3D parent") && Accepts(object, "3D object"))
    m_inherited3DObjects.emplace_back(parent, object);
}

void CGUISkinData::AddDisconnectCommand(Core::ICommand* command)
{
  if (Accepts(command, "disconnect command"))
    m_disconnectCommands.emplace_back(command);
}

void CGUISkinData::ConnectCaptureObject(Core::IConstCapture* object)
{
  if (!Accepts(object, "capture object"))
    return;
  m_captureObjects.push_back(object);
  object->GetCaptureBeginEvent().AddListener(m_captureBeginCommand);
  object->GetCaptureEndEvent().AddListener(m_captureEndCommand);
}

void CGUISkinData::DisconnectCaptureObject(Core::IConstCapture* object)
{
  if (object == nullptr)
    return;
  m_captureObjects.erase(std::remove(m_captureObjects.begin(), m_captureObjects.end(), object),
                         m_captureObjects.end());
  Unhook(*object);
}

void CGUISkinData::Unhook(Core::IConstCapture& object)
{
  object.GetCaptureBeginEvent().RemoveListener(&m_captureBeginCommand);
  object.GetCaptureEndEvent().RemoveListener(&m_captureEndCommand);
}

void CGUISkinData::OnObjectCaptureBegin()
{
  if (m_captureCount++ == 0)
    m_capturedEvent.Notify();
}

void CGUISkinData::OnObjectCaptureEnd()
{
  if (m_captureCount == 0)
    return;
  if (--m_captureCount == 0)
    m_releasedEvent.Notify();
}

void CGUISkinData::DisconnectAll()
{
  // All layout off before anything leaves, the model's items included: each
  // collection item that goes would otherwise lay out the whole tree that is
  // coming apart, a cost of the square of the items.
  for (auto cell = m_rootCells.rbegin(); cell != m_rootCells.rend(); ++cell)
    (*cell)->EnableLayout(false);
  m_model.DisconnectAll();
  for (auto cell = m_rootCells.rbegin(); cell != m_rootCells.rend(); ++cell)
    (*cell)->Detach();
  for (auto widget = m_lightWidgets.rbegin(); widget != m_lightWidgets.rend(); ++widget)
    (*widget)->SetParent(nullptr, false);
  // Taken off the list first: a command that adds another leaves it for the
  // next disconnection.
  std::vector<std::unique_ptr<Core::ICommand>> commands;
  commands.swap(m_disconnectCommands);
  for (std::unique_ptr<Core::ICommand>& command : commands)
  {
    command->Execute();
    command.reset();
  }
}

void CGUISkinData::WithdrawNativeWidgets(ISkinWidgetOpenList& receiver)
{
  for (const std::unique_ptr<GUI::IChildCreate>& widget : m_nativeWidgets)
    receiver.RemoveOpen(widget.get());
}

void CGUISkinData::Clear()
{
  // No gesture reaches the data from here on; one under way is simply
  // forgotten, without a released event.
  for (Core::IConstCapture* object : m_captureObjects)
    Unhook(*object);
  m_captureObjects.clear();
  m_captureCount = 0;
  // Everything cut loose while it is all alive.
  DisconnectAll();
  // The model's objects, collections among them: an item's teardown
  // removes its rows from tables that the root cells below still hold.
  m_model.DestroyObjects();
  // 3D objects in a scene of the skin around, once what they show has been
  // disconnected and the wrappers that publish them have gone.
  while (!m_inherited3DObjects.empty())
  {
    const auto [parent, object] = m_inherited3DObjects.back();
    m_inherited3DObjects.pop_back();
    parent->RemoveChild(object);
    delete object;
  }
  // The root cells, before the rows and widgets they were laid out with.
  DeleteNewestFirst(m_rootCells);
  // Each removal takes its row out of its table and deletes it.
  while (!m_inheritedRows.empty())
  {
    Layout::ITableLayoutRow* row = m_inheritedRows.back();
    m_inheritedRows.pop_back();
    row->Remove();
  }
  // The widgets last: the cells and commands above may still refer to them.
  DeleteNewestFirst(m_nativeWidgets);
  DeleteNewestFirst(m_lightWidgets);
  for (const Core::CCharString& file : m_fontFiles)
    Graphics::CFontManager::UnloadFontFile(file.GetString());
  m_fontFiles.clear();
}

} // namespace Tessel::SkinEngine
