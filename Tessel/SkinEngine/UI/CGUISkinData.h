#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "Tessel/SkinEngine/CSkinModel.h"
#include "Tessel/SkinEngine/UI/ISkinUI.h"
#include "Tessel/SkinEngine/UI/ISkinWidgetOpenList.h"
#include "foundation/Core/CCharString.h"
#include "foundation/Core/CEventProvider.h"
#include "foundation/Core/TCommand.h"

namespace Tessel::SkinEngine {

// The data of one running skin: its model, what its builder made, the
// skin-wide capture state and the refresh priority. The skin window holds
// one, and so does each item of a skin collection.
//
// The orders of DisconnectAll and Clear are what keep a skin's teardown
// sound: nothing that one step frees is touched by a later step.
//
// Capture state: a captured event when the first gesture of any followed
// object begins, a released event when the last one ends. The count never
// goes below 0 (an end without a begin is ignored) and is above 0 exactly
// while IsCaptured answers true.
//
// Threads: the GUI thread; nothing is locked.
class CGUISkinData : public virtual ISkinUI
{
public:
  // The model's timers run on the provider and its objects live on the
  // invoker's thread (neither owned). Null pointers handed in go to log
  // (null for nowhere) as warnings, as do the model's own messages.
  CGUISkinData(System::ITimerProvider* timerProvider, System::IThreadInvoker* threadInvoker,
               CoreUtilities::CMemMessageLog* log);
  // Clear.
  ~CGUISkinData() override;
  CGUISkinData(const CGUISkinData&) = delete;
  CGUISkinData& operator=(const CGUISkinData&) = delete;

  Core::IEventProvider& GetCaptureBeginEvent() override { return m_capturedEvent; }
  Core::IEventProvider& GetCaptureEndEvent() override { return m_releasedEvent; }
  bool IsCaptured() const override { return m_captureCount > 0; }
  void Disconnect() override { DisconnectAll(); }

  void AddFontFile(const char* fileName) override;
  void RegisterNativeWidget(GUI::IChildCreate* widget) override;
  void RegisterLightWidget(GUI::ILightWidget* widget) override;
  void AddRootCell(Layout::ILayoutCell* cell) override;
  void AddTableRow(Layout::ITableLayoutRow* row) override;
  void Add3DObject(GUI::OpenGL::I3DObject* parent, GUI::OpenGL::I3DObject* object) override;
  void AddDisconnectCommand(Core::ICommand* command) override;
  void ConnectCaptureObject(Core::IConstCapture* object) override;
  void DisconnectCaptureObject(Core::IConstCapture* object) override;
  int GetRefreshPriority() const override { return m_refreshPriority; }
  void SetRefreshPriority(int priority) override { m_refreshPriority = priority; }
  CSkinModel& GetModel() override { return m_model; }

  // Cuts the skin loose while everything stays alive: switches the root
  // cells' layout off (newest first, so no layout runs while the skin comes
  // apart, not even as the model's collection items leave); disconnects the
  // model; detaches the root cells (newest first); detaches
  // the light widgets from their hosts (newest first); runs the disconnect
  // commands in order, deleting each after its run. Running it again only
  // detaches again.
  virtual void DisconnectAll();

  // Hands every native widget, in order, to receiver.RemoveOpen, so that no
  // open command queued for one of them outlives it.
  void WithdrawNativeWidgets(ISkinWidgetOpenList& receiver);

  // Destroys everything the skin built, leaving the data ready for the next
  // skin; the refresh priority stays. See the steps in the definition.
  void Clear();

private:
  void OnObjectCaptureBegin();
  void OnObjectCaptureEnd();
  void Unhook(Core::IConstCapture& object);
  // False, with a warning naming what, for a null pointer.
  bool Accepts(const void* pointer, const char* what);

  CSkinModel m_model;
  int m_refreshPriority = 0;
  std::vector<std::unique_ptr<GUI::IChildCreate>> m_nativeWidgets;
  std::vector<std::unique_ptr<GUI::ILightWidget>> m_lightWidgets;
  std::vector<std::unique_ptr<Layout::ILayoutCell>> m_rootCells;
  std::vector<Layout::ITableLayoutRow*> m_inheritedRows;
  // (parent, object), in the order they were added.
  std::vector<std::pair<GUI::OpenGL::I3DObject*, GUI::OpenGL::I3DObject*>> m_inherited3DObjects;
  std::vector<Core::CCharString> m_fontFiles;
  std::vector<Core::IConstCapture*> m_captureObjects;
  std::vector<std::unique_ptr<Core::ICommand>> m_disconnectCommands;
  int m_captureCount = 0;
  Core::CEventProvider m_capturedEvent;
  Core::CEventProvider m_releasedEvent;
  Core::TCommand<CGUISkinData> m_captureBeginCommand{this, &CGUISkinData::OnObjectCaptureBegin};
  Core::TCommand<CGUISkinData> m_captureEndCommand{this, &CGUISkinData::OnObjectCaptureEnd};
  CoreUtilities::CMemMessageLog* m_log;
};

} // namespace Tessel::SkinEngine
