#pragma once

#include <list>
#include <memory>
#include <unordered_map>

#include "foundation/Core/CEventProvider.h"
#include "foundation/Core/TArgCommand.h"
#include "foundation/Core/TArgEventProvider.h"
#include "foundation/Core/TCommand.h"
#include "foundation/Core/TOwnership.h"
#include "foundation/Core/TValue.h"
#include "gui/GUI/CChildGrid.h"
#include "gui/GUI/CKeyboardTarget.h"
#include "gui/GUI/CMouseTarget.h"
#include "gui/GUI/ICursor.h"
#include "gui/GUI/ILightWidget.h"

namespace Tessel::Graphics {
class IBitmap;
}

namespace Tessel::GUI {

// The base of every widget without a view of its own: a node of a tree whose
// root a native widget hosts. It keeps the widget's flags, position, alpha,
// cursor and state (0 disabled, 1 normal, 2 focused, 3 mouse over; mouse
// over wins), passes redraw requests up, clipped to the parent and trimmed
// by the opaque siblings just above it (the nearest few), and routes the
// host's input through its own targets to the user targets a derived class
// fills in.
//
// A derived class supplies GetGraphics and calls ConnectGraphics once its
// graphics exist and DisconnectGraphics before they go.
//
// Destruction leaves no dangling link: the widget leaves its parent's list
// and its input manager's focus and capture (also where a descendant holds
// them), and the children it does not own lose their parent link (as they
// do after RemoveAllChildren).
//
// Threads: the GUI thread.
class CLightWidget : public virtual ILightWidget
{
public:
  // Draws the widget's graphics and then its visible children, each
  // translated to its place and clipped to its rectangle; applies the
  // widget's alpha and, for a buffered widget, keeps the subtree's pixels in
  // a 32-bit off-screen bitmap repainted only after an invalidation inside.
  class CRecursiveGraphics : public virtual Graphics::I2DGraphics
  {
  public:
    explicit CRecursiveGraphics(CLightWidget& owner);
    CRecursiveGraphics(const CRecursiveGraphics&) = delete;
    CRecursiveGraphics& operator=(const CRecursiveGraphics&) = delete;
    ~CRecursiveGraphics() override;

    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* update) override;
    // Asks the children in list order whatever their visibility: the host's
    // hit test is the one that routes events.
    bool HitTest(const Core::C2DPoint& point) override;
    RedrawEvent& GetRedrawEvent() override { return m_redrawEvent; }
    bool IsTransparent() override;
    void SetSize(const Core::C2DSize& size) override;
    Core::C2DSize GetSize() const override;
    Core::IEventProvider& GetSizeChangedEvent() override;

    bool IsBuffered() const { return m_buffered; }
    // Turning buffering off lets the off-screen bitmap go.
    void SetBuffered(bool buffered);
    // The kept pixels are stale: the next draw repaints them.
    void SetDirty() { m_dirty = true; }
    // The off-screen bitmap; null until a draw needed one.
    const Graphics::IBitmap* GetBitmap() const { return m_bitmap.get(); }

  private:
    void OnInvalidated(const Core::C2DRectangle& rectangle);
    void DrawContent(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion& region);
    void DrawThroughBitmap(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* given,
                           const Graphics::ISimple2DRegion& region, std::uint8_t alpha);

    CLightWidget& m_owner;
    Core::TArgEventProvider<const Core::C2DRectangle&> m_redrawEvent;
    Core::TArgCommand<CRecursiveGraphics, const Core::C2DRectangle&> m_invalidatedCommand;
    bool m_buffered = false;
    std::unique_ptr<Graphics::IBitmap> m_bitmap;
    bool m_dirty = true;
  };

  // While one lives on a thread, an invalidation of that thread's light
  // widgets only marks the kept pixels of the widget and its visible
  // ancestors stale and notes the host of its tree; it tells no listener and
  // asks no sibling. The last one to go asks each noted host once for a
  // redraw of its whole view. Building or tearing down a tree of many
  // widgets so costs one redraw request, not a few per widget. A host that
  // its root leaves meanwhile is forgotten, so a host going with its tree is
  // never asked.
  class CInvalidationHold
  {
  public:
    CInvalidationHold();
    ~CInvalidationHold();
    CInvalidationHold(const CInvalidationHold&) = delete;
    CInvalidationHold& operator=(const CInvalidationHold&) = delete;

    // Whether one lives on this thread.
    static bool IsHeld();

  private:
    friend class CLightWidget;
    static void NoteHost(IWidget* host);
    static void ForgetHost(IWidget* host);
  };

  // Updates the state, passes the event to the user mouse target, tells the
  // input-event listeners, then takes the focus where a press or an entry
  // asks for it.
  class CLightMouseTarget : public IMouseTarget
  {
  public:
    explicit CLightMouseTarget(CLightWidget& owner) : m_owner(owner) {}
    void OnLeftButtonDown(const IMouseEvent& event) override;
    void OnLeftButtonUp(const IMouseEvent& event) override;
    void OnLeftClick(const IMouseEvent& event) override;
    void OnLeftDoubleClick(const IMouseEvent& event) override;
    void OnRightButtonDown(const IMouseEvent& event) override;
    void OnRightButtonUp(const IMouseEvent& event) override;
    void OnRightClick(const IMouseEvent& event) override;
    void OnRightDoubleClick(const IMouseEvent& event) override;
    void OnMouseEnter(const IMouseEvent& event) override;
    void OnMouseMove(const IMouseEvent& event) override;
    void OnMouseHover(const IMouseEvent& event) override;
    void OnMouseLeave(const IMouseEvent& event) override;
    void OnMouseDrag(const IMouseEvent& event) override;
    void OnMouseWheel(const IMouseWheelEvent& event) override;

    bool IsMouseOver() const { return m_mouseOver; }
    bool WantsKeyboardFocus() const { return m_wantsKeyboardFocus; }
    void SetWantsKeyboardFocus(bool wants) { m_wantsKeyboardFocus = wants; }

  private:
    void SetMouseOver(bool over);
    // Passes the event to the user target, then tells the input-event
    // listeners.
    template <typename E>
    void Forward(void (IMouseTarget::*operation)(const E&), const E& event);

    CLightWidget& m_owner;
    bool m_mouseOver = false;
    bool m_wantsKeyboardFocus = false;
  };

  // Passes key and focus events to the user keyboard target and tells the
  // input-event listeners; focus changes update the state first.
  class CLightKeyboardTarget : public IKeyboardTarget
  {
  public:
    explicit CLightKeyboardTarget(CLightWidget& owner) : m_owner(owner) {}
    void OnKeyDown(const IKeyEvent& event) override;
    void OnKeyUp(const IKeyEvent& event) override;
    void OnKeyEvent(const IKeyEvent& event) override;
    bool AcceptsKeyEvent(const IKeyEvent& event) override;
    void OnFocusGained(const IEvent& event) override;
    void OnFocusLost(const IEvent& event) override;

  private:
    CLightWidget& m_owner;
  };

  // Starts with the arrow cursor.
  CLightWidget();
  CLightWidget(const CLightWidget&) = delete;
  CLightWidget& operator=(const CLightWidget&) = delete;
  ~CLightWidget() override;

  // IConstEnable, IEnable
  bool IsEnabled() const override { return m_enabled; }
  Core::IEventProvider& GetEnabledChangedEvent() override { return m_enabledChanged; }
  void SetEnabled(bool enabled) override;

  // IObject
  NativeWindowHandle GetNativeWindow() override;
  void SetVisible(bool visible) override;
  bool IsVisible() const override { return m_visible; }
  // The parent's visibility is not consulted: a hidden parent skips its
  // children when drawing.
  bool IsShown() override;
  Core::IEventProvider& GetVisibleChangedEvent() override { return m_visibleChanged; }
  void SetPosition(const Core::C2DPoint& position) override;
  void MoveBy(const Core::C2DPoint& delta) override;
  Core::C2DPoint GetPosition() override { return m_position; }
  void BringToFront() override;
  bool IsTransparent() override;
  void SetFocus(bool focus) override;
  bool HasFocus() override;
  Core::IEventProvider& GetFocusChangedEvent() override { return m_focusChanged; }
  // Stored as given; drawing saturates the alpha byte.
  void SetAlpha(float alpha) override;
  float GetAlpha() const override { return m_alpha; }
  Core::IEventProvider& GetAlphaChangedEvent() override { return m_alphaChanged; }
  InputEventProvider& GetEventProvider() override { return m_inputEvents; }

  // IWidgetBase
  void SetWantsKeyboardFocus(bool wants) override;
  bool WantsKeyboardFocus() const override { return m_mouseTarget.WantsKeyboardFocus(); }
  bool IsMouseOver() const override { return m_mouseTarget.IsMouseOver(); }
  bool HitTest(const Core::C2DPoint& point) override;
  MousePositionEventProvider& GetMousePositionEvent() override { return m_mousePosition; }
  Core::IEventProvider& GetMouseOverChangedEvent() override { return m_mouseOverChanged; }
  void SetHitTestEnabled(bool enabled) override { m_hitTestEnabled = enabled; }
  bool IsHitTestEnabled() const override { return m_hitTestEnabled; }
  void InvalidateRect(const Core::C2DRectangle& rectangle) override;
  void Invalidate() override;
  void SetCursor(const ICursor* cursor) override;
  ICursor* GetCursor() override { return m_cursor.get(); }
  Core::C2DPoint GetPositionInHost() override;

  // ILightWidget
  IWidget* GetHost() override;
  IInputManager* GetInputManager() override;
  void SetHost(IWidget* host, IInputManager* manager) override;
  ILightWidget* GetParent() override { return m_parent; }
  void SetParent(ILightWidget* parent, bool owned) override;
  void AddChild(ILightWidget* child, bool owned) override;
  bool RemoveChild(ILightWidget* child) override;
  void RemoveAllChildren() override;
  Containers::TI2WaysIterator<ILightWidget>* GetChildren() override;
  Graphics::I2DGraphics& GetRecursiveGraphics() override { return m_recursiveGraphics; }
  IKeyboardTarget& GetKeyboardTarget() override { return m_keyboardTarget; }
  IMouseTarget& GetMouseTarget() override { return m_mouseTarget; }
  Core::TIValue<EWidgetState>& GetState() override { return m_state; }
  void SetBuffered(bool buffered) override { m_recursiveGraphics.SetBuffered(buffered); }
  bool IsBuffered() const override { return m_recursiveGraphics.IsBuffered(); }

  // Own operations.
  // The children filed by place, for finding those at a point or in an area
  // without asking their siblings; built at the first call after the
  // children came, went, moved or changed size. Null while they are few, or
  // when one of them could move or resize untold (it is no light widget
  // following its graphics).
  std::shared_ptr<const CChildGrid> GetChildGrid();
  // The widget's origin on the screen, through the host's view.
  virtual Core::C2DPoint GetScreenPosition();
  virtual Core::IEventProvider& GetInvalidatedEvent() { return m_invalidated; }
  virtual Core::TIArgEventProvider<const Core::C2DRectangle&>& GetInvalidatedRectEvent()
  {
    return m_invalidatedRect;
  }
  // I2DSize: the graphics' size. The base class never notifies the event.
  void SetSize(const Core::C2DSize& size) override;
  Core::C2DSize GetSize() const override;
  Core::IEventProvider& GetSizeChangedEvent() override { return m_sizeChanged; }
  virtual IKeyboardTarget& GetUserKeyboardTarget() { return m_userKeyboardTarget; }
  virtual IMouseTarget& GetUserMouseTarget() { return m_userMouseTarget; }

protected:
  // Follows the graphics' redraw requests and size changes.
  void ConnectGraphics();
  void DisconnectGraphics();
  Core::IEventProvider& GetPositionChangedEvent() { return m_positionChanged; }

private:
  using Entry = Core::TOwnership<ILightWidget>;

  // The rectangle of (0, 0) and the graphics' size.
  Core::C2DRectangle GetOwnRectangle() const;
  // An invalidation while a CInvalidationHold lives.
  void InvalidateHeld(const Core::C2DRectangle& rectangle);
  // The area, in the parent's coordinates, less the bands that the opaque
  // siblings just above this widget cover across it (they repaint them).
  Core::C2DRectangle TrimmedBySiblingsAbove(Core::C2DRectangle area);
  void UpdateState();
  // Invalidates the area covered before or after the graphics' new size.
  void OnGraphicsResized();
  void StorePosition(const Core::C2DPoint& position);
  // The children's places changed: the grid is built again when next asked.
  void DropChildGrid();
  // This widget's place in its parent changed.
  void TellParentPlaceChanged();

  // How many siblings above an invalidation is trimmed by, at most.
  static constexpr int kTrimReach = 8;

  // How many children a grid is worth building for.
  static constexpr std::size_t kGridFrom = 32;

  std::list<Entry> m_children;
  // Each child's place in m_children: adding, removing and invalidating a
  // child cost the same whatever the number of its siblings.
  std::unordered_map<const ILightWidget*, std::list<Entry>::iterator> m_childIndex;
  bool m_visible = true;
  bool m_enabled = true;
  bool m_hitTestEnabled = true;
  Core::C2DPoint m_position;
  float m_alpha = 1.0f;
  Core::TValue<EWidgetState> m_state{kStateNormal};
  std::unique_ptr<ICursor> m_cursor;
  ILightWidget* m_parent = nullptr;
  // The parent when it is a light widget: it finds this widget's place and
  // files its children by place.
  CLightWidget* m_lightParent = nullptr;
  std::shared_ptr<const CChildGrid> m_childGrid;
  // Set when the children were found unfit for a grid, until they change.
  bool m_childGridRefused = false;
  IWidget* m_host = nullptr;
  IInputManager* m_inputManager = nullptr;
  Core::CEventProvider m_visibleChanged;
  Core::CEventProvider m_enabledChanged;
  Core::CEventProvider m_positionChanged;
  Core::CEventProvider m_invalidated;
  Core::TArgEventProvider<const Core::C2DRectangle&> m_invalidatedRect;
  Core::CEventProvider m_sizeChanged;
  Core::CEventProvider m_mouseOverChanged;
  Core::CEventProvider m_focusChanged;
  Core::CEventProvider m_alphaChanged;
  Core::TArgEventProvider<const Core::C2DPoint&> m_mousePosition;
  Core::TArgEventProvider<const IEvent&> m_inputEvents;
  CKeyboardTarget m_userKeyboardTarget{nullptr};
  CMouseTarget m_userMouseTarget{nullptr};
  CLightMouseTarget m_mouseTarget{*this};
  CLightKeyboardTarget m_keyboardTarget{*this};
  CRecursiveGraphics m_recursiveGraphics{*this};
  Core::TArgCommand<IWidgetBase, const Core::C2DRectangle&> m_redrawCommand{this, &IWidgetBase::InvalidateRect};
  Core::TCommand<CLightWidget> m_resizeCommand{this, &CLightWidget::OnGraphicsResized};
  // The graphics ConnectGraphics subscribed to; null when not connected.
  Graphics::I2DGraphics* m_connected = nullptr;
  // Set by the destructor, when the derived part and its graphics are gone.
  bool m_destroying = false;
  // The graphics' size as last seen by ConnectGraphics, a resize or
  // DisconnectGraphics.
  Core::C2DSize m_lastSize;
};

} // namespace Tessel::GUI
