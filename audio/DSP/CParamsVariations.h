#pragma once

#include "audio/DSP/CParamsValues.h"
#include "audio/DSP/IParamsVariations.h"

namespace Tessel::Audio::DSP {

// A fixed set of orders, all allocated at construction; the number of orders
// in use can be lowered and raised again without losing any.
class CParamsVariations : public virtual IParamsVariations
{
public:
  // orders vectors of parameters values, all 0; every order in use.
  CParamsVariations(int orders, int parameters);
  CParamsVariations(const CParamsVariations&) = delete;
  CParamsVariations& operator=(const CParamsVariations&) = delete;
  ~CParamsVariations() override;

  int GetOrderCount() const override { return m_activeCount; }
  const Containers::TIConstValueVector<float>& GetOrder(int index) const override { return *m_orders[index]; }

  // Copies values into order index when that order exists and values has as
  // many values as it (at least one); otherwise nothing changes.
  virtual void SetOrder(int index, const Containers::TIConstValueVector<float>& values);

  CParamsValues& GetOrderValues(int index) { return *m_orders[index]; }
  // The number of orders in use: count, at most the number allocated (and
  // not below 0).
  void SetOrderCount(int count);

private:
  CParamsValues** m_orders = nullptr;
  int m_allocatedCount = 0;
  int m_activeCount = 0;
};

} // namespace Tessel::Audio::DSP
