/*
 * Equality of two string objects as a functor, decided by their own == operator.
 */
#pragma once

#include "foundation/Core/CCharString.h"

namespace Tessel::CoreUtilities {

struct CCharStringEquals
{
  bool operator()(const Core::CCharString& a, const Core::CCharString& b) const { return a == b; }
};

} // namespace Tessel::CoreUtilities
