/*
 * Turns a number into a label for display. SetLabels splits the text at each ";" into a list, and
 * ValueToText rounds the value, subtracts the first value and uses the result as index into that
 * list.
 */
#include "datamodel/Objects/CEnumToText.h"

#include <cmath>
#include <cstring>

#include "foundation/Core/CCharStringTokenizer.h"

namespace Tessel::DataModel::Objects {

using Core::CCharString;

CEnumToText::CEnumToText(const char* labels, int firstValue) : m_firstValue(firstValue)
{
  SetLabels(labels, firstValue);
}

void CEnumToText::ValueToText(float value, char** text) const
{
  const char* label = kOutOfBounds;
  // Not a number, infinities and values beyond the int range have no label
  // (and must not reach the integer conversion).
  const double shifted = std::trunc(static_cast<double>(value) + 0.5);
  if (shifted >= -2147483648.0 && shifted <= 2147483647.0)
  {
    // With a first value of 1, 2.5 becomes 3 and then index 2, the third label. The subtraction is
    // done in long long, as it could overflow an int.
    const long long index = static_cast<long long>(shifted) - m_firstValue;
    if (index >= 0 && index < m_labels.GetCount())
      label = m_labels[static_cast<int>(index)].GetString();
  }
  // The label still belongs to the list or is a constant, so the caller gets its own new[] copy,
  // terminator included.
  const size_t size = std::strlen(label) + 1;
  *text = new char[size];
  std::memcpy(*text, label, size);
}

IParamValueToText* CEnumToText::Clone() const { return new CEnumToText(*this); }

void CEnumToText::SetLabels(const char* labels, int firstValue)
{
  m_firstValue = firstValue;
  m_labels.SetSize(0, true);
  const CCharString source(labels);
  if (source.GetLength() == 0)
    return;
  Core::CCharStringTokenizer tokens(source, ';');
  for (tokens.MoveFirst(); !tokens.IsAtEnd(); tokens.MoveNext())
  {
    const int count = m_labels.GetCount();
    m_labels.SetSize(count + 1, false);
    m_labels[count] = tokens.GetToken();
  }
}

} // namespace Tessel::DataModel::Objects
