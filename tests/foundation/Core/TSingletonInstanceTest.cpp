#include <gtest/gtest.h>

#include <optional>

#include "foundation/Core/TSingletonInstance.h"
#include "foundation/System/CCriticalSection.h"

using Tessel::Core::TSingletonInstance;
using Tessel::System::CCriticalSection;

namespace {

struct CSingletonProbe
{
  CSingletonProbe() { ++created; }
  ~CSingletonProbe() { ++deleted; }
  static inline int created = 0;
  static inline int deleted = 0;
};

class CProbeHolder : public TSingletonInstance<CSingletonProbe, CCriticalSection>
{
protected:
  CSingletonProbe* CreateInstance() override
  {
    ++creations;
    return TSingletonInstance::CreateInstance();
  }

public:
  static inline int creations = 0;
};

TEST(TSingletonInstanceTest, TheFirstClaimCreatesAndTheLastOneGivenBackDeletes)
{
  std::optional<CProbeHolder> first;
  first.emplace();
  EXPECT_FALSE(first->IsAcquired());
  EXPECT_EQ(CProbeHolder::GetInstance(), nullptr);

  CSingletonProbe* instance = first->Acquire();
  ASSERT_NE(instance, nullptr);
  EXPECT_TRUE(first->IsAcquired());
  // A holder claims once, however often it asks.
  EXPECT_EQ(first->Acquire(), instance);
  {
    CProbeHolder second;
    EXPECT_EQ(second.Acquire(), instance);
    CProbeHolder unused;
  }
  // Neither the second claim nor a holder that never claimed gave back the
  // first one.
  EXPECT_EQ(CSingletonProbe::deleted, 0);
  EXPECT_EQ(CProbeHolder::GetInstance(), instance);

  first.reset();
  EXPECT_EQ(CSingletonProbe::deleted, 1);
  EXPECT_EQ(CProbeHolder::GetInstance(), nullptr);

  // A claim after the last one was given back starts a new instance.
  CProbeHolder later;
  EXPECT_NE(later.Acquire(), nullptr);
  EXPECT_EQ(CProbeHolder::creations, 2);
  EXPECT_EQ(CSingletonProbe::created, 2);
}

} // namespace
