/*
 * Expands delimited names in a single pass from left to right. The result is built in a separate
 * string and assigned to the text only at the end, so a text that would grow too long is left as
 * it was. The attribute versions run the same pass over each value that holds a delimiter and
 * write back those that changed.
 */
#include "foundation/Containers/ReplaceVariables.h"

#include <climits>
#include <cstring>
#include <memory>

namespace Tessel::Containers {

bool ReplaceVariables(const IConstNamedAttributes& variables, Core::CCharString& text, char delimiter)
{
  bool tooLong = false;
  return ReplaceVariables(variables, text, delimiter, INT_MAX, tooLong);
}

bool ReplaceVariables(const IConstNamedAttributes& variables, Core::CCharString& text, char delimiter, int maxLength,
                      bool& tooLong)
{
  tooLong = false;
  int open = delimiter != 0 ? text.FindChar(delimiter, 0) : -1;
  if (open < 0)
    return false;
  // Stays valid through the loop because text is not modified before the final assignment.
  const char* input = text.GetString();
  Core::CCharString result;
  Core::CCharString name;
  // The first input position not yet carried into result.
  int copied = 0;
  bool changed = false;
  // With w = 5, "$u$w$" first tries "u" between 0 and 2; it is unknown, so open moves to 2. Then
  // "w" between 2 and 4 is found: "$u" and "5" are appended, copied becomes 5, and no further
  // delimiter ends the loop.
  for (int close = text.FindChar(delimiter, open + 1); close >= 0; close = text.FindChar(delimiter, open + 1))
  {
    name.Clear(false);
    name.AppendBuffer(input + open + 1, close - open - 1);
    const char* value = variables.GetValue(name.GetString());
    if (value == nullptr)
    {
      // The closing delimiter may open the next reference.
      open = close;
      continue;
    }
    result.AppendBuffer(input + copied, open - copied);
    result.Append(value);
    // The result only ever grows, so passing the bound here is final. A length of exactly
    // maxLength is accepted.
    if (result.GetLength() > maxLength)
    {
      tooLong = true;
      return false;
    }
    copied = close + 1;
    changed = true;
    open = text.FindChar(delimiter, copied);
    if (open < 0)
      break;
  }
  // The bound applies to replacements only: a text already longer than maxLength with no known
  // reference returns here without setting tooLong.
  if (!changed)
    return false;
  // The rest of the input, with any unknown names and lone delimiters in it.
  result.Append(input + copied);
  if (result.GetLength() > maxLength)
  {
    tooLong = true;
    return false;
  }
  text = result;
  return true;
}

bool ReplaceAttributeVariables(const IConstNamedAttributes& variables, INamedAttributes& attributes,
                               char delimiter)
{
  return ReplaceAttributeVariables(variables, attributes, delimiter, INT_MAX, nullptr);
}

bool ReplaceAttributeVariables(const IConstNamedAttributes& variables, INamedAttributes& attributes,
                               char delimiter, int maxLength, Core::CCharString* tooLongName)
{
  const std::unique_ptr<TIConstValueIterator<const char*>> names(attributes.GetNameIterator());
  const std::unique_ptr<TIConstValueIterator<const char*>> values(attributes.GetValueIterator());
  if (names == nullptr || values == nullptr)
    return false;
  bool changed = false;
  Core::CCharString text;
  for (names->GoToFirst(), values->GoToFirst(); !names->IsAtEnd() && !values->IsAtEnd();
       names->GoToNext(), values->GoToNext())
  {
    const char* value = values->GetValue();
    // A zero delimiter matches the terminator here, so the value goes on to ReplaceVariables,
    // which then returns false.
    if (std::strchr(value, delimiter) == nullptr)
      continue;
    text = value;
    bool tooLong = false;
    // A value that would grow too long does not stop the walk. Its name is stored only while
    // tooLongName is empty, so the caller must pass an empty string to learn the first one.
    if (ReplaceVariables(variables, text, delimiter, maxLength, tooLong))
    {
      // Replacing a value in place leaves both iterators valid.
      attributes.SetValue(names->GetValue(), text.GetString());
      changed = true;
    }
    else if (tooLong && tooLongName != nullptr && tooLongName->GetLength() == 0)
    {
      *tooLongName = names->GetValue();
    }
  }
  return changed;
}

} // namespace Tessel::Containers
