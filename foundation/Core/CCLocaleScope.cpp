/*
 * Gives the calling thread a shared "C" locale on construction and puts its previous locale back
 * on destruction.
 */
#include "foundation/Core/CCLocaleScope.h"

namespace Tessel::Core {

locale_t CCLocaleScope::GetCLocale()
{
  static const locale_t s_cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return s_cLocale;
}

CCLocaleScope::CCLocaleScope() : m_previous(uselocale(GetCLocale())) {}

CCLocaleScope::~CCLocaleScope() { uselocale(m_previous); }

} // namespace Tessel::Core
