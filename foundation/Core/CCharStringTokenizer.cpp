/*
 * Cuts the source into tokens by moving one index from separator to separator and copying the text
 * between into the tokenizer itself. MoveFirst or MoveLast has to come before any step, since they
 * set the index and direction that MoveNext and MovePrevious continue from. Stepping past either
 * side goes through SetEnd, which empties the token.
 */
#include "foundation/Core/CCharStringTokenizer.h"

namespace Tessel::Core {

CCharStringTokenizer::CCharStringTokenizer(const CCharString& source, char separator)
  : m_source(&source), m_separator(separator)
{
}

void CCharStringTokenizer::SetEnd()
{
  m_direction = 0;
  Clear(false);
  m_atEnd = true;
  m_position = m_source->GetLength() + 1;
}

void CCharStringTokenizer::MoveFirst()
{
  if (m_source->GetLength() == 0)
  {
    SetEnd();
    return;
  }
  m_direction = 1;
  m_position = 0;
  m_atEnd = false;
  Clear(false);
  if (m_source->GetString()[0] == m_separator)
    return; // the first token is the empty one before the separator
  m_position = -1;
  MoveNext();
}

void CCharStringTokenizer::MoveNext()
{
  if (m_direction == -1)
  {
    // Pass over the current token when the direction changes.
    m_direction = 1;
    // After a backward move the index lies before the current token, so this step only re-reads
    // it: at "b" in "a;;b" the index goes from 2 to 4.
    StepForward();
  }
  StepForward();
}

void CCharStringTokenizer::MoveLast()
{
  if (m_source->GetLength() == 0)
  {
    SetEnd();
    return;
  }
  m_direction = -1;
  m_position = m_source->GetLength();
  m_atEnd = false;
  Clear(false);
  MovePrevious();
}

void CCharStringTokenizer::MovePrevious()
{
  if (m_direction == 1)
  {
    m_direction = -1;
    StepBackward();
  }
  StepBackward();
}

void CCharStringTokenizer::StepForward()
{
  const int length = m_source->GetLength();
  const int begin = m_position;
  if (begin >= length)
  {
    SetEnd();
    return;
  }
  const int found = m_source->FindChar(m_separator, begin + 1);
  m_position = (found < 0 || found > length) ? length : found;
  AssignSubString(*m_source, begin + 1, m_position - 1, false);
}

void CCharStringTokenizer::StepBackward()
{
  const int after = m_position;
  if (after < 0)
  {
    SetEnd();
    return;
  }
  // A separator at index 0 has only an empty token before it; the -1 makes the next backward step
  // end the walk.
  if (after == 0)
  {
    m_position = -1;
    Clear(false);
    return;
  }
  m_position = m_source->ReverseFindChar(m_separator, after - 1);
  AssignSubString(*m_source, m_position + 1, after - 1, false);
}

} // namespace Tessel::Core
