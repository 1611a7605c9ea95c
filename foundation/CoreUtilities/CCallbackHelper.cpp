/*
 * Adds the command as a listener on construction and removes it on destruction.
 */
#include "foundation/CoreUtilities/CCallbackHelper.h"

#include <cassert>

namespace Tessel::CoreUtilities {

CCallbackHelper::CCallbackHelper(Core::IEventProvider* provider, Core::ICommand* command)
  : m_provider(provider), m_command(command)
{
  // Neither may be null: the destructor uses both pointers again.
  assert(m_provider != nullptr && m_command != nullptr);
  m_provider->AddListener(m_command);
}

CCallbackHelper::~CCallbackHelper()
{
  m_provider->RemoveListener(m_command);
}

} // namespace Tessel::CoreUtilities
