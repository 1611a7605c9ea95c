/*
 * Builds a frame from nine images and answers drawing, hit-testing and opacity for it as one
 * graphic. SetSize turns the image sizes into a position and an area per part; Draw and HitTest
 * read those two arrays and use a part's position to go from box coordinates to the part's own.
 * IsTransparent asks the images alone, so its answer does not depend on the layout.
 */
#include "widgets/CImageGroupBoxGraphics.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "foundation/Core/C2DRectangle.h"
#include "graphics/CSimple2DRegion.h"
#include "graphics/IDrawSurface.h"

namespace Tessel::DataModel::GUIWidgets {

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;

namespace {

C2DPoint Negated(const C2DPoint& point)
{
  return C2DPoint(-point.x, -point.y);
}

// The rows and columns of the frame, as part indexes.
constexpr int kLines[6][3] = {
  {CImageGroupBoxGraphics::kTopLeft, CImageGroupBoxGraphics::kTop, CImageGroupBoxGraphics::kTopRight},
  {CImageGroupBoxGraphics::kLeft, CImageGroupBoxGraphics::kCenter, CImageGroupBoxGraphics::kRight},
  {CImageGroupBoxGraphics::kBottomLeft, CImageGroupBoxGraphics::kBottom, CImageGroupBoxGraphics::kBottomRight},
  {CImageGroupBoxGraphics::kTopLeft, CImageGroupBoxGraphics::kLeft, CImageGroupBoxGraphics::kBottomLeft},
  {CImageGroupBoxGraphics::kTop, CImageGroupBoxGraphics::kCenter, CImageGroupBoxGraphics::kBottom},
  {CImageGroupBoxGraphics::kTopRight, CImageGroupBoxGraphics::kRight, CImageGroupBoxGraphics::kBottomRight},
};

} // namespace

CImageGroupBoxGraphics::CImageGroupBoxGraphics()
{
  // Only the edges tile, because SetSize may make their areas longer than their images; the
  // corners and the centre keep the mode they were built with.
  for (const int edge : {kTop, kBottom, kLeft, kRight})
    m_parts[edge].SetDrawMode(Graphics::CImageGraphics::kTiled);
}

bool CImageGroupBoxGraphics::CheckPart(int index)
{
  if (IsPart(index))
    return true;
  std::fprintf(stderr, "Image group box: there is no part %d (0 to 8); its image is ignored\n", index);
  return false;
}

void CImageGroupBoxGraphics::SetPartImage(int index, const Graphics::ISharedImage& image,
                                          const Graphics::ISharedBitmap* hitTestBitmap)
{
  if (!CheckPart(index))
    return;
  m_parts[index].SetImage(image, hitTestBitmap);
  RequestRedraw();
}

void CImageGroupBoxGraphics::SetPartImageWithAlpha(int index, const Graphics::ISharedImage& image,
                                                   const Graphics::ISharedBitmap* hitTestBitmap, std::uint8_t alpha)
{
  if (!CheckPart(index))
    return;
  m_parts[index].SetImageWithAlpha(image, hitTestBitmap, alpha);
  RequestRedraw();
}

C2DPoint CImageGroupBoxGraphics::GetPartPosition(int index) const
{
  return IsPart(index) ? m_positions[index] : C2DPoint();
}

C2DSize CImageGroupBoxGraphics::GetPartArea(int index) const
{
  return IsPart(index) ? m_areas[index] : C2DSize();
}

void CImageGroupBoxGraphics::SetSize(const C2DSize& size)
{
  // The base stores the size first, since the layout below reads it back through GetSize.
  C2DGraphicsBase::SetSize(size);
  const int w = GetSize().width;
  const int h = GetSize().height;
  std::array<C2DSize, kPartCount> n;
  for (int i = 0; i < kPartCount; ++i)
  {
    n[i] = m_parts[i].GetImageSize();
    // Each area starts as the image's own size. Further down only the long side of an edge and
    // both sides of the centre are replaced, so an edge keeps its image's thickness.
    m_areas[i] = n[i];
    m_parts[i].SetSize(n[i]);
  }
  m_positions[kTopLeft] = C2DPoint(0, 0);
  // Right and bottom parts are placed back from the far side: in a box 100 wide, a right corner 15
  // wide starts at 80 + 5 = 85.
  m_positions[kTopRight] = C2DPoint(w - n[kTopRight].width, 0);
  m_positions[kBottomLeft] = C2DPoint(0, h - n[kBottomLeft].height);
  m_positions[kBottomRight] = C2DPoint(w - n[kBottomRight].width, h - n[kBottomRight].height);
  m_positions[kTop] = C2DPoint(n[kTopLeft].width, 0);
  m_positions[kLeft] = C2DPoint(0, n[kTopLeft].height);
  m_positions[kRight] = C2DPoint(w - n[kRight].width, n[kTopRight].height);
  m_positions[kBottom] = C2DPoint(n[kBottomLeft].width, h - n[kBottom].height);
  m_positions[kCenter] = C2DPoint(n[kLeft].width, n[kTop].height);

  // The limit at 0 serves boxes smaller than their corners. With corners 10 and 15 wide, a box of
  // 100 leaves the top edge 75, while a box of 20 would give -5 and leaves 0.
  const auto room = [](int length, int first, int second) { return std::max(length - first - second, 0); };
  m_areas[kTop].width = room(w, n[kTopLeft].width, n[kTopRight].width);
  m_areas[kBottom].width = room(w, n[kBottomLeft].width, n[kBottomRight].width);
  m_areas[kLeft].height = room(h, n[kTopLeft].height, n[kBottomLeft].height);
  m_areas[kRight].height = room(h, n[kTopRight].height, n[kBottomRight].height);
  // The centre is bounded by the thickness of the four edges, not by the corners.
  m_areas[kCenter] = C2DSize(room(w, n[kLeft].width, n[kRight].width), room(h, n[kTop].height, n[kBottom].height));
}

void CImageGroupBoxGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* update)
{
  // Without an update region the whole box is drawn. Either way the region is a copy owned here,
  // so the caller's stays as it was.
  const std::unique_ptr<Graphics::ISimple2DRegion> region(
    update ? update->Clone() : new Graphics::CSimple2DRegion(C2DRectangle(C2DPoint(), GetSize())));
  for (int i = 0; i < kPartCount; ++i)
  {
    const C2DPoint& position = m_positions[i];
    surface.Translate(position);
    // Cutting changes the region, so each part cuts a fresh copy; a shared one would have lost the
    // other parts' areas after the first cut.
    const std::unique_ptr<Graphics::ISimple2DRegion> part(region->Clone());
    part->IntersectWith(C2DRectangle(position, m_areas[i]));
    if (!part->IsEmpty())
    {
      // The cut is made in box coordinates and only then moved into the part's: for a part at x =
      // 85, box columns 90 to 95 become 5 to 10.
      part->Offset(Negated(position));
      m_parts[i].Draw(surface, part.get());
    }
    // Undone for skipped parts too, because the next position counts from the box's corner.
    surface.Translate(Negated(position));
  }
}

bool CImageGroupBoxGraphics::HitTest(const C2DPoint& point)
{
  for (int i = 0; i < kPartCount; ++i)
  {
    // A tiled edge would answer for any point, its image repeating beyond
    // the area it covers.
    if (!point.IsInside(C2DRectangle(m_positions[i], m_areas[i])))
      continue;
    if (m_parts[i].HitTest(C2DPoint(point.x - m_positions[i].x, point.y - m_positions[i].y)))
      return true;
  }
  return false;
}

// The index is not checked here, so callers must pass 0 to 8.
bool CImageGroupBoxGraphics::IsEmpty(int index) const
{
  const C2DSize size = m_parts[index].GetImageSize();
  return size.width == 0 || size.height == 0;
}

bool CImageGroupBoxGraphics::IsTransparent()
{
  int empty = 0;
  for (int i = 0; i < kPartCount; ++i)
  {
    // A part without an image draws nothing: it counts in the coverage
    // below, not as a transparent image.
    if (IsEmpty(i))
      ++empty;
    else if (m_parts[i].IsTransparent())
      return true;
  }
  if (empty == kPartCount)
    return true;
  // The centre alone has to be settled before the loop, which would find 1 of 3 parts in its row
  // and column and answer transparent.
  if (empty == kPartCount - 1 && !IsEmpty(kCenter))
    return false;
  // Every row crosses every column, so past this point only a full set of nine passes: a complete
  // top row alone still leaves 1 of 3 in each column.
  for (const auto& line : kLines)
  {
    const int present = !IsEmpty(line[0]) + !IsEmpty(line[1]) + !IsEmpty(line[2]);
    if (present != 0 && present != 3)
      return true;
  }
  return false;
}

} // namespace Tessel::DataModel::GUIWidgets
