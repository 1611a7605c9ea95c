#pragma once

#include <cstddef>

#include "foundation/CoreUtilities/CCharStringHash.h"
#include "graphics/CFontDescription.h"

namespace Tessel::Graphics {

// The font cache's hash: the face name's only.
struct CFontDescriptionHash
{
  std::size_t operator()(const CFontDescription& description) const
  {
    return CoreUtilities::CCharStringHash::Hash(description.GetFaceName());
  }
};

} // namespace Tessel::Graphics
