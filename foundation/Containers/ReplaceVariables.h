#pragma once

#include "foundation/Containers/INamedAttributes.h"
#include "foundation/Core/CCharString.h"

// Substitution of variable references written as delimiter + name +
// delimiter ("$width$" with the delimiter '$').
namespace Tessel::Containers {

// Replaces in text every reference to a name of variables by its value; true
// when the text changed. Names match exactly, case included. A delimiter that
// opens no known name stays, and so does a lone one ("cost $5" is unchanged);
// the closing delimiter of an unknown name may open the next reference
// ("$u$w$" gives "$u" + w's value). Inserted values are not scanned again. A
// replaced reference consumes its closing delimiter, so two references
// sharing one delimiter are not both replaced: "$a$b$" gives a's value + "b$".
bool ReplaceVariables(const IConstNamedAttributes& variables, Core::CCharString& text, char delimiter);
// The same, for texts that must stay within maxLength characters: a text that
// would grow past it is left unchanged, tooLong is set and the result is
// false.
bool ReplaceVariables(const IConstNamedAttributes& variables, Core::CCharString& text, char delimiter, int maxLength,
                      bool& tooLong);

// Applies ReplaceVariables to every value of attributes (values are replaced
// in place); true when at least one value changed.
bool ReplaceAttributeVariables(const IConstNamedAttributes& variables, INamedAttributes& attributes,
                               char delimiter);
// The same with a bound on each value: a value that would grow past
// maxLength characters is left unchanged, and the first such attribute's
// name goes to tooLongName when it is given.
bool ReplaceAttributeVariables(const IConstNamedAttributes& variables, INamedAttributes& attributes,
                               char delimiter, int maxLength, Core::CCharString* tooLongName);

} // namespace Tessel::Containers
