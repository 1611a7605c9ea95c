#pragma once

#include "foundation/Core/CCharString.h"

namespace Tessel::Core {

// Walks the separator-delimited tokens of a string in both directions; the
// tokenizer is itself the current token. Empty tokens count: with ';' the text
// "a;;b" yields "a", "" and "b". The source must outlive the tokenizer and stay
// unchanged while it is used.
class CCharStringTokenizer : public CCharString
{
public:
  CCharStringTokenizer(const CCharString& source, char separator);

  void MoveFirst();
  void MoveNext();
  void MovePrevious();
  void MoveLast();
  bool IsAtEnd() const { return m_atEnd; }
  const CCharString& GetToken() const { return *this; }

private:
  void SetEnd();
  void StepForward();
  void StepBackward();

  const CCharString* m_source;
  char m_separator;
  // After a forward move: the separator ending the token (or the source
  // length); after a backward move: the separator before it (or -1).
  int m_position = 0;
  int m_direction = 0;
  bool m_atEnd = false;
};

} // namespace Tessel::Core
