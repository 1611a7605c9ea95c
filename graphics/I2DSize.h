/*
 * Adds a setter to the read-only size interface; virtual inheritance keeps one base.
 */
#pragma once

#include "graphics/IConst2DSize.h"

namespace Tessel::Graphics {

class I2DSize : public virtual IConst2DSize
{
public:
  ~I2DSize() override = default;
  virtual void SetSize(const Core::C2DSize& size) = 0;
};

} // namespace Tessel::Graphics
