#pragma once

#include <array>
#include <cstdint>

#include "foundation/Core/C2DPoint.h"
#include "foundation/Core/C2DSize.h"
#include "graphics/C2DGraphicsBase.h"
#include "graphics/CImageGraphics.h"

namespace Tessel::DataModel::GUIWidgets {

// A frame of any size drawn from nine images: the four corners as they are,
// the four edges tiled along the sides between the corners, and the centre
// once (an area larger than the centre image stays uncovered there). A part
// without an image is empty: it takes no room and draws nothing.
//
// The layout is computed by SetSize from the images the parts hold then:
// set the images first. An image set later is drawn with the old layout
// until the next SetSize.
//
// Threads: the GUI thread.
class CImageGroupBoxGraphics : public Graphics::C2DGraphicsBase
{
public:
  enum EPart
  {
    kTopLeft = 0,
    kTopRight = 1,
    kBottomLeft = 2,
    kBottomRight = 3,
    kTop = 4,
    kLeft = 5,
    kRight = 6,
    kBottom = 7,
    kCenter = 8,
  };
  static constexpr int kPartCount = 9;

  CImageGroupBoxGraphics();

  // Each part draws into its own area, cut to the update region.
  void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* update) override;
  // Whether a part's image, inside that part's area, holds the point.
  bool HitTest(const Core::C2DPoint& point) override;
  // Opaque only when every part shown is opaque and the present parts fill
  // whole rows and columns of the frame, or the centre is alone.
  bool IsTransparent() override;
  // Stores the size and lays the parts out for it.
  void SetSize(const Core::C2DSize& size) override;

  // Give part index (0..8, see EPart) its image and redraw the whole box
  // without laying it out again; another index is ignored with a warning.
  void SetPartImage(int index, const Graphics::ISharedImage& image, const Graphics::ISharedBitmap* hitTestBitmap);
  void SetPartImageWithAlpha(int index, const Graphics::ISharedImage& image,
                             const Graphics::ISharedBitmap* hitTestBitmap, std::uint8_t alpha);

  // The top-left corner of a part in the box and the area it may cover, as
  // the last SetSize laid them out; (0, 0) for another index.
  Core::C2DPoint GetPartPosition(int index) const;
  Core::C2DSize GetPartArea(int index) const;

private:
  static bool IsPart(int index) { return index >= 0 && index < kPartCount; }
  bool IsEmpty(int index) const;
  // False, with a warning, for an index that names no part.
  static bool CheckPart(int index);

  std::array<Graphics::CImageGraphics, kPartCount> m_parts;
  std::array<Core::C2DPoint, kPartCount> m_positions{};
  std::array<Core::C2DSize, kPartCount> m_areas{};
};

} // namespace Tessel::DataModel::GUIWidgets
