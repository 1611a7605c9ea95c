/*
 * Creates the orders first and then sizes the values of each; a negative parameter count gives
 * empty orders.
 */
#include "audio/DSP/CDynamicParamsVariations.h"

namespace Tessel::Audio::DSP {

CDynamicParamsVariations::CDynamicParamsVariations(int orders, int parameters)
{
  if (orders <= 0)
    return;
  m_orders.SetSize(orders, true);
  for (int i = 0; i < orders; ++i)
    m_orders[i].GetVector().SetSize(parameters > 0 ? parameters : 0, true);
}

} // namespace Tessel::Audio::DSP
