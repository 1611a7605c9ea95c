/*
 * Places a thumb image from the positions of two viewers and keeps the result in m_thumbTopLeft,
 * which drawing, hit-testing and redraw rectangles share. Position and size events recompute it
 * through OnPositionChanged, while image and margin changes do so in Replace and SetMargin.
 * Whatever alters an input of ComputeThumbTopLeft has to refresh the stored corner before it asks
 * for a redraw.
 */
#include "widgets/CImageJoystickGraphics.h"

#include <cmath>

#include "graphics/ISimple2DRegion.h"
#include "graphics/SaturatingInt.h"

namespace Tessel::DataModel::GUIWidgets {

namespace {

constexpr float kHitThreshold = 0.2f;

// One coordinate of the thumb's top-left: the position (0..1) along the
// travel between the margins, rounded as pixels are, less the hot spot.
// Worked in double precision and limited to int, so that margins or sizes
// near int's limits give a far-off thumb, never an overflow.
int ThumbCoordinate(float position, int extent, int margin, int hotSpot)
{
  // With extent 100, margin 10, position 0.5 and hot spot 8, the travel is 80, the placed offset
  // trunc(40.5) = 40 and the result 40 + 10 - 8 = 42.
  const double travel = static_cast<double>(extent) - 2.0 * margin;
  const double placed = std::trunc(static_cast<double>(position) * travel + 0.5);
  return Graphics::SaturatingInt(placed + margin - hotSpot);
}

} // namespace

CImageJoystickGraphics::CImageJoystickGraphics(StateValue& state, Controls::IParamViewer& xViewer,
                                               Controls::IParamViewer& yViewer)
  : m_state(state), m_xViewer(xViewer), m_yViewer(yViewer)
{
  m_xViewer.GetPositionChangedEvent().AddListener(m_positionCommand);
  m_yViewer.GetPositionChangedEvent().AddListener(m_positionCommand);
  GetSizeChangedEvent().AddListener(m_positionCommand);
  m_state.GetValueChangedEvent().AddListener(m_stateCommand);
  // No event has arrived yet, so the first corner is computed directly.
  m_thumbTopLeft = ComputeThumbTopLeft();
}

// The viewers and the state live on after the drawer, so each listener added in the constructor is
// taken off before its command is destroyed.
CImageJoystickGraphics::~CImageJoystickGraphics()
{
  m_xViewer.GetPositionChangedEvent().RemoveListener(&m_positionCommand);
  m_yViewer.GetPositionChangedEvent().RemoveListener(&m_positionCommand);
  GetSizeChangedEvent().RemoveListener(&m_positionCommand);
  m_state.GetValueChangedEvent().RemoveListener(&m_stateCommand);
}

Core::C2DPoint CImageJoystickGraphics::ComputeThumbTopLeft() const
{
  const Core::C2DSize size = GetSize();
  const Core::C2DSize thumb = m_thumbImages.GetImageSize(PushableWidget::kNormal);
  // Half is an integer division: a thumb 25 wide has its centred hot spot at 12.
  const int hotX = m_hotSpot.x == kCentred ? thumb.width / 2 : m_hotSpot.x;
  const int hotY = m_hotSpot.y == kCentred ? thumb.height / 2 : m_hotSpot.y;
  // Pixels count downward, so y is turned round: y = 1 becomes 0, the top end of the travel.
  return Core::C2DPoint(ThumbCoordinate(m_xViewer.GetPosition(), size.width, m_hMargin, hotX),
                        ThumbCoordinate(1.0f - m_yViewer.GetPosition(), size.height, m_vMargin, hotY));
}

Core::C2DRectangle CImageJoystickGraphics::ThumbRectangle() const
{
  return Core::C2DRectangle(m_thumbTopLeft, m_thumbImages.GetImageSize(PushableWidget::kNormal));
}

void CImageJoystickGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* update)
{
  Core::C2DRectangle area = ThumbRectangle();
  // Only the update region's bounds are used, so a region of several pieces may have more of the
  // thumb drawn than it covers.
  if (update != nullptr)
    area = area.Intersection(update->GetBounds());
  if (area.width <= 0 || area.height <= 0)
    return;
  // The same rectangle in the thumb's own coordinates: with the thumb at x = 42 and the area
  // starting at 50, the part starts at 8.
  Core::C2DRectangle part = area;
  part += Core::C2DPoint(-m_thumbTopLeft.x, -m_thumbTopLeft.y);
  m_thumbImages.Draw(m_state.GetValue(), surface, part, Core::C2DPoint(area.x, area.y));
}

bool CImageJoystickGraphics::HitTest(const Core::C2DPoint& point)
{
  return m_thumbImages.HitTest(m_state.GetValue(), point, kHitThreshold, m_thumbTopLeft);
}

void CImageJoystickGraphics::OnPositionChanged()
{
  // Taken before the corner is recomputed, because ThumbRectangle reads the stored one.
  const Core::C2DRectangle before = ThumbRectangle();
  m_thumbTopLeft = ComputeThumbTopLeft();
  const Core::C2DRectangle after = ThumbRectangle();
  // Comparing corners is enough, as both rectangles take their size from the same image. Moves
  // that round to the same pixel cost no redraw.
  if (after.x == before.x && after.y == before.y)
    return;
  RequestRedraw(before);
  RequestRedraw(after);
}

void CImageJoystickGraphics::Replace()
{
  m_thumbTopLeft = ComputeThumbTopLeft();
  RequestRedraw();
}

void CImageJoystickGraphics::SetMargin(int& field, int margin)
{
  // An unchanged margin neither notifies nor redraws.
  if (margin == field)
    return;
  field = margin;
  // The thumb moves with the travel before anyone hears of the change.
  m_thumbTopLeft = ComputeThumbTopLeft();
  m_marginsChangedEvent.Notify();
  RequestRedraw();
}

void CImageJoystickGraphics::SetStateImage(int state, const Graphics::ISharedImage& image,
                                           const Graphics::ISharedBitmap* hitTestBitmap)
{
  // The image goes in first: Replace measures the normal image to centre the hot spot.
  m_thumbImages.SetImage(state, image, hitTestBitmap);
  Replace();
}

void CImageJoystickGraphics::SetStateImageWithAlpha(int state, const Graphics::ISharedImage& image,
                                                    const Graphics::ISharedBitmap* hitTestBitmap, std::uint8_t alpha)
{
  m_thumbImages.SetImageWithAlpha(state, image, hitTestBitmap, alpha);
  Replace();
}

} // namespace Tessel::DataModel::GUIWidgets
