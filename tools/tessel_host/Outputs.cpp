/*
 * Sends each request for an output file to the channel once HeldBy has set one, and to this
 * process's own holder before that. HeldBy has to come before the first Make, since a number given
 * by one holder would otherwise be handed to the other.
 */
#include "tools/tessel_host/Outputs.h"

#include "tools/tessel_host/CHeldOutputs.h"
#include "tools/tessel_host/COutputChannel.h"
#include "tools/tessel_host/HostLimits.h"

namespace Outputs {

namespace {

COutputChannel* g_channel = nullptr;

CHeldOutputs& Own()
{
  static CHeldOutputs s_held;
  return s_held;
}

} // namespace

void HeldBy(COutputChannel& channel)
{
  g_channel = &channel;
}

int Make(const std::string& destination, const std::string& target, int& descriptor)
{
  return g_channel != nullptr ? g_channel->Make(destination, target, descriptor)
                              : Own().Make(destination, target, descriptor);
}

void Complete(int number)
{
  if (g_channel != nullptr)
    g_channel->Complete(number);
  else
    Own().Complete(number);
}

void Discard(int number)
{
  if (g_channel != nullptr)
    g_channel->Discard(number);
  else
    Own().Discard(number);
}

// Settles this process's own holder only; files made through the channel are not touched here.
int Settle(int status)
{
  if (status != 0)
  {
    Own().DiscardAll();
    return status;
  }
  return Own().PlaceAll() ? status : HostLimits::kExitFailure;
}

} // namespace Outputs
