#pragma once

namespace Tessel::GUI::OpenGL {

// A point or translation in a 3D object's frame.
struct C3DPoint
{
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};

} // namespace Tessel::GUI::OpenGL
