#pragma once

#include "foundation/Core/IEventProvider.h"

namespace Tessel::Layout {

// How a group places one child: alignment (Core::Align values), explicit
// position relative to the group's origin, size ratios of the group's inner
// size (negative: none) and the flex weight that shares the spare length.
class ILayoutOptions
{
public:
  virtual void SetVAlign(int align) = 0;
  virtual void SetHAlign(int align) = 0;
  virtual void SetHPosition(int position) = 0;
  virtual void SetVPosition(int position) = 0;
  virtual void SetWidthRatio(float ratio) = 0;
  virtual void SetHeightRatio(float ratio) = 0;
  virtual void SetFlex(float flex) = 0;
  virtual int GetVAlign() const = 0;
  virtual int GetHAlign() const = 0;
  virtual int GetHPosition() const = 0;
  virtual int GetVPosition() const = 0;
  virtual float GetWidthRatio() const = 0;
  virtual float GetHeightRatio() const = 0;
  virtual float GetFlex() const = 0;
  // Fires after every effective change.
  virtual Core::IEventProvider& GetChangedEvent() = 0;
  virtual ~ILayoutOptions() = default;
};

} // namespace Tessel::Layout
