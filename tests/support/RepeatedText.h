#pragma once

#include <cstddef>
#include <string>

namespace Tessel::Testing {

template <class Text>
Text RepeatText(const Text& text, int count)
{
  Text repeated;
  if (count > 0)
    repeated.reserve(text.size() * static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i)
    repeated += text;
  return repeated;
}

// `text` written `count` times over: the long and deeply nested inputs of
// the hostile-input tests.
inline std::string Repeat(const std::string& text, int count)
{
  return RepeatText(text, count);
}

// The same in UTF-16, as the XML reader hands text over.
inline std::u16string Repeat(const std::u16string& text, int count)
{
  return RepeatText(text, count);
}

} // namespace Tessel::Testing
