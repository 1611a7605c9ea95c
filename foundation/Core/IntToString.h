#pragma once

#include "foundation/Core/CCharString.h"

namespace Tessel::Core {

// Replaces the text with the value's decimal form ("0", "12", "-3"): no
// leading zeros, a minus sign for negative values, independent of the process
// locale. The release flag goes to the string's assignment; the buffer size
// is kept for callers that pass one and is not needed.
void IntToString(const int& value, CCharString& text, bool release, int bufferSize = 256);

} // namespace Tessel::Core
