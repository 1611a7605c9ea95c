#pragma once

#include "gui/OpenGL/C3DObjectBase.h"

namespace Tessel::GUI::OpenGL {

// A node without geometry of its own, grouping and placing its children:
// the root of a viewer's scene, or a group moved and shown as one.
//
// Threads: the GUI thread.
class C3DCompositeObject : public C3DObjectBase
{
public:
  void DrawObject() override {}
};

} // namespace Tessel::GUI::OpenGL
