#pragma once

// Helpers shared by the tests of the compositions, combinations and n-ary
// operations: saving and reloading through the XML data object, stored texts
// edited into broken fixtures, a function that counts its live instances,
// and the registration check of a class.

#include <cctype>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "foundation/Runtime/CObjectsFactory.h"
#include "foundation/Runtime/TObjectRegistration.h"
#include "foundation/Serialization/CTypeSerializer.h"
#include "foundation/Serialization/CXmlDataObject.h"
#include "math/IBinaryFunction.h"
#include "math/IConstant.h"
#include "math/IFunction.h"
#include "foundation/Serialization/TRuntimeDeSerializer.h"

namespace Tessel::Math::CompositionTesting {

// The XML text of a document holding the object's typed-pointer record
// under "record".
inline std::string Save(const Serialization::ITypeSerializable* object)
{
  Serialization::CXmlDataObject document("Root", 0);
  EXPECT_TRUE(document.WriteObject("record", Serialization::CTypeSerializer(object)));
  char* text = nullptr;
  EXPECT_TRUE(document.ToString(text));
  const std::unique_ptr<char[]> owned(text);
  return text != nullptr ? std::string(text) : std::string();
}

// Parses the text and re-creates the object of its record, as an I: whether
// the read succeeded, and what it created (owned by the result).
template <class I>
std::pair<bool, std::unique_ptr<I>> Load(const std::string& text)
{
  Serialization::CXmlDataObject document("Root", 0);
  EXPECT_TRUE(document.LoadFromBuffer(text.c_str(), static_cast<int>(text.size()))) << text;
  Serialization::TRuntimeDeSerializer<I> reader;
  const bool ok = document.ReadObject("record", reader);
  return {ok, std::unique_ptr<I>(reader.GetObject())};
}

template <class I>
std::unique_ptr<I> SaveAndLoad(const I& object)
{
  auto [ok, loaded] = Load<I>(Save(&object));
  EXPECT_TRUE(ok);
  return std::move(loaded);
}

// Lets an existing object read the content of the record in the text, as a
// holder's DeSerialize is reached; returns its result.
inline bool ReadContentInto(Serialization::IDeSerialize& object, const std::string& text)
{
  Serialization::CXmlDataObject document("Root", 0);
  EXPECT_TRUE(document.LoadFromBuffer(text.c_str(), static_cast<int>(text.size()))) << text;
  struct SRecord final : public virtual Serialization::IDeSerialize
  {
    explicit SRecord(Serialization::IDeSerialize& content) : content(content) {}
    bool DeSerialize(const Serialization::IReadDataStream& stream) override
    {
      return stream.ReadObject("content", content);
    }
    Serialization::IDeSerialize& content;
  } record(object);
  return document.ReadObject("record", record);
}

// The text with the first occurrence of what replaced by with (which must be
// there).
inline std::string Replaced(std::string text, const std::string& what, const std::string& with)
{
  const std::size_t at = text.find(what);
  EXPECT_NE(at, std::string::npos) << what << " in " << text;
  if (at != std::string::npos)
    text.replace(at, what.size(), with);
  return text;
}

// The text without the first element named key (a key that is not nested
// in an element of the same name).
inline std::string WithoutKey(const std::string& text, const std::string& key)
{
  const std::string open = "<" + key + ">";
  const std::string close = "</" + key + ">";
  const std::size_t begin = text.find(open);
  const std::size_t end = text.find(close, begin);
  EXPECT_NE(begin, std::string::npos) << key << " in " << text;
  EXPECT_NE(end, std::string::npos) << key << " in " << text;
  if (begin == std::string::npos || end == std::string::npos)
    return text;
  std::string shorter = text;
  shorter.erase(begin, end + close.size() - begin);
  return shorter;
}

inline constexpr char kUnknownGUID[] = "{00000000-1111-2222-3333-444444444444}";

// f(x) = x + offset, counting its live instances so that tests see which
// holder deleted what. Not registered: for in-memory tests only.
class CLiveFunction : public virtual IFunction
{
public:
  explicit CLiveFunction(float offset) : m_offset(offset) { ++s_live; }
  CLiveFunction(const CLiveFunction& other) : IFunction(other), m_offset(other.m_offset) { ++s_live; }
  ~CLiveFunction() override { --s_live; }

  float Evaluate(float x) const override { return x + m_offset; }
  CLiveFunction* Clone() const override { return new CLiveFunction(*this); }
  const char* GetClassGUID() const override { return nullptr; }
  bool Serialize(Serialization::IWriteDataStream&) const override { return true; }
  bool DeSerialize(const Serialization::IReadDataStream&) override { return true; }

  static int GetLive() { return s_live; }

private:
  float m_offset;
  static inline int s_live = 0;
};

inline std::string SwapLetterCase(const char* text)
{
  std::string swapped = text;
  for (char& c : swapped)
  {
    const auto u = static_cast<unsigned char>(c);
    c = static_cast<char>(std::isupper(u) ? std::tolower(u) : std::toupper(u));
  }
  return swapped;
}

// Class C carries exactly expectedGUID and is created by the registry under
// it as itself and as I, and under nothing else: the result as I, owned by
// the caller, to check its default content.
template <class C, class I>
std::unique_ptr<I> CheckRegistered(const char* expectedGUID)
{
  EXPECT_STREQ(C::kClassGUID, expectedGUID);
  EXPECT_TRUE((Runtime::TObjectRegistration<C, I>::IsRegisteredAsItself()));
  EXPECT_TRUE((Runtime::TObjectRegistration<C, I>::IsRegisteredAsInterface()));

  const std::unique_ptr<C> asItself(static_cast<C*>(Runtime::CreateObject(expectedGUID, expectedGUID)));
  EXPECT_NE(asItself, nullptr);
  std::unique_ptr<I> asInterface(static_cast<I*>(Runtime::CreateObject(expectedGUID, I::kInterfaceGUID)));
  EXPECT_NE(asInterface, nullptr);
  if (asInterface != nullptr)
  {
    EXPECT_NE(dynamic_cast<C*>(asInterface.get()), nullptr);
    EXPECT_STREQ(asInterface->GetClassGUID(), expectedGUID);
  }

  const std::string otherCase = SwapLetterCase(expectedGUID);
  EXPECT_EQ(Runtime::CreateObject(otherCase.c_str(), I::kInterfaceGUID), nullptr);
  for (const char* other : {IConstant::kInterfaceGUID, IFunction::kInterfaceGUID, IBinaryFunction::kInterfaceGUID})
  {
    if (std::strcmp(other, I::kInterfaceGUID) != 0)
    {
      EXPECT_EQ(Runtime::CreateObject(expectedGUID, other), nullptr) << other;
    }
  }
  return asInterface;
}

} // namespace Tessel::Math::CompositionTesting
