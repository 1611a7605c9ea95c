/*
 * Runs drawing code in GL's feedback mode, decodes the float stream GL writes into points, lines
 * and polygons, and regroups those into vertices or quads. Capture comes first; the other
 * functions take its list and rely on its emission order, since they pair neighbours by index.
 * Input of the wrong shape is reported through ADD_FAILURE, which does not stop the test, so the
 * caller gets the quads gathered up to that point.
 */
#include "tests/gui/OpenGL/GLFeedback.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

namespace Tessel::Testing {

namespace {

// Large enough for a 128 x 128 surface drawn filled: 127 x 127 quads of two
// triangles, each a token, a count and three vertices of seven values.
constexpr int kBufferSize = 1 << 20;

// A tuple of references, so it must not outlive v. Comparing two of them is exact and
// lexicographic: x decides first, alpha last.
auto Tie(const SVertex& v) { return std::tie(v.x, v.y, v.depth, v.red, v.green, v.blue, v.alpha); }

// Takes the pointer by reference and moves it on by seven floats, the size of a GL_3D_COLOR vertex
// in RGBA mode, so that successive calls walk through the buffer.
SVertex ReadVertex(const float*& values)
{
  SVertex vertex;
  vertex.x = *values++;
  vertex.y = *values++;
  vertex.depth = *values++;
  vertex.red = *values++;
  vertex.green = *values++;
  vertex.blue = *values++;
  vertex.alpha = *values++;
  return vertex;
}

// The corners of a quad as a sorted list.
std::vector<SVertex> Sorted(std::vector<SVertex> corners)
{
  std::sort(corners.begin(), corners.end());
  return corners;
}

} // namespace

bool SVertex::operator==(const SVertex& other) const { return Tie(*this) == Tie(other); }

bool SVertex::operator<(const SVertex& other) const { return Tie(*this) < Tie(other); }

std::ostream& operator<<(std::ostream& stream, const SVertex& vertex)
{
  return stream << "(" << vertex.x << ", " << vertex.y << ", depth " << vertex.depth << " | " << vertex.red << ", "
                << vertex.green << ", " << vertex.blue << ", " << vertex.alpha << ")";
}

// Capture's projection scales z by 0.25, and GL's default depth range then maps -1..1 to 0..1. For
// z = 2 that is 0.5, then 0.75.
float Depth(float z) { return 0.125f * z + 0.5f; }

SVertex At(float x, float y, float z, const SColor4& color)
{
  return SVertex{x, y, Depth(z), color.red, color.green, color.blue, color.alpha};
}

std::vector<SPrimitive> Capture(const std::function<void()>& draw)
{
  std::vector<float> buffer(kBufferSize);
  // The viewport undoes the scaling below: x = 3 becomes 0.75 after projection, and (0.75 + 1) * 4
  // - 4 is 3 again. Changing one of the two without the other breaks the exact coordinates.
  glViewport(-4, -4, 8, 8);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glScalef(0.25f, 0.25f, 0.25f);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // The buffer has to be handed over before feedback mode begins, as GL rejects the call inside
  // it, and must stay allocated until the mode is left.
  glFeedbackBuffer(kBufferSize, GL_3D_COLOR, buffer.data());
  glRenderMode(GL_FEEDBACK);
  draw();
  // Leaving feedback mode returns the number of floats written, not of primitives, or a negative
  // number on overflow.
  const int size = glRenderMode(GL_RENDER);
  if (size < 0)
  {
    ADD_FAILURE() << "the drawing overflows the feedback buffer";
    return {};
  }

  std::vector<SPrimitive> primitives;
  const float* values = buffer.data();
  const float* end = values + size;
  while (values < end)
  {
    const auto token = static_cast<GLenum>(*values++);
    SPrimitive primitive;
    int count = 0;
    switch (token)
    {
    case GL_POINT_TOKEN:
      primitive.kind = SPrimitive::kPoint;
      count = 1;
      break;
    // The reset token marks a line at which the stipple pattern restarts; its data are the same
    // two vertices.
    case GL_LINE_TOKEN:
    case GL_LINE_RESET_TOKEN:
      primitive.kind = SPrimitive::kLine;
      count = 2;
      break;
    case GL_POLYGON_TOKEN:
      primitive.kind = SPrimitive::kPolygon;
      // Polygons carry their own vertex count ahead of the vertices, unlike points and lines.
      count = static_cast<int>(*values++);
      break;
    // The length of an unknown record is unknown too, so there is no way to find the next token.
    default:
      ADD_FAILURE() << "unexpected feedback token " << token;
      return primitives;
    }
    for (int i = 0; i < count; ++i)
      primitive.vertices.push_back(ReadVertex(values));
    primitives.push_back(std::move(primitive));
  }
  return primitives;
}

std::vector<SVertex> LineVertices(const std::vector<SPrimitive>& primitives)
{
  std::vector<SVertex> vertices;
  for (const SPrimitive& primitive : primitives)
  {
    if (primitive.kind == SPrimitive::kLine)
      vertices.insert(vertices.end(), primitive.vertices.begin(), primitive.vertices.end());
  }
  return vertices;
}

std::vector<std::vector<SVertex>> FilledQuads(const std::vector<SPrimitive>& primitives)
{
  std::vector<std::vector<SVertex>> quads;
  if (primitives.size() % 2 != 0)
  {
    ADD_FAILURE() << primitives.size() << " triangles do not make quads";
    return quads;
  }
  for (size_t i = 0; i < primitives.size(); i += 2)
  {
    const SPrimitive& first = primitives[i];
    const SPrimitive& second = primitives[i + 1];
    // Kinds and sizes are tested before the shared corners, so that the indexing below stays
    // within the vectors. For (a, b, d) and (b, c, d) the shared corners are b, at 1 and 0, and d,
    // at 2 and 2.
    if (first.kind != SPrimitive::kPolygon || second.kind != SPrimitive::kPolygon || first.vertices.size() != 3 ||
        second.vertices.size() != 3 || first.vertices[1] != second.vertices[0] ||
        first.vertices[2] != second.vertices[2])
    {
      ADD_FAILURE() << "primitives " << i << " and " << i + 1 << " are not the two triangles of a quad";
      return quads;
    }
    quads.push_back({first.vertices[0], first.vertices[1], second.vertices[1], second.vertices[2]});
  }
  return quads;
}

std::vector<std::vector<SVertex>> OutlinedQuads(const std::vector<SPrimitive>& primitives)
{
  std::vector<std::vector<SVertex>> quads;
  if (primitives.size() % 4 != 0)
  {
    ADD_FAILURE() << primitives.size() << " edges do not make quads";
    return quads;
  }
  for (size_t i = 0; i < primitives.size(); i += 4)
  {
    // Four edges, each ending where the next begins, closing on the first.
    std::vector<SVertex> corners;
    for (size_t k = 0; k < 4; ++k)
    {
      const SPrimitive& edge = primitives[i + k];
      // The modulo makes the last edge compare with the first: for k = 3 the next edge is i + 0.
      const SPrimitive& next = primitives[i + (k + 1) % 4];
      if (edge.kind != SPrimitive::kLine || next.kind != SPrimitive::kLine || edge.vertices[1] != next.vertices[0])
      {
        ADD_FAILURE() << "primitives " << i << " to " << i + 3 << " are not the outline of a quad";
        return quads;
      }
      corners.push_back(edge.vertices[0]);
    }
    quads.push_back(Sorted(corners));
  }
  return quads;
}

// Points carry no connectivity, so four in a row are taken as one quad on their count and kind
// alone.
std::vector<std::vector<SVertex>> PointQuads(const std::vector<SPrimitive>& primitives)
{
  std::vector<std::vector<SVertex>> quads;
  if (primitives.size() % 4 != 0)
  {
    ADD_FAILURE() << primitives.size() << " points do not make quads";
    return quads;
  }
  for (size_t i = 0; i < primitives.size(); i += 4)
  {
    std::vector<SVertex> corners;
    for (size_t k = 0; k < 4; ++k)
    {
      if (primitives[i + k].kind != SPrimitive::kPoint)
      {
        ADD_FAILURE() << "primitive " << i + k << " is not a point";
        return quads;
      }
      corners.push_back(primitives[i + k].vertices[0]);
    }
    quads.push_back(Sorted(corners));
  }
  return quads;
}

} // namespace Tessel::Testing
