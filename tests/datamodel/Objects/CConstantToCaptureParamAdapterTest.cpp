#include <gtest/gtest.h>

#include <functional>

#include "datamodel/Objects/CConstantToCaptureParamAdapter.h"
#include "foundation/Core/THolder.h"
#include "math/CConstant.h"

using namespace Tessel;
using namespace Tessel::DataModel;
using namespace Tessel::DataModel::Objects;

namespace {

using IConstParam = TIConstCaptureObject<float, IConstParamInfo>;

// A constant that reports its own destruction.
class CWatchedConstant : public Math::CConstant
{
public:
  CWatchedConstant(float value, bool& destroyed) : Math::CConstant(value), m_destroyed(destroyed) {}
  ~CWatchedConstant() override { m_destroyed = true; }

private:
  bool& m_destroyed;
};

// The kind of object that derives from the adapter: it changes its constant
// and announces it.
// The constant is held by a base constructed before the adapter's: a member
// would not exist yet when the adapter's constructor takes its address (and
// converts it to an interface pointer through the constant's vtable).
class CSettableParam : private Core::THolder<Math::CConstant>, public CConstantToCaptureParamAdapter
{
public:
  CSettableParam() : CConstantToCaptureParamAdapter(&GetHeld(), 0) {}
  void Set(float value)
  {
    GetHeld().SetValue(value);
    m_valueChangedEvent.Notify();
  }
};

class CAdapterCounter : public Core::ICommand
{
public:
  void Execute() override { ++count; }
  int count = 0;
};

} // namespace

TEST(CConstantToCaptureParamAdapter, WithoutAConstantShowsZeroWithADefaultInfo)
{
  CConstantToCaptureParamAdapter adapter(nullptr, 0);
  IConstParam& object = adapter;
  EXPECT_EQ(object.GetValue(), 0.0f);
  EXPECT_FALSE(object.IsCaptured());
  EXPECT_EQ(object.GetInfo().GetType(), 2);
  EXPECT_EQ(object.GetInfo().GetMin(), 0.0f);
  EXPECT_EQ(object.GetInfo().GetMax(), 0.0f);
  EXPECT_EQ(object.GetInfo().GetDefault(), 0.0f);
  EXPECT_EQ(&object.GetObjectInfo(), static_cast<IConstObjectInfo*>(&object.GetInfo()));
  // The constant it made for itself is released with it (the leak checker
  // watches), whatever owned flag came with the null.
}

TEST(CConstantToCaptureParamAdapter, ReadsTheConstantAtEachCallAndReleasesItOnlyWhenOwned)
{
  bool destroyed = false;
  auto* owned = new CWatchedConstant(1.5f, destroyed);
  {
    CConstantToCaptureParamAdapter adapter(owned, 1);
    EXPECT_EQ(adapter.GetValue(), 1.5f);
    owned->SetValue(-2.0f);
    EXPECT_EQ(adapter.GetValue(), -2.0f);
  }
  EXPECT_TRUE(destroyed);

  destroyed = false;
  {
    CWatchedConstant borrowed(3.0f, destroyed);
    {
      CConstantToCaptureParamAdapter adapter(&borrowed, 0);
      EXPECT_EQ(adapter.GetValue(), 3.0f);
    }
    EXPECT_FALSE(destroyed);
  }
}

TEST(CConstantToCaptureParamAdapter, FiresNothingItselfButLetsDerivedObjectsAnnounceChanges)
{
  CSettableParam param;
  CAdapterCounter changed;
  param.GetValueChangedEvent().AddListener(changed);
  EXPECT_EQ(param.GetValue(), 0.0f);
  EXPECT_EQ(changed.count, 0);

  param.Set(4.0f);
  EXPECT_EQ(param.GetValue(), 4.0f);
  EXPECT_EQ(changed.count, 1);
  EXPECT_FALSE(param.IsCaptured());
}
