#pragma once

#include <stdlib.h>

#include <optional>
#include <string>

namespace Tessel::Testing {

// An environment variable set (or unset, for null) for the scope; the value
// it had before (or its absence) comes back at the end of the scope, so that
// the tests after it in the process see the environment they started with.
class CScopedEnv
{
public:
  CScopedEnv(const char* name, const char* value) : m_name(name)
  {
    if (const char* old = getenv(name))
      m_old = old;
    Set(value);
  }
  ~CScopedEnv() { Set(m_old ? m_old->c_str() : nullptr); }
  CScopedEnv(const CScopedEnv&) = delete;
  CScopedEnv& operator=(const CScopedEnv&) = delete;

private:
  void Set(const char* value)
  {
    if (value != nullptr)
      setenv(m_name.c_str(), value, 1);
    else
      unsetenv(m_name.c_str());
  }

  std::string m_name;
  std::optional<std::string> m_old;
};

} // namespace Tessel::Testing
