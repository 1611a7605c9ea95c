/*
 * Carries a size, fixed at construction, to receivers as an event whose native side is answered by
 * a dummy member.
 */
#pragma once

#include "gui/GUI/ISizeEvent.h"
#include "gui/cocoa/CDummyEvent.h"

namespace Tessel::GUI::Private {

class COSXSizeEvent : public virtual ISizeEvent
{
public:
  explicit COSXSizeEvent(const Core::C2DSize& size) : m_size(size) {}

  INativeEvent& GetNativeEvent() const override { return m_dummy.GetNativeEvent(); }
  // Unlike COSXPositionEvent::GetPosition, this answers the value given at construction.
  Core::C2DSize GetSize() const override { return m_size; }

private:
  CDummyEvent m_dummy;
  Core::C2DSize m_size;
};

} // namespace Tessel::GUI::Private
