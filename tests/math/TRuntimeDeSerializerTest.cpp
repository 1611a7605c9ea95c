/*
 * Typed-pointer records are written into an XML document, turned into text, parsed again and read
 * through TRuntimeDeSerializer for one interface. WriteDocument and ReadDocument are the two
 * halves of that round trip: SRecord chooses which keys appear, the two writer classes emit them,
 * and the reader's result comes back as a success flag with an owned pointer. The tests compare
 * both parts, because a null pointer goes with success for a null record and with failure for a
 * broken one. The last test skips the text and reuses one reader on the same document, to check
 * what a later read leaves behind.
 */
#include <cstring>
#include <memory>

#include <gtest/gtest.h>

#include "foundation/Serialization/CXmlDataObject.h"
#include "foundation/Serialization/ISerialize.h"
#include "foundation/Serialization/IWriteDataStream.h"
#include "math/CConstant.h"
#include "math/CConstantBinaryFunction.h"
#include "math/CConstantFunction.h"
#include "foundation/Serialization/TRuntimeDeSerializer.h"

namespace Tessel::Serialization {
namespace {

using Math::CConstant;
using Math::CConstantBinaryFunction;
using Math::CConstantFunction;
using Math::IBinaryFunction;
using Math::IConstant;
using Math::IFunction;

// A typed-pointer record written key by key, so that records can also be
// incomplete or name the wrong class.
struct SRecord
{
  // kNoContent leaves the "content" object out, while kEmptyContent writes the object without its
  // "value" key, so the reader fails at two different depths.
  enum EContent
  {
    kNoContent,
    kEmptyContent,
    kValueContent,
  };

  bool hasIsNull = true;
  bool isNull = false;
  const char* type = nullptr; // null: no "type" key
  EContent content = kValueContent;
  float value = 0.0f;
};

// Reports success when it writes nothing for kEmptyContent, so the incomplete document is still
// produced and the failure is left to the reader.
class CContentWriter : public virtual ISerialize
{
public:
  explicit CContentWriter(const SRecord& record) : m_record(record) {}
  bool Serialize(IWriteDataStream& stream) const override
  {
    return m_record.content != SRecord::kValueContent || stream.WriteFloat("value", m_record.value);
  }

private:
  // Held by reference: the record must outlive the writer, which holds here because writers are
  // temporaries inside one WriteObject call.
  const SRecord& m_record;
};

class CRecordWriter : public virtual ISerialize
{
public:
  explicit CRecordWriter(const SRecord& record) : m_record(record) {}
  bool Serialize(IWriteDataStream& stream) const override
  {
    bool ok = true;
    // The write stands before "&& ok", so later keys are still written after one has failed, and a
    // single failure makes the result false.
    if (m_record.hasIsNull)
      ok = stream.WriteBool("isNull", m_record.isNull) && ok;
    if (m_record.type != nullptr)
      ok = stream.WriteString("type", m_record.type) && ok;
    if (m_record.content != SRecord::kNoContent)
      ok = stream.WriteObject("content", CContentWriter(m_record)) && ok;
    return ok;
  }

private:
  const SRecord& m_record;
};

// The XML text of a document holding the record under "function".
std::unique_ptr<char[]> WriteDocument(const SRecord& record)
{
  CXmlDataObject document("Root", 0);
  EXPECT_TRUE(document.WriteObject("function", CRecordWriter(record)));
  // ToString hands over an array that the caller must free, hence the unique_ptr of char[] rather
  // than char.
  char* text = nullptr;
  EXPECT_TRUE(document.ToString(text));
  return std::unique_ptr<char[]>(text);
}

// Reads the record under "function" of a freshly parsed copy of the text,
// as interface I; the result owns what the reader created.
template <class I>
std::pair<bool, std::unique_ptr<I>> ReadDocument(const char* text)
{
  CXmlDataObject document("Root", 0);
  // The length leaves out the terminating zero.
  EXPECT_TRUE(document.LoadFromBuffer(text, static_cast<int>(std::strlen(text))));
  TRuntimeDeSerializer<I> reader;
  const bool ok = document.ReadObject("function", reader);
  // The object is taken whatever ok says: a test can then see that a failed read left null, and an
  // object left behind would still be freed.
  return {ok, std::unique_ptr<I>(reader.GetObject())};
}

TEST(TRuntimeDeSerializerTest, RecreatesTheStoredClassWithItsContent)
{
  SRecord record;
  record.type = CConstantFunction::kClassGUID;
  record.value = 2.5f;
  // The temporary holding the text lives until the end of the full expression, so the pointer from
  // get() stays valid during the whole read.
  const auto [ok, function] = ReadDocument<IFunction>(WriteDocument(record).get());
  ASSERT_TRUE(ok);
  ASSERT_NE(function, nullptr);
  EXPECT_NE(dynamic_cast<CConstantFunction*>(function.get()), nullptr);
  EXPECT_EQ(function->Evaluate(-3.0f), 2.5f);

  // The value stays 2.5 from above; just the class and the interface it is read as change. 2.5 has
  // an exact binary form, so the results can be compared without a tolerance.
  record.type = CConstant::kClassGUID;
  const auto [constantOk, constant] = ReadDocument<IConstant>(WriteDocument(record).get());
  ASSERT_TRUE(constantOk);
  ASSERT_NE(constant, nullptr);
  EXPECT_EQ(constant->GetValue(), 2.5f);

  record.type = CConstantBinaryFunction::kClassGUID;
  const auto [binaryOk, binary] = ReadDocument<IBinaryFunction>(WriteDocument(record).get());
  ASSERT_TRUE(binaryOk);
  ASSERT_NE(binary, nullptr);
  EXPECT_EQ(binary->Evaluate(1.0f, 2.0f), 2.5f);
}

TEST(TRuntimeDeSerializerTest, NullRecordReadsAsNullAndSucceeds)
{
  SRecord record;
  record.isNull = true;
  // With type left null as well, the document holds nothing but "isNull", which must be enough for
  // a successful read.
  record.content = SRecord::kNoContent;
  const auto [ok, function] = ReadDocument<IFunction>(WriteDocument(record).get());
  EXPECT_TRUE(ok);
  EXPECT_EQ(function, nullptr);
}

TEST(TRuntimeDeSerializerTest, BrokenOrForeignRecordsCreateNothing)
{
  struct SCase
  {
    const char* name;
    SRecord record;
  };
  // isNull stays false in each case, so a null result can't come from a valid null record.
  const auto make = [](bool hasIsNull, const char* type, SRecord::EContent content) {
    SRecord record;
    record.hasIsNull = hasIsNull;
    record.type = type;
    record.content = content;
    return record;
  };
  // A constant is read where a function of one variable is needed; every
  // failing record that gets as far as creating an object must destroy it
  // (the leak checker watches).
  const SCase cases[] = {
    {"no isNull", make(false, CConstantFunction::kClassGUID, SRecord::kValueContent)},
    {"no type", make(true, nullptr, SRecord::kValueContent)},
    {"empty type", make(true, "", SRecord::kValueContent)},
    {"unknown type", make(true, "{00000000-0000-0000-0000-000000000000}", SRecord::kValueContent)},
    {"type in other letter case", make(true, "{72E2E475-5248-41CB-BBE2-9E1F1E4BAF30}", SRecord::kValueContent)},
    {"class of IConstant", make(true, CConstant::kClassGUID, SRecord::kValueContent)},
    {"class of IBinaryFunction", make(true, CConstantBinaryFunction::kClassGUID, SRecord::kValueContent)},
    {"no content", make(true, CConstantFunction::kClassGUID, SRecord::kNoContent)},
    {"content without value", make(true, CConstantFunction::kClassGUID, SRecord::kEmptyContent)},
  };
  for (const SCase& c : cases)
  {
    const auto [ok, function] = ReadDocument<IFunction>(WriteDocument(c.record).get());
    EXPECT_FALSE(ok) << c.name;
    EXPECT_EQ(function, nullptr) << c.name;
  }
}

TEST(TRuntimeDeSerializerTest, MissingKeyOrRereadLeavesNoStaleObject)
{
  CXmlDataObject document("Root", 0);
  TRuntimeDeSerializer<IFunction> reader;
  // Nothing has been written under "function" yet, so this is a missing key and not a broken
  // record.
  EXPECT_FALSE(document.ReadObject("function", reader));
  EXPECT_EQ(reader.GetObject(), nullptr);

  // A reader used again forgets the object of its previous read, which its
  // caller has taken over.
  SRecord good;
  good.type = CConstantFunction::kClassGUID;
  ASSERT_TRUE(document.WriteObject("good", CRecordWriter(good)));
  // Differs from the good record in its class alone, which exists but does not implement
  // IFunction.
  SRecord bad = good;
  bad.type = CConstant::kClassGUID;
  ASSERT_TRUE(document.WriteObject("bad", CRecordWriter(bad)));

  ASSERT_TRUE(document.ReadObject("good", reader));
  const std::unique_ptr<IFunction> taken(reader.GetObject());
  ASSERT_NE(taken, nullptr);
  EXPECT_FALSE(document.ReadObject("bad", reader));
  // The pointer from the first read now belongs to taken; handing it out again would give it a
  // second owner and a double delete.
  EXPECT_EQ(reader.GetObject(), nullptr);
}

} // namespace
} // namespace Tessel::Serialization
