#pragma once

// Checks shared by the tests of the library's function classes of one and of
// two variables (TFunction, TBinaryFunction): each test file lists its
// classes with the GUID texts they must carry, and runs these checks on
// every row.

#include <cctype>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "foundation/Runtime/CObjectsFactory.h"
#include "foundation/Runtime/TObjectRegistration.h"
#include "foundation/Serialization/CXmlDataObject.h"
#include "foundation/Serialization/ISerialize.h"
#include "foundation/Serialization/IWriteDataStream.h"
#include "math/IBinaryFunction.h"
#include "math/IConstant.h"
#include "math/IFunction.h"
#include "foundation/Serialization/TRuntimeDeSerializer.h"
#include "tests/support/AllocationCounter.h"

namespace Tessel::Math::Testing {

// One library class seen through its interface I, with the GUID text it must
// have. The function pointers know the concrete class.
template <class I>
struct SLibraryClass
{
  const char* name;
  const char* expectedGUID;
  const char* classGUID;  // the class's kClassGUID
  const I* shared;        // its GetInstance
  const I* sharedAgain;   // GetInstance called a second time
  bool (*isClass)(const I* object);
  I* (*asItself)(void* created);  // a registry result for (GUID, GUID), seen as I
  bool registeredAsItself;
  bool registeredAsInterface;
};

template <class C, class I>
SLibraryClass<I> MakeLibraryClass(const char* name, const char* expectedGUID)
{
  return {
    name,
    expectedGUID,
    C::kClassGUID,
    &C::GetInstance(),
    &C::GetInstance(),
    [](const I* object) { return dynamic_cast<const C*>(object) != nullptr; },
    [](void* created) -> I* { return static_cast<C*>(created); },
    Runtime::TObjectRegistration<C, I>::IsRegisteredAsItself(),
    Runtime::TObjectRegistration<C, I>::IsRegisteredAsInterface(),
  };
}

inline std::string SwapLetterCase(const char* text)
{
  std::string swapped = text;
  for (char& c : swapped)
  {
    const unsigned char u = static_cast<unsigned char>(c);
    c = static_cast<char>(std::isupper(u) ? std::tolower(u) : std::toupper(u));
  }
  return swapped;
}

// The typed-pointer record of an object: "isNull", "type" and its content,
// followed in the content by a key of no meaning when extraKey is set.
class CRecordWriter : public virtual Serialization::ISerialize
{
public:
  CRecordWriter(const Serialization::ITypeSerializable& object, bool extraKey)
    : m_content(object, extraKey)
  {
  }

  bool Serialize(Serialization::IWriteDataStream& stream) const override
  {
    return stream.WriteBool("isNull", false) &&
           stream.WriteString("type", m_content.object.GetClassGUID()) &&
           stream.WriteObject("content", m_content);
  }

private:
  struct SContent : public virtual Serialization::ISerialize
  {
    SContent(const Serialization::ITypeSerializable& o, bool extra) : object(o), extraKey(extra) {}
    bool Serialize(Serialization::IWriteDataStream& stream) const override
    {
      return object.Serialize(stream) && (!extraKey || stream.WriteFloat("value", 3.0f));
    }
    const Serialization::ITypeSerializable& object;
    bool extraKey;
  };

  SContent m_content;
};

// Saves the object as a record in an XML document, reparses the text and
// reads the record back as an I; the result owns what was read.
template <class I>
std::pair<bool, std::unique_ptr<I>> RoundTripThroughXml(const I& object, bool extraKey = false)
{
  Serialization::CXmlDataObject written("Root", 0);
  EXPECT_TRUE(written.WriteObject("function", CRecordWriter(object, extraKey)));
  char* text = nullptr;
  EXPECT_TRUE(written.ToString(text));
  const std::unique_ptr<char[]> owned(text);

  Serialization::CXmlDataObject read("Root", 0);
  EXPECT_TRUE(read.LoadFromBuffer(text, static_cast<int>(std::strlen(text)))) << text;
  Serialization::TRuntimeDeSerializer<I> reader;
  const bool ok = read.ReadObject("function", reader);
  return {ok, std::unique_ptr<I>(reader.GetObject())};
}

// A write stream that counts the writes it is asked for and refuses them all.
class CCountingWriteStream : public virtual Serialization::IWriteDataStream
{
public:
  bool WriteBool(const char*, const bool&) override { return Count(); }
  bool WriteInt(const char*, const int&) override { return Count(); }
  bool WriteFloat(const char*, const float&) override { return Count(); }
  bool WriteDouble(const char*, const double&) override { return Count(); }
  bool WriteString(const char*, const char*) override { return Count(); }
  bool WriteData(const char*, const unsigned char*, int) override { return Count(); }
  bool WriteObject(const char*, const Serialization::ISerialize&) override { return Count(); }
  int GetWrites() const { return m_writes; }

private:
  bool Count()
  {
    ++m_writes;
    return false;
  }
  int m_writes = 0;
};

template <class I>
void CheckGUIDAndRegistration(const SLibraryClass<I>& row)
{
  SCOPED_TRACE(row.name);
  EXPECT_STREQ(row.classGUID, row.expectedGUID);
  EXPECT_STREQ(row.shared->GetClassGUID(), row.expectedGUID);
  // Both registrations won their pair: no other class claims this GUID.
  EXPECT_TRUE(row.registeredAsItself);
  EXPECT_TRUE(row.registeredAsInterface);

  const std::unique_ptr<I> asInterface(static_cast<I*>(Runtime::CreateObject(row.expectedGUID, I::kInterfaceGUID)));
  ASSERT_NE(asInterface, nullptr);
  EXPECT_TRUE(row.isClass(asInterface.get()));
  EXPECT_NE(asInterface.get(), row.shared);

  const std::unique_ptr<I> asItself(row.asItself(Runtime::CreateObject(row.expectedGUID, row.expectedGUID)));
  ASSERT_NE(asItself, nullptr);
  EXPECT_TRUE(row.isClass(asItself.get()));
  const std::unique_ptr<I> bySingleGUID(
    row.asItself(Runtime::CObjectsFactory::GetInstance().CreateObject(row.expectedGUID)));
  EXPECT_NE(bySingleGUID, nullptr);

  // Exact texts only, and only the interface the class implements.
  const std::string otherCase = SwapLetterCase(row.expectedGUID);
  EXPECT_EQ(Runtime::CreateObject(otherCase.c_str(), I::kInterfaceGUID), nullptr);
  EXPECT_EQ(Runtime::CreateObject(otherCase.c_str(), otherCase.c_str()), nullptr);
  const std::string interfaceOtherCase = SwapLetterCase(I::kInterfaceGUID);
  EXPECT_EQ(Runtime::CreateObject(row.expectedGUID, interfaceOtherCase.c_str()), nullptr);
  for (const char* other : {IConstant::kInterfaceGUID, IFunction::kInterfaceGUID, IBinaryFunction::kInterfaceGUID})
  {
    if (std::strcmp(other, I::kInterfaceGUID) != 0)
    {
      EXPECT_EQ(Runtime::CreateObject(row.expectedGUID, other), nullptr) << other;
    }
  }
}

// Two functions give the same value at (x, y) (NaN equals NaN).
inline bool SameValue(float a, float b) { return (std::isnan(a) && std::isnan(b)) || a == b; }
inline float ValueAt(const IFunction& function, float x, float) { return function.Evaluate(x); }
inline float ValueAt(const IBinaryFunction& function, float x, float y) { return function.Evaluate(x, y); }

template <class I>
void CheckSharedInstanceAndClone(const SLibraryClass<I>& row)
{
  SCOPED_TRACE(row.name);
  EXPECT_EQ(row.shared, row.sharedAgain);
  {
    const std::unique_ptr<I> clone(row.shared->Clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone.get(), row.shared);
    EXPECT_TRUE(row.isClass(clone.get()));
    EXPECT_STREQ(clone->GetClassGUID(), row.expectedGUID);
  }
  // Deleting the clone left the shared instance alone (the address checker
  // would see a use after free).
  EXPECT_STREQ(row.shared->GetClassGUID(), row.expectedGUID);
}

template <class I>
void CheckRoundTrip(const SLibraryClass<I>& row)
{
  SCOPED_TRACE(row.name);
  const auto [ok, loaded] = RoundTripThroughXml<I>(*row.shared);
  ASSERT_TRUE(ok);
  ASSERT_NE(loaded, nullptr);
  EXPECT_NE(loaded.get(), row.shared);
  EXPECT_TRUE(row.isClass(loaded.get()));
  for (const float x : {-2.5f, 0.0f, 0.3f, 1.0f, 4.0f})
    for (const float y : {-1.0f, 0.0f, 2.0f})
      EXPECT_TRUE(SameValue(ValueAt(*loaded, x, y), ValueAt(*row.shared, x, y))) << x << ", " << y;

  // Nothing to store, and whatever content a record holds is ignored.
  CCountingWriteStream refusing;
  EXPECT_TRUE(row.shared->Serialize(refusing));
  EXPECT_EQ(refusing.GetWrites(), 0);
  const auto [extraOk, extraLoaded] = RoundTripThroughXml<I>(*row.shared, true);
  EXPECT_TRUE(extraOk);
  EXPECT_NE(extraLoaded, nullptr);
}

template <class I, std::size_t N>
void CheckEvaluationAllocatesNothing(const SLibraryClass<I> (&rows)[N])
{
  float sink = 0.0f;
  const Tessel::Testing::CAllocationCounter counter;
  for (const SLibraryClass<I>& row : rows)
    sink += ValueAt(*row.shared, 0.5f, 0.25f);
  EXPECT_EQ(counter.GetCount(), 0u);
  EXPECT_FALSE(std::isnan(sink));
}

} // namespace Tessel::Math::Testing
