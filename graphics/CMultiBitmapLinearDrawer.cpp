/*
 * Composes a bar from four bands along its axis: start cap, filled piece, empty piece and end cap.
 * Each band is cut from its image at the coordinates where it is drawn, so the pieces join as
 * parts of one picture. On and Off apply the reversal, which leaves the layout code free of it.
 * The setters only store values and ask for a redraw; the layout is worked out anew in Draw.
 */
#include "graphics/CMultiBitmapLinearDrawer.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "graphics/SaturatingInt.h"

namespace Tessel::DataModel::GUIWidgets {

namespace {

int Clamp(std::int64_t value)
{
  return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

// The band [from, to) along the axis, across the whole other extent; edges
// are 64-bit so that saturated lengths cannot overflow.
Core::C2DRectangle Band(bool horizontal, std::int64_t from, std::int64_t to, int across)
{
  // The length is measured from the clamped start. A band whose end lies before its start gets
  // length 0, which DrawPiece skips.
  const int start = Clamp(from);
  const int length = Clamp(std::max<std::int64_t>(to - start, 0));
  return horizontal ? Core::C2DRectangle(start, 0, length, across) : Core::C2DRectangle(0, start, across, length);
}

void DrawPiece(const Graphics::CImageCatalog& catalog, int index, Graphics::IDrawSurface& surface,
               const Core::C2DRectangle& piece)
{
  if (piece.width > 0 && piece.height > 0)
    catalog.Draw(index, surface, piece, Core::C2DPoint(piece.x, piece.y));
}

} // namespace

int CMultiBitmapLinearDrawer::FilledLength(int extent) const
{
  // Adding a half turns truncation into rounding for positive lengths: 101 pixels at position 0.5
  // give 50.5 + 0.5 = 51.
  return Graphics::SaturatingInt(static_cast<double>(static_cast<float>(extent) * m_position) + 0.5);
}

void CMultiBitmapLinearDrawer::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion*)
{
  const Core::C2DSize size = GetSize();
  const std::int64_t start = m_startMargin;
  const std::int64_t end = m_endMargin;
  const std::int64_t extent = m_horizontal ? size.width : size.height;
  const int across = m_horizontal ? size.height : size.width;
  // Negative when the margins exceed the extent. The inner max below then keeps the upper bound at
  // 0, since std::clamp needs a lower bound no greater than the upper one.
  const int track = Clamp(extent - start - end);
  // Kept within the track: a position below 0 would otherwise push the
  // empty piece's origin off its image and leave it undrawn.
  const std::int64_t filled = std::clamp(FilledLength(track), 0, std::max(track, 0));
  // The caps compare the position itself, not the rounded length: at 0.999 a track of 100 is
  // filled completely, yet the end cap still uses Off.
  const Graphics::CImageCatalog& startCap = m_position != 0.0f ? On() : Off();
  const Graphics::CImageCatalog& endCap = m_position == 1.0f ? On() : Off();
  if (m_horizontal)
  {
    // With extent 100, margins 10 and 20 and position 0.5, the track is 70 and filled is 35: the
    // bands are 0 to 10, 10 to 45, 45 to 80 and 80 to 100.
    DrawPiece(startCap, m_index, surface, Band(true, 0, start, across));
    DrawPiece(On(), m_index, surface, Band(true, start, start + filled, across));
    DrawPiece(Off(), m_index, surface, Band(true, start + filled, extent - end, across));
    DrawPiece(endCap, m_index, surface, Band(true, extent - end, extent, across));
  }
  else
  {
    // Vertical coordinates grow downward, so the order is reversed. The same numbers give 0 to 20,
    // 20 to 55, 55 to 90 and 90 to 100.
    DrawPiece(endCap, m_index, surface, Band(false, 0, end, across));
    DrawPiece(Off(), m_index, surface, Band(false, end, extent - start - filled, across));
    DrawPiece(On(), m_index, surface, Band(false, extent - start - filled, extent - start, across));
    DrawPiece(startCap, m_index, surface, Band(false, extent - start, extent, across));
  }
}

bool CMultiBitmapLinearDrawer::HitTest(const Core::C2DPoint& point)
{
  const Core::C2DSize image = m_empty.GetImageSize(m_index);
  const int filled = FilledLength(m_horizontal ? image.width : image.height);
  // Vertical filling counts from the bottom: an image 100 high at position 0.25 has 25 filled
  // rows, so y from 75 on is filled.
  const bool inFilled = m_horizontal ? point.x < filled : std::int64_t{point.y} >= std::int64_t{image.height} - filled;
  return (inFilled ? On() : Off()).HitTest(m_index, point, 0.2f, Core::C2DPoint(0, 0));
}

bool CMultiBitmapLinearDrawer::IsTransparent()
{
  return m_empty.IsTransparent(m_index) || m_filled.IsTransparent(m_index);
}

void CMultiBitmapLinearDrawer::SetHorizontal(bool horizontal)
{
  SetAndRedraw(m_horizontal, horizontal);
}

void CMultiBitmapLinearDrawer::SetReversed(bool reversed)
{
  SetAndRedraw(m_reversed, reversed);
}

void CMultiBitmapLinearDrawer::SetImageIndex(int index)
{
  SetAndRedraw(m_index, index);
}

void CMultiBitmapLinearDrawer::SetPosition(float position)
{
  // An unordered comparison: NaN is never equal, so it always redraws.
  SetAndRedraw(m_position, position);
}

void CMultiBitmapLinearDrawer::SetStartMargin(int margin)
{
  SetAndRedraw(m_startMargin, margin);
}

void CMultiBitmapLinearDrawer::SetEndMargin(int margin)
{
  SetAndRedraw(m_endMargin, margin);
}

void CMultiBitmapLinearDrawer::AdjustSizeToImages()
{
  const Core::C2DSize empty = m_empty.GetMaxImageSize();
  const Core::C2DSize filled = m_filled.GetMaxImageSize();
  // Width and height are chosen separately: 100 by 10 and 80 by 20 give 100 by 20.
  SetSize(Core::C2DSize(std::max(empty.width, filled.width), std::max(empty.height, filled.height)));
}

} // namespace Tessel::DataModel::GUIWidgets
