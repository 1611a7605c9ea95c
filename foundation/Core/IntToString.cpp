#include "foundation/Core/IntToString.h"

#include <charconv>

namespace Tessel::Core {

void IntToString(const int& value, CCharString& text, bool release, int /*bufferSize*/)
{
  // Room for the sign and the ten digits of any int, and the zero.
  char digits[12];
  const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits - 1, value);
  *end.ptr = 0;
  text.Assign(digits, release);
}

} // namespace Tessel::Core
