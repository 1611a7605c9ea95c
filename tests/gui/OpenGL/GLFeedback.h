#pragma once

#include <functional>
#include <ostream>
#include <vector>

namespace Tessel::Testing {

// What a drawing hands to GL, read back through GL's feedback mode.
//
// Capture draws under a projection that makes window coordinates exact:
// x and y come back as drawn, and the depth is 0.125 z + 0.5 (Depth), so
// every coordinate from -4 to 4 survives clipping.
struct SVertex
{
  float x = 0.0f;
  float y = 0.0f;
  float depth = 0.0f;
  float red = 0.0f;
  float green = 0.0f;
  float blue = 0.0f;
  float alpha = 0.0f;

  bool operator==(const SVertex& other) const;
  bool operator!=(const SVertex& other) const { return !(*this == other); }
  bool operator<(const SVertex& other) const;
};

std::ostream& operator<<(std::ostream& stream, const SVertex& vertex);

struct SColor4
{
  float red = 0.0f;
  float green = 0.0f;
  float blue = 0.0f;
  float alpha = 1.0f;
};

// The window depth of z.
float Depth(float z);
// The vertex drawn at (x, y, z) in a colour, as feedback reports it.
SVertex At(float x, float y, float z, const SColor4& color);

struct SPrimitive
{
  enum EKind
  {
    kPoint,
    kLine,
    kPolygon,
  };
  EKind kind = kPoint;
  std::vector<SVertex> vertices;
};

// The primitives that draw emits, in order. Fails the current test (and
// answers nothing) when they do not fit the buffer.
std::vector<SPrimitive> Capture(const std::function<void()>& draw);

// The vertices of every line primitive, two per line, in order.
std::vector<SVertex> LineVertices(const std::vector<SPrimitive>& primitives);

// GL_QUADS as Mesa's pipeline hands them back, each quad (a, b, c, d) in its
// drawing order. Filled, a quad comes as the triangles (a, b, d) and
// (b, c, d), which are put back together; outlined, as its four edges;
// as points, as its four corners. For the last two the corners of a quad are
// returned sorted, since only which corners appear is fixed, not their order.
// Fails the current test when the primitives do not have that shape.
std::vector<std::vector<SVertex>> FilledQuads(const std::vector<SPrimitive>& primitives);
std::vector<std::vector<SVertex>> OutlinedQuads(const std::vector<SPrimitive>& primitives);
std::vector<std::vector<SVertex>> PointQuads(const std::vector<SPrimitive>& primitives);

} // namespace Tessel::Testing
