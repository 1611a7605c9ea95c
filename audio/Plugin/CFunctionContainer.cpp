/*
 * Holds one owned function pointer; Set goes through Exchange.
 */
#include "audio/Plugin/CFunctionContainer.h"

namespace Tessel::Audio::Plugin {

CFunctionContainer::~CFunctionContainer()
{
  delete m_function;
  m_function = nullptr;
}

Math::IFunction* CFunctionContainer::Exchange(Math::IFunction* function)
{
  Math::IFunction* previous = m_function;
  m_function = function;
  return previous;
}

void CFunctionContainer::Set(Math::IFunction* function)
{
  Math::IFunction* previous = Exchange(function);
  // Setting the function already held must not delete it, because m_function still points to it.
  if (previous != function)
    delete previous;
}

} // namespace Tessel::Audio::Plugin
