#pragma once

#include "graphics/CBitmapSurface.h"
#include "graphics/CDIB16BGRIterator.h"
#include "graphics/CDIB24BGRIterator.h"
#include "graphics/CDIB32BGRIterator.h"
#include "graphics/CDIB8MonoIterator.h"

namespace Tessel::Graphics {

// A bitmap surface that draws its lines and points itself, straight into
// the pixels through the iterator It: integer lines exact (Cohen-Sutherland
// clipping, Bresenham), float lines antialiased (Xiaolin Wu) and float
// points as 2 x 2 splats, all in the pen colour. Everything else goes
// through the drawing layer on the same pixels.
//
// Float lines are clipped in double, so that any finite endpoint (up to
// float's limit) keeps the slope and the pixel loops run over the clip
// only; they draw the same pixels whichever way they are given. A float
// line or point with a coordinate that is not finite draws nothing.
//
// Software drawing honours only the translation of the context and the
// bounding box of its clip, limited to the bitmap's own pixels, so nothing
// is written outside the pixel memory. Per call only the origin and clip
// are read; the pixels, width and height are taken at construction, and
// after Detach lines and points draw nothing. Drawing allocates nothing.
//
// Threads: the thread that paints.
template <typename It>
class TDIBSurface : public CBitmapSurface
{
public:
  // Takes over the caller's reference to context, a bitmap context of It's
  // depth.
  explicit TDIBSurface(Platform::Gfx::ContextRef context);

  void SetColor(const CRGBColor& color) override;
  void DrawLine(const Core::C2DPoint& from, const Core::C2DPoint& to) override;
  void DrawPolyline(const Core::C2DPoint* points, int count) override;
  void DrawPoint(const Core::C2DPoint& point) override;
  void DrawPoints(const Core::C2DPoint* points, int count) override;
  void DrawLine(const C2DFloatPoint& from, const C2DFloatPoint& to) override;
  void DrawPolyline(const C2DFloatPoint* points, int count) override;
  void DrawPoint(const C2DFloatPoint& point) override;
  void DrawPoints(const C2DFloatPoint* points, int count) override;
  void RestoreState() override;
  ~TDIBSurface() override = default;
  Platform::Gfx::ContextRef Detach() override;

private:
  // Reads the origin and the device clip; false when there is nothing to
  // draw into.
  bool Prepare();
  void Line(const Core::C2DPoint& from, const Core::C2DPoint& to);
  void Point(const Core::C2DPoint& point);
  void Line(const C2DFloatPoint& from, const C2DFloatPoint& to);
  // The line's ends clipped, in surface pixels and one order of the ends;
  // false when nothing of it lies in the clip.
  bool ClipLine(const C2DFloatPoint& from, const C2DFloatPoint& to, float& x0, float& y0, float& x1,
                float& y1) const;
  // The clipped line drawn anti-aliased (Xiaolin Wu).
  void WuLine(float x0, float y0, float x1, float y1);
  // The pixels between its ends, at minor position m0 + gradient * (v - v0)
  // from firstYend at start + 1 (major positions start + 1 to end - 1).
  void WuInterior(bool xMajor, float m0, float m1, float firstYend, float gradient, int start, int end);
  // Plot at major position v and minor m: x and y, or the other way round.
  void PlotAlong(bool xMajor, int v, int m, int weight)
  {
    if (xMajor)
      Plot(v, m, weight);
    else
      Plot(m, v, weight);
  }
  void Point(const C2DFloatPoint& point);
  // Blends the weight (0 to 255, 0 skipped) in at a device pixel inside the
  // clip.
  void Plot(long long x, long long y, int weight);

  It m_pixels;
  typename It::Pen m_pen;
  Core::C2DPoint m_origin;
  Core::C2DRectangle m_clip;
  // The clip's outermost pixel columns and rows, for float coordinates.
  double m_left = 0.0;
  double m_right = 0.0;
  double m_top = 0.0;
  double m_bottom = 0.0;
};

extern template class TDIBSurface<CDIB8MonoIterator>;
extern template class TDIBSurface<CDIB16BGRIterator>;
extern template class TDIBSurface<CDIB24BGRIterator>;
extern template class TDIBSurface<CDIB32BGRIterator>;

} // namespace Tessel::Graphics
