#pragma once

namespace Tessel::Graphics {

// A position in pixels for the antialiased line and point operations.
class C2DFloatPoint
{
public:
  constexpr C2DFloatPoint() = default;
  constexpr C2DFloatPoint(float px, float py) : x(px), y(py) {}

  float x = 0.0f;
  float y = 0.0f;
};

} // namespace Tessel::Graphics
