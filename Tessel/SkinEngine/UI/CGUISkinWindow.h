#pragma once

#include <memory>

#include "Tessel/SkinEngine/CSkinModel.h"
#include "Tessel/SkinEngine/UI/ISkinWindow.h"
#include "foundation/Core/CCharString.h"
#include "foundation/Core/CEventProvider.h"
#include "foundation/Core/TCommand.h"
#include "foundation/CoreUtilities/CMemMessageLog.h"
#include "foundation/Serialization/ISerializable.h"
#include "foundation/System/CThreadInvokerSerializer.h"
#include "foundation/System/CThreadedTimer.h"
#include "foundation/System/CTimerSerializer.h"
#include "graphics/I2DGraphics.h"
#include "gui/GUI/CMouseTarget.h"
#include "gui/GUI/CWidgetEventsTarget.h"
#include "gui/native/GUI/CCustomWidget.h"

namespace Tessel::Serialization {
class IHistoryManager;
} // namespace Tessel::Serialization

namespace Tessel::SkinEngine {

class CGUISkinData;
class CSkinParser;
class CSkinUIFactory;
class ISkinModelExposure;

// The native child widget in which one skin runs. The owner pre-parses a
// skin file (its exposure then tells which names the skin refers to), then
// loads it inside a parent widget: creating the view runs the build pass,
// restores the saved model state, hooks the model's change events, starts
// the skin's invoker and marks the window loaded. When the view goes, the
// model state is captured and everything the skin built is unloaded, so the
// same window loads the next skin.
//
// The window owns all one skin needs: the message log, the parser, the
// factory, the skin data with its model, the timer and invoker serializers
// through which the model's timers and cross-thread posts run, and the
// snapshot of the model's persistent state, which survives unloading. The
// exposure is never emptied while the window lives, so a fallback skin
// pre-parsed after a failed one sees the failed skin's names as well.
//
// A failed build never takes the snapshot from the failed skin: only a
// loaded skin's state is captured, so a fallback gets the values that were
// saved or restored last.
//
// Refresh priority: 0 runs the skin's timers on the GUI run loop, 1 and 2
// on the threaded timer, whose ticks still reach the GUI thread. The
// priority lives in the skin data, so a skin that gives none keeps the last
// one; the threaded timer runs only while a skin is loaded.
//
// Threads: the GUI thread, every operation; other threads reach the skin
// only through the model's thread invoker (the invoker serializer), whose
// queue the GUI thread runs in one batch per period. A post belongs to the
// skin it was made for: the unload discards what is queued, and posts made
// from its start until the next skin's opening are refused, so that none
// runs in another skin. The state-changed relay
// and the change-pending flag are GUI-thread only: the relay is posted
// through the widget's invoker, so it never fires inside the model's
// notification, and it refers to the window through a link the window cuts
// when its view or the window itself goes.
class CGUISkinWindow : public GUI::CCustomWidget,
                       public virtual ISkinWindow,
                       public virtual Serialization::ISerializable,
                       protected GUI::CWidgetEventsTarget,
                       private GUI::CMouseTarget
{
public:
  // The version written by Serialize; a stream of version 1 or none holds
  // the snapshot's own fields directly.
  static constexpr int kStateVersion = 2;
  // The period at which the invoker serializer runs what was posted.
  static constexpr int kInvokerPeriodMilliseconds = 50;
  // What a skin that gives no size takes.
  static constexpr int kFallbackSide = 20;

  CGUISkinWindow();
  // Destroys a view still open (capturing a loaded skin's state), unloads,
  // and empties the resources manager's caches.
  ~CGUISkinWindow() override;
  CGUISkinWindow(const CGUISkinWindow&) = delete;
  CGUISkinWindow& operator=(const CGUISkinWindow&) = delete;

  // The pre-parse pass: the names the skin refers to are declared to the
  // model's exposure, nothing is built. The exposure on success, null when
  // the pass failed or logged an error. The report (when shown) comes
  // first; the log is emptied either way.
  ISkinModelExposure* PreParse(const char* path);
  // Keeps the path, shows or hides the window and creates its view in
  // parent, which runs the build pass (OnOpen). True when the skin loaded;
  // a failed build has the view destroyed again at once.
  bool LoadSkin(GUI::IWidget& parent, const char* path, bool visible);

  // ISerializable: "version" 2 and the object "state", the snapshot taken
  // from a loaded skin first. Always true.
  bool Serialize(Serialization::IWriteDataStream& stream) const override;
  // Reads the snapshot (from "state" for version 2 or above, from the
  // stream itself below that; an unreadable one is emptied) and applies it
  // to the model without counting as a user change. The result of reading
  // "version".
  bool DeSerialize(const Serialization::IReadDataStream& stream) override;

  // ISkinWindow
  void SetSkinAuthor(const char* author) override { m_skinAuthor = author; }
  void SetSkinComment(const char* comment) override { m_skinComment = comment; }
  void SetSkinName(const char* name) override { m_skinName = name; }
  void SetRequiredEngineVersion(const char* version) override { m_requiredEngineVersion = version; }
  void SetEngineVersion(const char* version) override { m_engineVersion = version; }
  void SetShowInfo(bool show) override { m_showInfo = show; }
  void SetShowWarnings(bool show) override { m_showWarnings = show; }
  ISkinUI& GetSkinUI() override;
  // Kept by the skin data, so it survives unloading.
  void SetRefreshPriority(int priority) override;
  bool IsLoaded() const override { return m_loaded; }
  Core::IEventProvider& GetLoadedEvent() override { return m_loadedEvent; }
  // Owned from now on, sized to the window and drawn under the children.
  void SetBackgroundGraphics(std::unique_ptr<Graphics::I2DGraphics> graphics) override;
  // Kept within [0, 1] (NaN changes nothing) and shown by the native
  // window, if any; the opacity-changed event fires on a change shown.
  void SetOpacity(float opacity) override;
  // 1 in a native window that shows no opacity, else the stored value.
  float GetOpacity() const override;
  // Shows the stored opacity again, as after the view moved to a window.
  void ReapplyOpacity() { SetOpacity(m_opacity); }

  // The texts for the about box; "" when unset.
  const char* GetSkinAuthor() const { return m_skinAuthor.GetString(); }
  const char* GetSkinComment() const { return m_skinComment.GetString(); }
  const char* GetSkinName() const { return m_skinName.GetString(); }
  const char* GetRequiredEngineVersion() const { return m_requiredEngineVersion.GetString(); }
  const char* GetEngineVersion() const { return m_engineVersion.GetString(); }

  // Whether a parsing report is shown after each pass (true at first).
  void SetShowReport(bool show) { m_showReport = show; }
  bool GetShowReport() const { return m_showReport; }
  bool GetShowWarnings() const { return m_showWarnings; }
  bool GetShowInfo() const { return m_showInfo; }

  Core::IEventProvider& GetOpacityChangedEvent() { return m_opacityChangedEvent; }
  // Fires on the GUI thread after the model's persistent state changed.
  Core::IEventProvider& GetModelEventRelay() { return m_stateChangedRelay; }

  // The commands the owner also connects to the plug-in's state events: any
  // change, and a change that makes an undo step during a gesture.
  Core::ICommand& GetStateChangedCommand() { return m_stateChangedCommand; }
  Core::ICommand& GetFlaggedChangeCommand() { return m_flaggedChangeCommand; }
  // Not owned; null for none. The owner keeps them alive while set.
  void SetHistoryManager(Serialization::IHistoryManager* history) { m_historyManager = history; }
  void SetContextAction(Core::ICommand* action) { m_contextAction = action; }

  // Empty between passes: each pass's messages are reported, then cleared.
  const CoreUtilities::CMemMessageLog& GetMessageLog() const { return m_log; }
  CGUISkinData& GetSkinData() { return *m_skinData; }
  CSkinModel& GetModel();

  // CWidget: the background, the window's own events and mouse targets.
  Graphics::I2DGraphics* GetGraphics() override { return m_backgroundGraphics.get(); }
  GUI::IWidgetEventsTarget& GetWidgetEventsTarget() override { return *this; }
  GUI::IMouseTarget& GetMouseTarget() override { return *this; }

  // The view was made: the build pass, from full opacity (shown at once).
  // False has the view destroyed again.
  bool OnOpen(const GUI::IWindowCreateEvent& event) override;

protected:
  // A window whose GUI-thread invoker and run-loop timers are these in place
  // of the widget's own (null: the widget's own; not owned), so that what
  // passes through them can be counted.
  CGUISkinWindow(System::IThreadInvoker* guiInvoker, System::ITimerProvider* guiTimers);

private:
  // CWidgetEventsTarget
  // The view goes: a loaded skin's state is captured, then it is unloaded.
  void OnDestroy(const GUI::IEvent& event) override;
  // The background follows the window's size.
  void OnSizeChanged(const GUI::ISizeEvent& event) override;
  // The opacity follows the view into its new window.
  void OnMovedToWindow(const GUI::IEvent& event) override;
  // The view's own notification keeps its overload.
  using GUI::CCustomWidget::OnMovedToWindow;

  // CMouseTarget: context clicks on the window's own area run the context
  // action and go no further.
  void OnRightClick(const GUI::IMouseEvent& event) override;
  void OnLeftClick(const GUI::IMouseEvent& event) override;

  // Stops what runs, unhooks the model and clears the skin data.
  void Unload();
  // Offers the invoker serializer's period to the skin's MODEL element.
  void AddModelThreadObject();
  // The build pass's result, with the report shown and the log emptied.
  bool Build();
  // Only a running skin holds values worth keeping.
  void CaptureModelState();
  // Restoring a state never counts as a user change.
  void ApplyModelState();
  void SetLoaded(bool loaded);
  // The stored opacity on the native window; false without one.
  bool ShowOpacity();
  // Queued relays of the view that goes never fire.
  void CutRelayLink();
  void RunContextAction();

  // Listeners of the model's events and of the skin data's gestures.
  void OnModelStateChanged();
  void OnFlaggedStateChanged();
  void OnCaptureBegin();
  void OnCaptureEnd();

  CoreUtilities::CMemMessageLog m_log;
  std::unique_ptr<Graphics::I2DGraphics> m_backgroundGraphics;
  Core::TCommand<CGUISkinWindow> m_stateChangedCommand{this, &CGUISkinWindow::OnModelStateChanged};
  Core::TCommand<CGUISkinWindow> m_flaggedChangeCommand{this, &CGUISkinWindow::OnFlaggedStateChanged};
  Core::TCommand<CGUISkinWindow> m_captureBeginCommand{this, &CGUISkinWindow::OnCaptureBegin};
  Core::TCommand<CGUISkinWindow> m_captureEndCommand{this, &CGUISkinWindow::OnCaptureEnd};
  bool m_changePending = false;
  Core::CCharString m_skinAuthor;
  Core::CCharString m_skinName;
  Core::CCharString m_skinComment;
  Core::CCharString m_requiredEngineVersion;
  Core::CCharString m_engineVersion;
  Core::CCharString m_skinFilePath;
  bool m_showWarnings = true;
  bool m_showInfo = false;
  bool m_showReport = true;
  bool m_loaded = false;
  Core::CEventProvider m_loadedEvent;
  Core::CEventProvider m_stateChangedRelay;
  Core::CEventProvider m_opacityChangedEvent;
  System::IThreadInvoker* const m_guiInvoker;
  System::ITimerProvider* const m_guiTimers;
  // What a queued relay fires: shared with the relays of the present view,
  // cleared when the view or the window goes, so they then fire nothing.
  std::shared_ptr<Core::CEventProvider*> m_relayLink;
  System::CThreadedTimer m_threadedTimer;
  System::CTimerSerializer m_timerSerializer;
  System::CThreadInvokerSerializer m_invokerSerializer;
  // Held by pointer so that the window's users need not see the skin
  // engine's insides.
  std::unique_ptr<CGUISkinData> m_skinData;
  std::unique_ptr<CSkinParser> m_parser;
  std::unique_ptr<CSkinUIFactory> m_factory;
  float m_opacity = 1.0f;
  Serialization::IHistoryManager* m_historyManager = nullptr;
  Core::ICommand* m_contextAction = nullptr;
  std::unique_ptr<CSkinModel::CState> m_modelState;
};

} // namespace Tessel::SkinEngine
