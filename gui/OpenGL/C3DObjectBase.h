#pragma once

#include <vector>

#include "foundation/Core/CEventProvider.h"
#include "foundation/Core/TCommand.h"
#include "gui/OpenGL/I3DObject.h"

namespace Tessel::GUI::OpenGL {

// Everything of a 3D object but its own geometry, which subclasses draw in
// DrawObject. A new object is visible, opaque and at the origin.
//
// Changes rise through the tree: each node listens to its children's
// changed events and passes them on only while it is visible itself, so a
// hidden branch never makes the viewer redraw. The opacity is stored here
// and applied by the subclasses in their colours.
//
// Threads: the GUI thread, with the viewer's GL context current for Draw.
class C3DObjectBase : public virtual I3DObject
{
public:
  C3DObjectBase() = default;
  C3DObjectBase(const C3DObjectBase&) = delete;
  C3DObjectBase& operator=(const C3DObjectBase&) = delete;
  // Deletes the children, in the order they were added.
  ~C3DObjectBase() override;

  // On a change: stores and notifies, hiding included.
  void SetVisible(bool visible) override;
  bool IsVisible() const override { return m_visible; }
  // On a change: stores; notifies only while visible.
  void SetOpacity(float opacity) override;
  float GetOpacity() const override { return m_opacity; }
  // Stores and notifies once, without comparing.
  void SetPosition(const C3DPoint& position) override;
  // Within the node's translation: its own geometry, then its visible
  // children in the order they were added.
  void Draw() override;
  // Ignores a null child; otherwise takes it over and notifies.
  void AddChild(I3DObject* child) override;
  void RemoveChild(I3DObject* child) override;
  Core::IEventProvider& GetChangedEvent() override { return m_changedEvent; }

  // The node's own geometry, in the node's frame.
  virtual void DrawObject() = 0;

protected:
  // Notifies the changed event while the node is visible.
  void NotifyChanged();
  // Runs NotifyChanged: what subclasses register on their data sources'
  // change events, as the node does on its children's.
  Core::ICommand& GetChildChangedCommand() { return m_childChanged; }

private:
  Core::TCommand<C3DObjectBase> m_childChanged{this, &C3DObjectBase::NotifyChanged};
  float m_opacity = 1.0f;
  bool m_visible = true;
  C3DPoint m_position;
  Core::CEventProvider m_changedEvent;
  std::vector<I3DObject*> m_children;
};

} // namespace Tessel::GUI::OpenGL
