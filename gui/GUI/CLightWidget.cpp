#include "gui/GUI/CLightWidget.h"

#include <algorithm>
#include <iterator>

#include "foundation/Containers/TStd2WaysIterator.h"
#include "gui/GUI/CCursor.h"
#include "gui/GUI/IInputManager.h"
#include "gui/GUI/IWidget.h"
#include "gui/GUI/LightWidgetScreen.h"

namespace Tessel::GUI {

namespace {

// The child list seen as its widgets.
struct SEntryToWidget
{
  static ILightWidget& Convert(Core::TOwnership<ILightWidget>& entry) { return *entry.GetObject(); }
  static const ILightWidget& Convert(const Core::TOwnership<ILightWidget>& entry) { return *entry.GetObject(); }
};

Core::C2DRectangle ChildRectangle(ILightWidget& child)
{
  return Core::C2DRectangle(child.GetPosition(), child.GetSize());
}

// Walks down and compares addresses only: an input manager may still hold a
// widget that left the tree and is gone.
bool SubtreeHolds(ILightWidget& root, const ILightWidget* widget)
{
  if (&root == widget)
    return true;
  const std::unique_ptr<Containers::TI2WaysIterator<ILightWidget>> children(root.GetChildren());
  for (children->First(); !children->IsDone(); children->Next())
    if (SubtreeHolds(children->Current(), widget))
      return true;
  return false;
}

// A subtree leaving its tree takes the focus and capture it holds along:
// once cut off, its widgets can no longer reach the manager to clear them
// when they are destroyed, and the manager would keep a dangling pointer.
// The manager is then told, for what else it keeps of the tree.
void ReleaseInputWithin(IInputManager* manager, ILightWidget& subtree)
{
  if (manager == nullptr)
    return;
  ILightWidget* focus = manager->GetFocus();
  if (focus != nullptr && SubtreeHolds(subtree, focus))
    manager->SetFocus(nullptr);
  ILightWidget* capture = manager->GetCapture();
  if (capture != nullptr && SubtreeHolds(subtree, capture))
    manager->SetCapture(nullptr);
  manager->OnSubtreeLeaving(subtree);
}

} // namespace

CLightWidget::CLightWidget() : m_cursor(CCursor::CreateSystemCursor(0)) {}

CLightWidget::~CLightWidget()
{
  // The derived part is gone: GetSize answers the size kept by
  // DisconnectGraphics while the parent invalidates the area left behind.
  m_destroying = true;
  ReleaseInputWithin(GetInputManager(), *this);
  if (m_parent != nullptr)
    m_parent->RemoveChild(this);
  RemoveAllChildren();
}

void CLightWidget::SetEnabled(bool enabled)
{
  if (enabled == m_enabled)
    return;
  m_enabled = enabled;
  UpdateState();
  m_enabledChanged.Notify();
}

NativeWindowHandle CLightWidget::GetNativeWindow()
{
  IWidget* host = GetHost();
  return host != nullptr ? host->GetNativeWindow() : nullptr;
}

void CLightWidget::SetVisible(bool visible)
{
  if (visible == m_visible)
    return;
  if (m_visible)
    Invalidate();
  m_visible = visible;
  if (m_visible)
    Invalidate();
  m_visibleChanged.Notify();
}

bool CLightWidget::IsShown()
{
  if (!m_visible)
    return false;
  IWidget* host = GetHost();
  return host != nullptr && host->IsShown();
}

void CLightWidget::SetPosition(const Core::C2DPoint& position)
{
  if (position == m_position)
    return;
  StorePosition(position);
}

void CLightWidget::MoveBy(const Core::C2DPoint& delta)
{
  if (delta == Core::C2DPoint())
    return;
  Core::C2DPoint position = m_position;
  position += delta;
  if (position != m_position)
    StorePosition(position);
}

void CLightWidget::StorePosition(const Core::C2DPoint& position)
{
  TellParentPlaceChanged();
  if (IsShown())
  {
    Invalidate();
    m_position = position;
    Invalidate();
  }
  else
  {
    m_position = position;
    // Tells nobody; marks the buffered pixels of the ancestors stale.
    Invalidate();
  }
  m_positionChanged.Notify();
}

void CLightWidget::BringToFront()
{
  ILightWidget* parent = m_parent;
  if (parent == nullptr)
    return;
  const bool owned = parent->RemoveChild(this);
  parent->AddChild(this, owned);
  if (IsShown())
    Invalidate();
}

bool CLightWidget::IsTransparent()
{
  Graphics::I2DGraphics* graphics = m_destroying ? nullptr : GetGraphics();
  return (graphics != nullptr && graphics->IsTransparent()) || m_alpha < 1.0f;
}

void CLightWidget::SetFocus(bool focus)
{
  IInputManager* manager = GetInputManager();
  if (manager == nullptr)
    return;
  if (focus)
    manager->SetFocus(this);
  else if (manager->GetFocus() == this)
    manager->SetFocus(nullptr);
}

bool CLightWidget::HasFocus()
{
  IInputManager* manager = GetInputManager();
  return manager != nullptr && manager->GetFocus() == this;
}

void CLightWidget::SetAlpha(float alpha)
{
  // NaN never equals itself: a second NaN is no change either.
  if (alpha == m_alpha || (alpha != alpha && m_alpha != m_alpha))
    return;
  m_alpha = alpha;
  // Also when not shown: that tells nobody but marks buffered pixels stale.
  Invalidate();
  m_alphaChanged.Notify();
}

void CLightWidget::SetWantsKeyboardFocus(bool wants)
{
  const bool changed = wants != m_mouseTarget.WantsKeyboardFocus();
  m_mouseTarget.SetWantsKeyboardFocus(wants);
  if (changed && wants && IsMouseOver())
    SetFocus(true);
}

bool CLightWidget::HitTest(const Core::C2DPoint& point)
{
  return m_recursiveGraphics.HitTest(point);
}

void CLightWidget::InvalidateRect(const Core::C2DRectangle& rectangle)
{
  if (rectangle.width <= 0 || rectangle.height <= 0)
    return;
  if (CInvalidationHold::IsHeld())
  {
    InvalidateHeld(rectangle);
    return;
  }
  Core::C2DPoint origin(rectangle.x, rectangle.y);
  origin += m_position;
  const Core::C2DRectangle inParent(origin, Core::C2DSize(rectangle.width, rectangle.height));
  if (!IsShown())
  {
    // Nobody is told, but the buffered pixels of this widget go stale, and
    // those of its ancestors too when the host is what is hidden or absent
    // (they are not shown either, so they tell nobody).
    m_recursiveGraphics.SetDirty();
    if (m_visible && m_parent != nullptr)
      m_parent->InvalidateRect(inParent);
    return;
  }
  if (m_parent != nullptr)
    m_parent->InvalidateRect(
      TrimmedBySiblingsAbove(inParent.Intersection(Core::C2DRectangle(Core::C2DPoint(), m_parent->GetSize()))));
  else if (m_host != nullptr)
    m_host->InvalidateRect(rectangle);
  m_invalidatedRect.Notify(rectangle);
  m_invalidated.Notify();
}

Core::C2DRectangle CLightWidget::TrimmedBySiblingsAbove(Core::C2DRectangle area)
{
  const auto trimBy = [&](ILightWidget& sibling) {
    if (sibling.IsVisible() && !sibling.IsTransparent())
      area.AdjustToRectangle(ChildRectangle(sibling));
  };
  // Only the siblings just above are asked: the trim merely narrows the
  // request, and asking them all made every invalidation, and so building
  // a parent of many children, cost the number of its children. A light
  // widget parent finds this widget's place at once and needs no iterator:
  // a redraw request allocates nothing.
  int reach = kTrimReach;
  if (CLightWidget* parent = m_lightParent)
  {
    const auto found = parent->m_childIndex.find(this);
    if (found != parent->m_childIndex.end())
      for (auto sibling = std::next(found->second); sibling != parent->m_children.end() && reach-- > 0; ++sibling)
        trimBy(*sibling->GetObject());
    return area;
  }
  std::unique_ptr<Containers::TI2WaysIterator<ILightWidget>> siblings(m_parent->GetChildren());
  bool above = false;
  for (siblings->First(); !siblings->IsDone() && reach > 0; siblings->Next())
  {
    if (above)
    {
      trimBy(siblings->Current());
      --reach;
    }
    above = above || &siblings->Current() == static_cast<ILightWidget*>(this);
  }
  return area;
}

void CLightWidget::InvalidateHeld(const Core::C2DRectangle& rectangle)
{
  // The same widgets go stale as under a redraw request: this one, and its
  // ancestors up to the first hidden one. A parent that is no light widget
  // is asked as usual.
  Core::C2DPoint origin(rectangle.x, rectangle.y);
  for (CLightWidget* widget = this;; widget = widget->m_lightParent)
  {
    widget->m_recursiveGraphics.SetDirty();
    if (!widget->m_visible)
      return;
    origin += widget->m_position;
    if (widget->m_parent == nullptr)
    {
      if (widget->m_host != nullptr)
        CInvalidationHold::NoteHost(widget->m_host);
      return;
    }
    if (widget->m_lightParent == nullptr)
    {
      widget->m_parent->InvalidateRect(Core::C2DRectangle(origin, Core::C2DSize(rectangle.width, rectangle.height)));
      return;
    }
  }
}

void CLightWidget::Invalidate()
{
  InvalidateRect(GetOwnRectangle());
}

void CLightWidget::SetCursor(const ICursor* cursor)
{
  m_cursor.reset(cursor != nullptr ? cursor->Clone() : nullptr);
}

Core::C2DPoint CLightWidget::GetPositionInHost()
{
  Core::C2DPoint position = m_position;
  for (ILightWidget* ancestor = m_parent; ancestor != nullptr; ancestor = ancestor->GetParent())
    position += ancestor->GetPosition();
  return position;
}

IWidget* CLightWidget::GetHost()
{
  return m_parent != nullptr ? m_parent->GetHost() : m_host;
}

IInputManager* CLightWidget::GetInputManager()
{
  return m_parent != nullptr ? m_parent->GetInputManager() : m_inputManager;
}

void CLightWidget::SetHost(IWidget* host, IInputManager* manager)
{
  if (m_parent != nullptr)
    m_parent->RemoveChild(this);
  else if (m_inputManager != manager)
    ReleaseInputWithin(m_inputManager, *this);
  if (m_host != nullptr && m_host != host)
    CInvalidationHold::ForgetHost(m_host);
  m_parent = nullptr;
  m_lightParent = nullptr;
  m_host = host;
  m_inputManager = manager;
}

void CLightWidget::SetParent(ILightWidget* parent, bool owned)
{
  // A widget under itself would make every walk up the tree endless.
  for (ILightWidget* ancestor = parent; ancestor != nullptr; ancestor = ancestor->GetParent())
    if (ancestor == static_cast<ILightWidget*>(this))
      return;
  if (parent != m_parent)
  {
    ILightWidget* old = m_parent;
    if (old != nullptr)
      old->RemoveChild(this);
    m_parent = parent;
    m_lightParent = dynamic_cast<CLightWidget*>(parent);
    if (parent != nullptr)
      parent->AddChild(this, owned);
  }
  if (m_host != nullptr)
    CInvalidationHold::ForgetHost(m_host);
  m_host = nullptr;
  m_inputManager = nullptr;
}

void CLightWidget::AddChild(ILightWidget* child, bool owned)
{
  // A widget under itself would make every walk up the tree endless.
  if (child == nullptr)
    return;
  for (ILightWidget* ancestor = this; ancestor != nullptr; ancestor = ancestor->GetParent())
    if (ancestor == child)
      return;
  child->SetParent(this, owned);
  if (const auto found = m_childIndex.find(child); found != m_childIndex.end())
  {
    found->second->Set(child, owned ? 1 : 0);
    return;
  }
  m_children.emplace_back(child, owned ? 1 : 0);
  m_childIndex.emplace(child, std::prev(m_children.end()));
  DropChildGrid();
  InvalidateRect(ChildRectangle(*child));
}

bool CLightWidget::RemoveChild(ILightWidget* child)
{
  const auto indexed = m_childIndex.find(child);
  if (indexed == m_childIndex.end())
    return false;
  const auto found = indexed->second;
  m_childIndex.erase(indexed);
  ReleaseInputWithin(GetInputManager(), *child);
  const bool owned = found->GetOwned() == 1;
  found->Set(child, 0);
  m_children.erase(found);
  DropChildGrid();
  child->SetParent(nullptr, true);
  InvalidateRect(ChildRectangle(*child));
  return owned;
}

void CLightWidget::RemoveAllChildren()
{
  // Taken out first: an owned child being destroyed looks for itself in
  // this list.
  IInputManager* manager = GetInputManager();
  for (Entry& entry : m_children)
    ReleaseInputWithin(manager, *entry.GetObject());
  std::list<Entry> children;
  children.swap(m_children);
  m_childIndex.clear();
  DropChildGrid();
  for (Entry& entry : children)
  {
    ILightWidget* child = entry.GetObject();
    InvalidateRect(ChildRectangle(*child));
    if (entry.GetOwned() != 1 && child->GetParent() == this)
      child->SetParent(nullptr, true);
    entry.Set(nullptr, 0);
  }
}

Containers::TI2WaysIterator<ILightWidget>* CLightWidget::GetChildren()
{
  return new Containers::TStd2WaysIterator<std::list<Entry>, SEntryToWidget, ILightWidget>(m_children);
}

Core::C2DPoint CLightWidget::GetScreenPosition()
{
  return GetLightWidgetScreenPosition(*this);
}

void CLightWidget::SetSize(const Core::C2DSize& size)
{
  Graphics::I2DGraphics* graphics = m_destroying ? nullptr : GetGraphics();
  if (graphics != nullptr)
    graphics->SetSize(size);
}

Core::C2DSize CLightWidget::GetSize() const
{
  if (m_destroying)
    return m_lastSize;
  const Graphics::I2DGraphics* graphics = GetGraphics();
  return graphics != nullptr ? graphics->GetSize() : Core::C2DSize();
}

void CLightWidget::ConnectGraphics()
{
  Graphics::I2DGraphics* graphics = GetGraphics();
  if (graphics == nullptr || m_connected != nullptr)
    return;
  graphics->GetRedrawEvent().AddListener(m_redrawCommand);
  graphics->GetSizeChangedEvent().AddListener(m_resizeCommand);
  m_connected = graphics;
  m_lastSize = graphics->GetSize();
  TellParentPlaceChanged();
}

void CLightWidget::OnGraphicsResized()
{
  // A smaller widget leaves pixels behind that only the parent repaints.
  const Core::C2DSize size = GetSize();
  const Core::C2DSize covered(std::max(size.width, m_lastSize.width), std::max(size.height, m_lastSize.height));
  m_lastSize = size;
  TellParentPlaceChanged();
  InvalidateRect(Core::C2DRectangle(Core::C2DPoint(), covered));
}

void CLightWidget::DisconnectGraphics()
{
  if (m_connected == nullptr)
    return;
  m_lastSize = m_connected->GetSize();
  m_connected->GetRedrawEvent().RemoveListener(&m_redrawCommand);
  m_connected->GetSizeChangedEvent().RemoveListener(&m_resizeCommand);
  m_connected = nullptr;
  TellParentPlaceChanged();
}

std::shared_ptr<const CChildGrid> CLightWidget::GetChildGrid()
{
  if (m_childGrid != nullptr || m_childGridRefused || m_children.size() < kGridFrom)
    return m_childGrid;
  // A child files its place only while its size changes reach it.
  std::vector<CChildGrid::SPlace> places;
  places.reserve(m_children.size());
  for (Entry& entry : m_children)
  {
    auto* child = dynamic_cast<CLightWidget*>(entry.GetObject());
    if (child == nullptr || child->m_connected == nullptr || child->m_lightParent != this)
    {
      m_childGridRefused = true;
      return nullptr;
    }
    places.push_back({child, ChildRectangle(*child)});
  }
  m_childGrid = std::make_shared<const CChildGrid>(std::move(places));
  return m_childGrid;
}

void CLightWidget::DropChildGrid()
{
  m_childGrid.reset();
  m_childGridRefused = false;
}

void CLightWidget::TellParentPlaceChanged()
{
  if (m_lightParent != nullptr)
    m_lightParent->DropChildGrid();
}

Core::C2DRectangle CLightWidget::GetOwnRectangle() const
{
  return Core::C2DRectangle(Core::C2DPoint(), GetSize());
}

void CLightWidget::UpdateState()
{
  EWidgetState state = kStateNormal;
  if (!m_enabled)
    state = kStateDisabled;
  else if (IsMouseOver())
    state = kStateMouseOver;
  else if (HasFocus())
    state = kStateFocused;
  m_state.SetValue(state);
}

} // namespace Tessel::GUI
