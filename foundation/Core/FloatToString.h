#pragma once

#include "foundation/Core/CCharString.h"

namespace Tessel::Core {

// Replaces the text with the value widened to double in the general format
// with 11 significant digits, as "%.11g" writes it in the "C" locale: 2.5
// gives "2.5", 0.1f gives "0.10000000149", 1e20f "1.00000002e+20". The
// release flag goes to the string's assignment; the buffer size is kept for
// callers that pass one, as to IntToString, and is not needed.
void FloatToString(const float& value, CCharString& text, bool release, int bufferSize = 256);

} // namespace Tessel::Core
