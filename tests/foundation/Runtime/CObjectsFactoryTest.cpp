/*
 * Checks the registry that finds a factory by a pair of class GUID and interface GUID, together
 * with the factories and registrations that fill it. Tests of the shared registry rely on
 * registrations made by static initialisers or by a loaded module. Tests that file and withdraw
 * factories by hand build their own CObjectsFactory, so the shared one stays unchanged. Created
 * objects arrive as void* and usually go through Take, which chooses the cast from the requested
 * interface GUID, reads the name and deletes the object.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/Runtime/CObjectsFactory.h"
#include "foundation/Runtime/TObjectFactory.h"
#include "foundation/Runtime/TObjectRegistration.h"
#include "tests/foundation/Runtime/Modules/CModuleProbe.h"
#include "tests/foundation/Runtime/ProbeObjects.h"
#include "tests/support/TestPaths.h"

using Probes::COtherProbe;
using Probes::CProbe;
using Probes::CSelfOnlyProbe;
using Probes::IOtherProbe;
using Probes::IProbe;
using Tessel::Runtime::CObjectsFactory;
using Tessel::Runtime::CreateObject;
using Tessel::Runtime::IObjectFactory;
using Tessel::Runtime::TObjectFactory;
using Tessel::Runtime::TObjectRegistration;

namespace {

constexpr const char* kProbe = CProbe::kClassGUID;
constexpr const char* kOther = COtherProbe::kClassGUID;
constexpr const char* kSelfOnly = CSelfOnlyProbe::kClassGUID;
constexpr const char* kIProbe = IProbe::kInterfaceGUID;
constexpr const char* kIOther = IOtherProbe::kInterfaceGUID;
constexpr const char* kUnknown = "{00000000-0000-0000-0000-000000000000}";

// T must be the very type the void* was made from: with virtual bases the IProbe part need not lie
// at the start of the object, and a cast from void* adjusts nothing. The dynamic_cast then finds
// IProbe from any T, even from IOtherProbe, which does not derive from it. The object is deleted
// through T on return.
template <class T>
std::string NameVia(void* object)
{
  const std::unique_ptr<T> owned(static_cast<T*>(object));
  return dynamic_cast<const IProbe&>(*owned).GetName();
}

// The name of an object created for interfaceGUID, read through the type that
// GUID names (the only valid cast), or "null"; the object is deleted.
std::string Take(void* object, const char* interfaceGUID)
{
  // Null is answered before interfaceGUID is read, since rows with a null interface GUID get here
  // too and a std::string cannot be built from null.
  if (object == nullptr)
    return "null";
  const std::string view = interfaceGUID;
  if (view == kIProbe)
    return NameVia<IProbe>(object);
  if (view == kIOther)
    return NameVia<IOtherProbe>(object);
  if (view == kProbe)
    return NameVia<CProbe>(object);
  if (view == kOther)
    return NameVia<COtherProbe>(object);
  if (view == kSelfOnly)
    return NameVia<CSelfOnlyProbe>(object);
  // Without a known type the object can be neither read nor deleted, so the test is failed
  // instead.
  ADD_FAILURE() << "object created for unexpected interface " << view;
  return "?";
}

// Keeps null GUIDs out of the failure messages, as streaming a null char pointer is undefined.
const char* Text(const char* guid) { return guid != nullptr ? guid : "(null)"; }

// Answers every request with a new CProbe as IProbe, counting them.
class CCountingFactory final : public virtual IObjectFactory
{
public:
  void* CreateObject(const char*, const char*) const override
  {
    ++m_created;
    // Converting to IProbe* before the return matters: Take casts the void* back to IProbe*, not
    // to CProbe*.
    IProbe* probe = new CProbe();
    return probe;
  }
  void* CreateObject(const char* guid) const override { return CreateObject(guid, guid); }
  int GetCreated() const { return m_created; }

private:
  // Mutable because the interface declares CreateObject const.
  mutable int m_created = 0;
};

// Claims the GUID that CProbe registered first.
class CClashProbe : public virtual IProbe
{
public:
  // The same text as CProbe::kClassGUID, so both of this class's pairs collide with those of
  // CProbe.
  static constexpr char kClassGUID[] = "{6E1D3A9C-2B7F-4c58-A0E4-93D1B7C25F18}";
  const char* GetName() const override { return "clash"; }
};

} // namespace

TEST(CObjectsFactory, CreatesStaticallyRegisteredPairsOnly)
{
  struct Case { const char* classGUID; const char* interfaceGUID; const char* name; };
  const Case cases[] = {
    {kProbe, kIProbe, "probe"},
    {kProbe, kProbe, "probe"},
    {kIProbe, kIProbe, "null"},  // an interface is no class
    {kIProbe, kProbe, "null"},   // the pair reversed
    // One letter in another case is another GUID.
    {"{6E1D3A9C-2B7F-4C58-A0E4-93D1B7C25F18}", kIProbe, "null"},
    {kProbe, "{0F6B2C1E-5D3A-4E7b-9C21-7A4D8E1B3F60}", "null"},
    // Crossed pairs: each class is registered for its own interface only.
    {kProbe, kIOther, "null"},
    {kOther, kIProbe, "null"},
    {kOther, kIOther, "other"},
    {kOther, kOther, "other"},
    // Registered as itself only, although it implements IProbe.
    {kSelfOnly, kSelfOnly, "self-only"},
    {kSelfOnly, kIProbe, "null"},
    {kUnknown, kUnknown, "null"},
    {kUnknown, kIProbe, "null"},
    {"", "", "null"},
    {nullptr, kIProbe, "null"},
    {kProbe, nullptr, "null"},
    {nullptr, nullptr, "null"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Take(CreateObject(c.classGUID, c.interfaceGUID), c.interfaceGUID), c.name)
      << Text(c.classGUID) << " as " << Text(c.interfaceGUID);
}

TEST(CObjectsFactory, SingleGUIDCreatesAClassAsItself)
{
  // One GUID stands for class and interface alike, so it finds only classes filed as themselves.
  // kSelfOnly therefore succeeds here, while kIProbe, an interface, gives null.
  const CObjectsFactory& registry = CObjectsFactory::GetInstance();
  struct Case { const char* guid; const char* name; };
  const Case cases[] = {
    {kProbe, "probe"}, {kOther, "other"}, {kSelfOnly, "self-only"},
    {kIProbe, "null"}, {kIOther, "null"}, {kUnknown, "null"}, {nullptr, "null"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Take(registry.CreateObject(c.guid), c.guid), c.name) << Text(c.guid);
}

TEST(CObjectsFactory, UnreferencedTranslationUnitRegistersAtLoad)
{
  // The class lives in a file that nothing refers to; only its GUID is known here.
  void* object = CreateObject("{7C2E91B4-0D5F-4a36-8B1E-F4A06C39D287}", kIProbe);
  // If the linker had dropped the unreferenced object file, its initialiser would not have run and
  // this would read "null".
  EXPECT_EQ(Take(object, kIProbe), "unreferenced");
}

TEST(CObjectsFactory, FirstFactoryOfAPairStays)
{
  // This registry starts without the static registrations. The factories filed in it live on the
  // stack, so it must not delete them.
  CObjectsFactory registry;
  CCountingFactory first;
  CCountingFactory second;
  EXPECT_TRUE(registry.RegisterFactory(kProbe, kIProbe, &first));
  EXPECT_FALSE(registry.RegisterFactory(kProbe, kIProbe, &second));
  EXPECT_TRUE(registry.RegisterFactory(kIProbe, kProbe, &second));  // the reversed pair is another key

  EXPECT_EQ(Take(registry.CreateObject(kProbe, kIProbe), kIProbe), "probe");
  // Both factories make objects named "probe", so only the counts tell which one answered.
  EXPECT_EQ(first.GetCreated(), 1);
  EXPECT_EQ(second.GetCreated(), 0);

  EXPECT_FALSE(registry.RegisterFactory(nullptr, kIProbe, &first));
  EXPECT_FALSE(registry.RegisterFactory(kOther, nullptr, &first));
  EXPECT_FALSE(registry.RegisterFactory(kOther, kIProbe, nullptr));
  // None of the three refused calls may leave an entry behind; the last one used this very pair.
  EXPECT_EQ(registry.CreateObject(kOther, kIProbe), nullptr);
}

TEST(CObjectsFactory, OnlyTheFiledFactoryUnregistersItsPair)
{
  CObjectsFactory registry;
  CCountingFactory filed;
  CCountingFactory other;
  ASSERT_TRUE(registry.RegisterFactory(kProbe, kIProbe, &filed));
  // Three calls that must change nothing: the right pair with another factory, the reversed pair,
  // and a null class GUID. The creation below shows that the filed factory is still in place.
  EXPECT_FALSE(registry.UnregisterFactory(kProbe, kIProbe, &other));
  EXPECT_FALSE(registry.UnregisterFactory(kIProbe, kProbe, &filed));
  EXPECT_FALSE(registry.UnregisterFactory(nullptr, kIProbe, &filed));
  EXPECT_EQ(Take(registry.CreateObject(kProbe, kIProbe), kIProbe), "probe");

  EXPECT_TRUE(registry.UnregisterFactory(kProbe, kIProbe, &filed));
  EXPECT_EQ(registry.CreateObject(kProbe, kIProbe), nullptr);
  // Withdrawing twice is reported as false, because the pair no longer has an entry.
  EXPECT_FALSE(registry.UnregisterFactory(kProbe, kIProbe, &filed));
  EXPECT_TRUE(registry.RegisterFactory(kProbe, kIProbe, &other)) << "the pair is free again";
  EXPECT_EQ(Take(registry.CreateObject(kProbe, kIProbe), kIProbe), "probe");
  EXPECT_EQ(other.GetCreated(), 1);
}

TEST(CObjectsFactory, AnUnloadedModuleTakesItsFactoriesWithIt)
{
  using Probes::CModuleProbe;
  // Loaded twice: the second load may land at another address, where only
  // fresh registrations can reach its code.
  for (int load = 1; load <= 2; ++load)
  {
    SCOPED_TRACE(load);
    // dlopen runs the module's static initialisers, which file its factories before the call
    // returns. RTLD_NOW makes an unresolved symbol fail here, not later at a first call.
    void* module = dlopen(TESSEL_FACTORY_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    {
      // The inner block ends the probe's life before dlclose, because its virtual functions and
      // destructor are code of the module.
      const std::unique_ptr<IProbe> probe(static_cast<IProbe*>(CreateObject(CModuleProbe::kClassGUID, kIProbe)));
      ASSERT_NE(probe, nullptr);
      EXPECT_STREQ(probe->GetName(), "module");
    }
    ASSERT_EQ(dlclose(module), 0);
    // A zero from dlclose does not prove that the module is gone. RTLD_NOLOAD yields a handle only
    // if it is still resident, and that handle counts as a further reference, so it has to be
    // closed as well.
    if (void* stillLoaded = dlopen(TESSEL_FACTORY_MODULE_PATH, RTLD_NOW | RTLD_NOLOAD))
    {
      dlclose(stillLoaded);
      FAIL() << "the module stayed loaded";
    }
    // Both pairs must be gone, the class as IProbe and as itself; an entry left behind would lead
    // into unmapped code.
    EXPECT_EQ(CreateObject(CModuleProbe::kClassGUID, kIProbe), nullptr);
    EXPECT_EQ(CreateObject(CModuleProbe::kClassGUID, CModuleProbe::kClassGUID), nullptr);
  }
}

TEST(CObjectsFactory, FactoryThatDeclinesThePairGivesNull)
{
  // Filed under a pair it does not make: the registry passes the GUIDs on and the factory refuses.
  CObjectsFactory registry;
  // The registry finds an entry for kOther, but the factory makes CProbe, so the null comes from
  // the factory and not from a failed lookup.
  ASSERT_TRUE(registry.RegisterFactory(kOther, kIProbe, &TObjectFactory<CProbe, IProbe>::GetInstance()));
  EXPECT_EQ(registry.CreateObject(kOther, kIProbe), nullptr);
}

TEST(TObjectFactory, MakesExactlyItsOwnPair)
{
  // With two template arguments the factory makes the class as that interface, with one it makes
  // the class as itself. The table gives each of them the other's pair as well.
  const IObjectFactory& asInterface = TObjectFactory<CProbe, IProbe>::GetInstance();
  const IObjectFactory& asItself = TObjectFactory<CProbe>::GetInstance();
  struct Case { const IObjectFactory* factory; const char* classGUID; const char* interfaceGUID; const char* name; };
  const Case cases[] = {
    {&asInterface, kProbe, kIProbe, "probe"},
    {&asInterface, kProbe, kProbe, "null"},
    {&asInterface, kOther, kIProbe, "null"},
    {&asInterface, "{6E1D3A9C-2B7F-4c58-A0E4-93D1B7C25F18} ", kIProbe, "null"},  // trailing space
    {&asItself, kProbe, kProbe, "probe"},
    {&asItself, kProbe, kIProbe, "null"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Take(c.factory->CreateObject(c.classGUID, c.interfaceGUID), c.interfaceGUID), c.name)
      << Text(c.classGUID) << " as " << Text(c.interfaceGUID);
  EXPECT_EQ(Take(asItself.CreateObject(kProbe), kProbe), "probe");
  EXPECT_EQ(asInterface.CreateObject(kIProbe), nullptr);
  EXPECT_EQ(asInterface.CreateObject(nullptr, kIProbe), nullptr);
}

TEST(TObjectRegistration, SecondClassClaimingAGUIDIsRefused)
{
  // The extra parentheses keep the comma between the template arguments from splitting the macro's
  // argument.
  EXPECT_TRUE((TObjectRegistration<CProbe, IProbe>::IsRegisteredAsItself()));
  EXPECT_TRUE((TObjectRegistration<CProbe, IProbe>::IsRegisteredAsInterface()));
  EXPECT_TRUE(TObjectRegistration<CSelfOnlyProbe>::IsRegisteredAsItself());

  // Constructing this tries to file the pairs kProbe with kProbe and kProbe with kIProbe. CProbe
  // holds both already, so both flags stay false and the lookups below still give "probe" rather
  // than "clash".
  const TObjectRegistration<CClashProbe, IProbe> clash;
  EXPECT_FALSE((TObjectRegistration<CClashProbe, IProbe>::IsRegisteredAsItself()));
  EXPECT_FALSE((TObjectRegistration<CClashProbe, IProbe>::IsRegisteredAsInterface()));
  EXPECT_EQ(Take(CreateObject(kProbe, kIProbe), kIProbe), "probe");
  EXPECT_EQ(Take(CreateObject(kProbe, kProbe), kProbe), "probe");
}
