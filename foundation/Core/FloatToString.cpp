#include "foundation/Core/FloatToString.h"

#include <cstdio>

#include "foundation/Core/CCLocaleScope.h"

namespace Tessel::Core {

void FloatToString(const float& value, CCharString& text, bool release, int /*bufferSize*/)
{
  // "-d.dddddddddde-308" and the zero fit, and so do "inf" and "nan".
  char digits[32];
  {
    const CCLocaleScope cLocale;
    std::snprintf(digits, sizeof digits, "%.11g", static_cast<double>(value));
  }
  text.Assign(digits, release);
}

} // namespace Tessel::Core
