#pragma once

#include "foundation/Core/ICommand.h"
#include "foundation/Core/IEventProvider.h"

namespace Tessel::CoreUtilities {

// Keeps a command registered with an event provider for the helper's
// lifetime. Owns neither; the provider must outlive the helper.
class CCallbackHelper
{
public:
  CCallbackHelper(Core::IEventProvider* provider, Core::ICommand* command);
  virtual ~CCallbackHelper();
  CCallbackHelper(const CCallbackHelper&) = delete;
  CCallbackHelper& operator=(const CCallbackHelper&) = delete;

private:
  Core::IEventProvider* m_provider;
  Core::ICommand* m_command;
};

} // namespace Tessel::CoreUtilities
