#pragma once

#include "foundation/Core/CCharString.h"

namespace Tessel::Containers {
class IConstNamedAttributes;
} // namespace Tessel::Containers

// The keywords of the model language's element attributes. Matched exactly,
// letter case included; an absent attribute or an unknown keyword gives the
// default.
namespace Tessel::SkinEngine {

// The parameter type: "boolean" 0, "integer" and "enumeration" 1 (one type),
// otherwise 2, a plain float.
int ParamTypeFromString(const Containers::IConstNamedAttributes& attributes, const char* attributeName);

// The response curve's index: "log3" 0, "log2" 1, "log1" 2, "square_root" 4,
// "log" 5, "exp" 7, "square" 8, "exp1" 10, "exp2" 11, "exp3" 12, otherwise 6,
// linear. The curves 3 and 9 have no keyword.
int ResponseCurveFromString(const Containers::IConstNamedAttributes& attributes, const char* attributeName);

// The attribute's value when present and not empty, else null (an element's
// "id").
const char* GetNonEmptyAttribute(const Containers::IConstNamedAttributes& attributes, const char* name);

// The attribute name read with a prefix ("x_" + "min"); a null prefix is
// none.
Core::CCharString Prefixed(const char* prefix, const char* name);

} // namespace Tessel::SkinEngine
