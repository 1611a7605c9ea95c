/*
 * Checks which pointer a CDynamicObject returns for an identifier string, and when the holders
 * given to it are deleted. A TOwnership built with 0 leaves its probe alive when the holder goes,
 * one built with 1 deletes it. The probe reports its life through a bool that lives outside it, so
 * a test can still read the answer after the probe has died.
 */
#include <gtest/gtest.h>

#include "foundation/Core/TOwnership.h"
#include "foundation/Runtime/CDynamicObject.h"
#include "foundation/Runtime/InterfaceGUIDs.h"

using namespace Tessel::Runtime;
using Tessel::Core::TOwnership;

namespace {

class IFirst
{
public:
  virtual ~IFirst() = default;
};
class ISecond
{
public:
  virtual ~ISecond() = default;
};

// Implements both interfaces and tells when it dies.
class CTwoFacedProbe : public IFirst, public ISecond
{
public:
  // The flag must outlive the probe, because the destructor writes to it through the stored
  // reference.
  explicit CTwoFacedProbe(bool& alive) : m_alive(alive) { m_alive = true; }
  ~CTwoFacedProbe() override { m_alive = false; }

private:
  bool& m_alive;
};

TEST(CDynamicObject, OffersEachInterfaceUnderItsIdentifierOnly)
{
  bool alive = false;
  // Probe and flag stand outside the inner block, so the flag is read after the object and its
  // holders are gone.
  CTwoFacedProbe probe(alive);
  {
    CDynamicObject object;
    EXPECT_TRUE(object.AddInterface(new TOwnership<IFirst>(&probe, 0), InterfaceGUIDs::kIRefreshTime));
    EXPECT_TRUE(object.AddInterface(new TOwnership<ISecond>(&probe, 0), InterfaceGUIDs::kIConstAction));

    // The two bases lie at different addresses within the probe, so a pointer filed under the
    // wrong identifier would not compare equal.
    EXPECT_EQ(static_cast<IFirst*>(&probe), object.GetInterface(InterfaceGUIDs::kIRefreshTime));
    const CDynamicObject& constant = object;
    EXPECT_EQ(static_cast<const ISecond*>(&probe), constant.GetInterface(InterfaceGUIDs::kIConstAction));
    EXPECT_EQ(nullptr, object.GetInterface(InterfaceGUIDs::kICollection));
    EXPECT_EQ(nullptr, object.GetInterface(nullptr));
    // The same GUID with lower-case hexadecimal digits is another identifier.
    EXPECT_EQ(nullptr, object.GetInterface("{27d125ae-f5bf-49a3-bfc1-50c5e94910b9}"));
  }
  EXPECT_TRUE(alive) << "holders that do not own leave the object alive";
}

TEST(CDynamicObject, ADuplicateHolderIsDeletedAtOnce)
{
  bool firstAlive = false;
  bool secondAlive = false;
  bool ownedAlive = false;
  CTwoFacedProbe first(firstAlive);
  CDynamicObject object;
  ASSERT_TRUE(object.AddInterface(new TOwnership<IFirst>(&first, 0), "{I}"));

  CTwoFacedProbe second(secondAlive);
  EXPECT_FALSE(object.AddInterface(new TOwnership<IFirst>(&second, 0), "{I}"));
  EXPECT_TRUE(secondAlive) << "a holder that does not own leaves its object";

  // Constructing the probe sets ownedAlive to true, so reading false afterwards shows that the
  // refused holder was deleted inside the call.
  EXPECT_FALSE(object.AddInterface(new TOwnership<IFirst>(new CTwoFacedProbe(ownedAlive), 1), "{I}"));
  EXPECT_FALSE(ownedAlive) << "an owning holder deletes its object with itself";

  EXPECT_EQ(static_cast<IFirst*>(&first), object.GetInterface("{I}")) << "the first registration stays";
  EXPECT_FALSE(object.AddInterface(nullptr, "{J}"));
  EXPECT_EQ(nullptr, object.GetInterface("{J}"));
}

TEST(CDynamicObject, OwningHoldersDieWithTheObject)
{
  bool alive = false;
  {
    CDynamicObject object;
    ASSERT_TRUE(object.AddInterface(new TOwnership<IFirst>(new CTwoFacedProbe(alive), 1), "{I}"));
    EXPECT_TRUE(alive);
  }
  EXPECT_FALSE(alive);
}

TEST(CDynamicObject, TypeInfo)
{
  CDynamicObject a;
  CDynamicObject b;
  // Comparing addresses, not contents, is what shows that both objects share one description.
  EXPECT_EQ(&a.GetTypeInfo(), &b.GetTypeInfo()) << "one description per process";
  EXPECT_STREQ("CDynamicObject", a.GetTypeInfo().GetName());
  EXPECT_STREQ("{333790A5-1B99-4191-9302-B44A3503D4E4}", a.GetTypeInfo().GetGUID());
}

} // namespace
