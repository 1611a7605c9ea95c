#pragma once

#include <cstddef>
#include <string>

namespace Tessel::Testing {

// `text` written `count` times over: the long and deeply nested inputs of
// the hostile-input tests.
inline std::string Repeat(const std::string& text, int count)
{
  std::string repeated;
  if (count > 0)
    repeated.reserve(text.size() * static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i)
    repeated += text;
  return repeated;
}

} // namespace Tessel::Testing
