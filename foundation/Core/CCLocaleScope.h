#pragma once

#include <locale.h>

namespace Tessel::Core {

// Switches the calling thread to the "C" locale for its lifetime, so that
// number formatting and parsing never follow the host's locale (a decimal
// comma would corrupt stored values). Cheap: no allocation after first use.
class CCLocaleScope
{
public:
  CCLocaleScope();
  ~CCLocaleScope();
  CCLocaleScope(const CCLocaleScope&) = delete;
  CCLocaleScope& operator=(const CCLocaleScope&) = delete;

  // The process-wide "C" locale object.
  static locale_t GetCLocale();

private:
  locale_t m_previous;
};

} // namespace Tessel::Core
