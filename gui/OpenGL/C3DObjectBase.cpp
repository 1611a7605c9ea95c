/*
 * Keeps a node's state and owned children and turns changes into events. Draw recurses inside a
 * pushed matrix, so each translation adds to those of its ancestors. A child's event runs
 * NotifyChanged here, which can pass it on to this node's own listeners.
 */
#include "gui/OpenGL/C3DObjectBase.h"

#include <algorithm>

#include <GL/gl.h>

namespace Tessel::GUI::OpenGL {

C3DObjectBase::~C3DObjectBase()
{
  for (I3DObject* child : m_children)
  {
    // Unhooked while the child still exists, since its event is reached through it.
    child->GetChangedEvent().RemoveListener(&m_childChanged);
    delete child;
  }
}

void C3DObjectBase::SetVisible(bool visible)
{
  if (visible == m_visible)
    return;
  m_visible = visible;
  // Notified directly: NotifyChanged would test the new m_visible and swallow the hiding.
  m_changedEvent.Notify();
}

void C3DObjectBase::SetOpacity(float opacity)
{
  if (opacity == m_opacity)
    return;
  m_opacity = opacity;
  NotifyChanged();
}

void C3DObjectBase::SetPosition(const C3DPoint& position)
{
  m_position = position;
  m_changedEvent.Notify();
}

void C3DObjectBase::Draw()
{
  glPushMatrix();
  glTranslatef(m_position.x, m_position.y, m_position.z);
  DrawObject();
  for (I3DObject* child : m_children)
  {
    if (child->IsVisible())
      child->Draw();
  }
  glPopMatrix();
}

void C3DObjectBase::AddChild(I3DObject* child)
{
  if (child == nullptr)
    return;
  child->GetChangedEvent().AddListener(m_childChanged);
  m_children.push_back(child);
  m_changedEvent.Notify();
}

void C3DObjectBase::RemoveChild(I3DObject* child)
{
  const auto found = std::find(m_children.begin(), m_children.end(), child);
  if (found == m_children.end())
    return;
  m_children.erase(found);
  child->GetChangedEvent().RemoveListener(&m_childChanged);
  m_changedEvent.Notify();
}

void C3DObjectBase::NotifyChanged()
{
  if (m_visible)
    m_changedEvent.Notify();
}

} // namespace Tessel::GUI::OpenGL
