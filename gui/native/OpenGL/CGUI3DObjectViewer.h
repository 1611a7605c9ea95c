#pragma once

#include "foundation/Core/TCommand.h"
#include "gui/OpenGL/C3DCompositeObject.h"
#include "gui/native/OpenGL/COpenGLWidget.h"

namespace Tessel::GUI::OpenGL {

// The widget that shows a tree of 3D objects under the OpenGL widget's view
// transform, redrawn whenever the tree announces a change (the tree passes
// on only the changes of its visible branches).
//
// Threads: the GUI thread.
class CGUI3DObjectViewer : public COpenGLWidget
{
public:
  // Takes over the root; a null root is logged and replaced by an empty one.
  explicit CGUI3DObjectViewer(C3DCompositeObject* root);
  // Stops listening, then deletes the tree.
  ~CGUI3DObjectViewer() override;

  // COpenGLWidget: the tree, while its root is visible.
  void DrawScene() override;

  C3DCompositeObject& GetRoot() { return *m_root; }

private:
  C3DCompositeObject* m_root;
  Core::TCommand<CGUI3DObjectViewer> m_invalidateCommand;
};

} // namespace Tessel::GUI::OpenGL
