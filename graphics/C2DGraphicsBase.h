#pragma once

#include "foundation/Core/CEventProvider.h"
#include "foundation/Core/TArgEventProvider.h"
#include "graphics/I2DGraphics.h"

namespace Tessel::Graphics {

// The size and the two events that every drawer has.
//
// Threads: the GUI thread (or whoever owns an off-screen drawing job).
class C2DGraphicsBase : public virtual I2DGraphics
{
public:
  C2DGraphicsBase() = default;
  C2DGraphicsBase(const C2DGraphicsBase&) = delete;
  C2DGraphicsBase& operator=(const C2DGraphicsBase&) = delete;

  RedrawEvent& GetRedrawEvent() override { return m_redrawEvent; }
  // Negative extents become 0; the size-changed event fires only when the
  // size really changes.
  void SetSize(const Core::C2DSize& size) override;
  Core::C2DSize GetSize() const override { return m_size; }
  Core::IEventProvider& GetSizeChangedEvent() override { return m_sizeChangedEvent; }

protected:
  // Asks for a repaint of the whole area, (0, 0, width, height).
  void RequestRedraw();
  // Stores value and asks for a repaint, only when it differs from field.
  template <typename T>
  void SetAndRedraw(T& field, const T& value)
  {
    if (field == value)
      return;
    field = value;
    RequestRedraw();
  }

private:
  Core::C2DSize m_size;
  Core::CEventProvider m_sizeChangedEvent;
  Core::TArgEventProvider<const Core::C2DRectangle&> m_redrawEvent;
};

} // namespace Tessel::Graphics
