/*
 * Ties an object tree to the widget's redraw: the tree's change event runs Invalidate, and
 * DrawScene draws the tree.
 */
#include "gui/native/OpenGL/CGUI3DObjectViewer.h"

#include <cstdio>

namespace Tessel::GUI::OpenGL {

namespace {

C3DCompositeObject* RootOrEmpty(C3DCompositeObject* root)
{
  if (root != nullptr)
    return root;
  std::fprintf(stderr, "3D object viewer: no scene given; it shows an empty one\n");
  return new C3DCompositeObject();
}

} // namespace

CGUI3DObjectViewer::CGUI3DObjectViewer(C3DCompositeObject* root)
  : m_root(RootOrEmpty(root)), m_invalidateCommand(this, &CGUI3DObjectViewer::Invalidate)
{
  m_root->GetChangedEvent().AddListener(m_invalidateCommand);
}

CGUI3DObjectViewer::~CGUI3DObjectViewer()
{
  // The listener is a member of this widget, so it must leave the event before the tree and the
  // members are destroyed.
  m_root->GetChangedEvent().RemoveListener(&m_invalidateCommand);
  delete m_root;
}

void CGUI3DObjectViewer::DrawScene()
{
  if (m_root->IsVisible())
    m_root->Draw();
}

} // namespace Tessel::GUI::OpenGL
