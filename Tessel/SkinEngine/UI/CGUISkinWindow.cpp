#include "Tessel/SkinEngine/UI/CGUISkinWindow.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Tessel/SkinEngine/CSkinModelState.h"
#include "Tessel/SkinEngine/CSkinParser.h"
#include "Tessel/SkinEngine/ModelInterfaceIds.h"
#include "Tessel/SkinEngine/UI/CGUISkinData.h"
#include "Tessel/SkinEngine/UI/CSkinUIFactory.h"
#include "Tessel/SkinEngine/UI/ShowSkinParsingReport.h"
#include "foundation/Core/IRefreshTime.h"
#include "foundation/Runtime/CDynamicObject.h"
#include "foundation/Serialization/IHistoryManager.h"
#include "foundation/Serialization/IReadDataStream.h"
#include "foundation/Serialization/IWriteDataStream.h"
#include "gui/GUI/CLightWidget.h"
#include "gui/GUI/CResourcesManager.h"
#include "gui/GUI/EModifier.h"
#include "gui/GUI/IMouseEvent.h"
#include "gui/GUI/ISizeEvent.h"
#include "gui/GUI/NativeObjectFunctions.h"

namespace Tessel::SkinEngine {

using CoreUtilities::CMemMessageLog;

namespace {

// The name under which the skin's MODEL element finds the invoker
// serializer's period ("model_thread_refresh_time").
constexpr char kModelThreadName[] = "model_thread";

// The native alpha of an opacity o, (220 o + 35.5) / 255 with 1/255 taken
// as a float: even a fully transparent skin stays faintly visible.
constexpr float kAlphaScale = 220.0f;
constexpr float kAlphaFloor = 35.5f;
constexpr float kInverse255 = 0.0039215689f;

// The priorities that run the skin's timers on the threaded timer.
constexpr int kNormalRefreshPriority = 1;
constexpr int kHighRefreshPriority = 2;

// Fires the window's relay unless the window cut the link first. Owned by
// the invoker that runs it.
class CRelayCommand : public Core::ICommand
{
public:
  explicit CRelayCommand(std::shared_ptr<Core::CEventProvider*> link) : m_link(std::move(link)) {}
  void Execute() override
  {
    if (Core::CEventProvider* relay = *m_link)
      relay->Notify();
  }

private:
  const std::shared_ptr<Core::CEventProvider*> m_link;
};

} // namespace

CGUISkinWindow::CGUISkinWindow() : CGUISkinWindow(nullptr, nullptr) {}

CGUISkinWindow::CGUISkinWindow(System::IThreadInvoker* guiInvoker, System::ITimerProvider* guiTimers)
  : CCustomWidget(false)
  , CWidgetEventsTarget(CWidget::GetWidgetEventsTarget())
  , CMouseTarget(&CWidget::GetMouseTarget())
  , m_guiInvoker(guiInvoker != nullptr ? guiInvoker : CWidget::GetThreadInvoker())
  , m_guiTimers(guiTimers != nullptr ? guiTimers : CWidget::GetTimerProvider())
  , m_threadedTimer(m_guiInvoker, false)
  , m_timerSerializer(m_guiTimers)
  , m_invokerSerializer(m_guiInvoker, &m_timerSerializer, kInvokerPeriodMilliseconds)
  , m_skinData(std::make_unique<CGUISkinData>(&m_timerSerializer, &m_invokerSerializer, &m_log))
  , m_parser(std::make_unique<CSkinParser>(&m_log))
  , m_factory(std::make_unique<CSkinUIFactory>(&m_log, m_parser.get(), *this, &GUI::CResourcesManager::GetInstance()))
  , m_modelState(std::make_unique<CSkinModel::CState>())
{
  m_skinData->GetCaptureBeginEvent().AddListener(&m_captureBeginCommand);
  m_skinData->GetCaptureEndEvent().AddListener(&m_captureEndCommand);
}

CGUISkinWindow::~CGUISkinWindow()
{
  m_skinData->GetCaptureBeginEvent().RemoveListener(&m_captureBeginCommand);
  m_skinData->GetCaptureEndEvent().RemoveListener(&m_captureEndCommand);
  // While the window is whole: the view's end runs OnDestroy here, not in
  // the widget base's destructor after this class has gone.
  if (HasNativeView())
    Destroy();
  CutRelayLink();
  Unload();
  // Nothing of the skin ticks on the widget's provider after this.
  m_timerSerializer.SetEnabled(false);
  m_backgroundGraphics.reset();
  GUI::CResourcesManager::GetInstance().Clear(false);
}

ISkinModelExposure* CGUISkinWindow::PreParse(const char* path)
{
  const bool parsed = m_factory->PreParse(path);
  // A pass can fail on warnings alone (a template recursing too deep): the
  // report must still tell that the skin was refused, not only warn.
  if (!parsed && m_log.GetMessagesCountOfType(CMemMessageLog::kError) == 0)
    m_log.LogClosing(CMemMessageLog::kError, "Fatal error: skin parsing failed");
  const int errors = m_log.GetMessagesCountOfType(CMemMessageLog::kError);
  if (m_showReport)
    ShowSkinParsingReport(m_log, this, m_showWarnings, m_showInfo);
  m_log.Clear();
  return parsed && errors == 0 ? &GetModel().GetExposure() : nullptr;
}

bool CGUISkinWindow::LoadSkin(GUI::IWidget& parent, const char* path, bool visible)
{
  m_skinFilePath = path;
  SetVisible(visible);
  return CreateInWidget(parent);
}

bool CGUISkinWindow::Serialize(Serialization::IWriteDataStream& stream) const
{
  // The snapshot stands for the running skin's state: refresh it first.
  const_cast<CGUISkinWindow*>(this)->CaptureModelState();
  stream.WriteInt("version", kStateVersion);
  stream.WriteObject("state", *m_modelState);
  return true;
}

bool CGUISkinWindow::DeSerialize(const Serialization::IReadDataStream& stream)
{
  int version = 0;
  const bool result = stream.ReadInt("version", version);
  // CState reads start from an empty state; a partial read is not kept.
  const bool read =
    version >= kStateVersion ? stream.ReadObject("state", *m_modelState) : m_modelState->DeSerialize(stream);
  if (!read)
    m_modelState->Clear();
  ApplyModelState();
  return result;
}

ISkinUI& CGUISkinWindow::GetSkinUI()
{
  return *m_skinData;
}

CSkinModel& CGUISkinWindow::GetModel()
{
  return m_skinData->GetModel();
}

void CGUISkinWindow::SetRefreshPriority(int priority)
{
  if (priority == m_skinData->GetRefreshPriority())
    return;
  m_skinData->SetRefreshPriority(priority);
  // The threaded timer itself runs only while a skin is loaded.
  const bool threaded = priority == kNormalRefreshPriority || priority == kHighRefreshPriority;
  m_timerSerializer.SetTimerProvider(threaded ? &m_threadedTimer : m_guiTimers);
}

void CGUISkinWindow::SetBackgroundGraphics(std::unique_ptr<Graphics::I2DGraphics> graphics)
{
  m_backgroundGraphics = std::move(graphics);
  if (m_backgroundGraphics != nullptr)
    m_backgroundGraphics->SetSize(GetSize());
  Invalidate();
}

void CGUISkinWindow::SetOpacity(float opacity)
{
  // A model formula may write anything through "window.opacity".
  if (std::isnan(opacity))
    return;
  opacity = std::clamp(opacity, 0.0f, 1.0f);
  const bool changed = opacity != m_opacity;
  m_opacity = opacity;
  if (ShowOpacity() && changed)
    m_opacityChangedEvent.Notify();
}

bool CGUISkinWindow::ShowOpacity()
{
  const GUI::NativeWindowHandle window = GetNativeWindow();
  if (window == nullptr)
    return false;
  // At full opacity the mapping passes 1 slightly.
  const float alpha = (kAlphaScale * m_opacity + kAlphaFloor) * kInverse255;
  GUI::SetWindowOpacity(window, std::min(alpha, 1.0f));
  return true;
}

float CGUISkinWindow::GetOpacity() const
{
  // The native queries are not const; they change nothing.
  auto& self = const_cast<CGUISkinWindow&>(*this);
  const GUI::NativeWindowHandle window = self.GetNativeWindow();
  return window != nullptr && GUI::WindowIgnoresOpacity(window) ? 1.0f : m_opacity;
}

bool CGUISkinWindow::OnOpen(const GUI::IWindowCreateEvent& event)
{
  // Each skin starts opaque, whatever alpha the view found in its window
  // (an earlier skin's, or the one re-applied as the view moved in).
  m_opacity = 1.0f;
  ShowOpacity();
  m_invokerSerializer.SetAccepting(true);
  const bool opened = CWidgetEventsTarget::OnOpen(event);
  // A SKIN applying the widget attributes to the window may ask again.
  SetWantsKeyboardFocus(false);
  bool loaded = false;
  {
    // What the skin builds is drawn at the end, with one redraw request.
    const GUI::CLightWidget::CInvalidationHold hold;
    loaded = opened && Build();
  }
  m_parser->ResetElementHandlers();
  m_parser->ClearFileCache();
  m_factory->Reset();
  return loaded;
}

bool CGUISkinWindow::Build()
{
  AddModelThreadObject();
  const bool parsed = m_factory->Parse(m_skinFilePath.GetString());
  const int errors = m_log.GetMessagesCountOfType(CMemMessageLog::kError);
  if (m_showReport)
    ShowSkinParsingReport(m_log, this, m_showWarnings, m_showInfo);
  const Core::C2DSize size = GetSize();
  if (size.width <= 0 || size.height <= 0)
    SetSize(Core::C2DSize(kFallbackSide, kFallbackSide));
  if (!parsed || errors > 0)
  {
    // What the pass built stays until the unload that follows.
    m_log.Clear();
    return false;
  }
  // Images and cursors now live only as long as the widgets that use them.
  GUI::CResourcesManager::GetInstance().Clear(false);
  GetModel().SetState(*m_modelState);
  GetModel().GetStateChangedEvent().AddListener(&m_stateChangedCommand);
  GetModel().GetFlaggedStateChangedEvent().AddListener(&m_flaggedChangeCommand);
  m_log.Clear();
  m_invokerSerializer.Start();
  if (m_skinData->GetRefreshPriority() != 0)
    m_threadedTimer.SetEnabled(true);
  SetLoaded(true);
  return true;
}

void CGUISkinWindow::AddModelThreadObject()
{
  // Each skin starts from the usual period; its MODEL attributes may change
  // it.
  m_invokerSerializer.SetRefreshTime(kInvokerPeriodMilliseconds);
  auto object = std::make_unique<Runtime::CDynamicObject>();
  OfferInterface<Core::IRefreshTime>(*object, &m_invokerSerializer);
  // Owned by the dictionary, which DestroyObjects empties: every open adds
  // it again. A taken name is logged there and fails the build.
  GetModel().GetObjects().AddObject(kModelThreadName, object.release(), 1);
}

void CGUISkinWindow::OnDestroy(const GUI::IEvent& event)
{
  CaptureModelState();
  CWidgetEventsTarget::OnDestroy(event);
  Unload();
  CutRelayLink();
}

void CGUISkinWindow::OnSizeChanged(const GUI::ISizeEvent& event)
{
  if (m_backgroundGraphics != nullptr)
    m_backgroundGraphics->SetSize(GetSize());
  CWidgetEventsTarget::OnSizeChanged(event);
}

void CGUISkinWindow::OnMovedToWindow(const GUI::IEvent& event)
{
  CWidgetEventsTarget::OnMovedToWindow(event);
  ReapplyOpacity();
}

void CGUISkinWindow::OnRightClick(const GUI::IMouseEvent&)
{
  RunContextAction();
}

void CGUISkinWindow::OnLeftClick(const GUI::IMouseEvent& event)
{
  // A plain left click on the window's own area is swallowed as well.
  if (event.IsModifierDown(GUI::kModifierControl))
    RunContextAction();
}

void CGUISkinWindow::RunContextAction()
{
  if (m_contextAction != nullptr)
    m_contextAction->Execute();
}

void CGUISkinWindow::Unload()
{
  m_threadedTimer.SetEnabled(false);
  // A post belongs to the skin it was made for: from here until the next
  // skin's opening, posts are refused, and what is queued goes below.
  m_invokerSerializer.SetAccepting(false);
  m_invokerSerializer.Stop();
  m_invokerSerializer.Clear();
  GetModel().GetStateChangedEvent().RemoveListener(&m_stateChangedCommand);
  GetModel().GetFlaggedStateChangedEvent().RemoveListener(&m_flaggedChangeCommand);
  // Hidden while the skin comes apart, so that what leaves (each collection
  // item among them) asks for no redraw of its place in a view that is
  // going; shown again for the next view made from this window.
  const bool hide = HasNativeView() && IsVisible();
  if (hide)
    SetVisible(false);
  {
    // Nor does a leaving light widget; a host that stays is asked once.
    const GUI::CLightWidget::CInvalidationHold hold;
    m_skinData->Clear();
  }
  if (hide)
    SetVisible(true);
  // What was posted while the skin came apart.
  m_invokerSerializer.Clear();
  SetLoaded(false);
}

void CGUISkinWindow::CaptureModelState()
{
  if (m_loaded && HasNativeView())
    GetModel().GetState(*m_modelState);
}

void CGUISkinWindow::ApplyModelState()
{
  // The flagged-change command listens only while a skin is loaded.
  Core::IEventProvider& flagged = GetModel().GetFlaggedStateChangedEvent();
  if (m_loaded)
    flagged.RemoveListener(&m_flaggedChangeCommand);
  GetModel().SetState(*m_modelState);
  if (m_loaded)
    flagged.AddListener(&m_flaggedChangeCommand);
}

void CGUISkinWindow::SetLoaded(bool loaded)
{
  if (loaded == m_loaded)
    return;
  m_loaded = loaded;
  m_loadedEvent.Notify();
}

void CGUISkinWindow::CutRelayLink()
{
  if (m_relayLink == nullptr)
    return;
  *m_relayLink = nullptr;
  m_relayLink.reset();
}

void CGUISkinWindow::OnModelStateChanged()
{
  if (!HasNativeView())
    return;
  if (m_relayLink == nullptr)
    m_relayLink = std::make_shared<Core::CEventProvider*>(&m_stateChangedRelay);
  // Later, even on this thread: owner code never runs inside the model's
  // notification.
  m_guiInvoker->InvokeAsync(new CRelayCommand(m_relayLink), true);
}

void CGUISkinWindow::OnFlaggedStateChanged()
{
  m_changePending = true;
}

void CGUISkinWindow::OnCaptureBegin()
{
  m_changePending = false;
}

void CGUISkinWindow::OnCaptureEnd()
{
  if (!m_changePending)
    return;
  m_changePending = false;
  if (m_historyManager != nullptr)
    m_historyManager->RecordState();
}

} // namespace Tessel::SkinEngine
