/*
 * Checks snapshots that store a serialised state by sharing records with the previous snapshot. A
 * test typically writes a base state into one snapshot, hands that snapshot to a second one and
 * writes the same or a slightly changed state again. Equal values must then point to the same
 * record, while IsUnchanged reports whether the two states match, including keys left out. The
 * tests look at record addresses and reference counts to tell sharing from copying. Nested objects
 * are snapshots too and are reached through a reader that ReadObject calls.
 */
#include <climits>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "foundation/Serialization/CIncrementalMemDataObject.h"
#include "foundation/Serialization/CMemDataObject.h"
#include "foundation/Serialization/ISerializable.h"

using namespace Tessel::Serialization;

namespace {

// A serialisable object made of two functions.
struct SProbe : public ISerializable
{
  // Either function may be left empty; that direction then does nothing and reports success.
  std::function<bool(IWriteDataStream&)> write;
  std::function<bool(const IReadDataStream&)> read;

  bool Serialize(IWriteDataStream& stream) const override { return write ? write(stream) : true; }
  bool DeSerialize(const IReadDataStream& stream) override { return read ? read(stream) : true; }
};

// Makes a probe that can only write, short enough to be passed straight to WriteObject.
SProbe Writing(std::function<bool(IWriteDataStream&)> write)
{
  SProbe probe;
  probe.write = std::move(write);
  return probe;
}

// Holds a zero and a byte above 127, so data handled as text would be cut short or altered.
const unsigned char kIncrementalBytes[] = {0, 0xFF, 7};
// Supplies a pointer that is not null for data of size 0, which counts as different from empty
// data given by a null pointer.
const unsigned char kNoIncrementalBytes[1] = {0};

// The nested object of the base state: {"x": 1, "y": "a"}.
bool WriteNested(IWriteDataStream& stream)
{
  return stream.WriteInt("x", 1) && stream.WriteString("y", "a");
}

// Has to name the same keys as WriteBase: the sharing checks loop over this list, and a key
// missing here would go unchecked.
const char* const kBaseKeys[] = {"bool", "int", "float", "double", "string", "null", "empty", "data", "object"};

// One value of every kind, leaving out the key omit.
void WriteBase(IWriteDataStream& stream, const char* omit = nullptr)
{
  // A null omit selects all keys and has to be tested first, since strcmp needs two real strings.
  const auto write = [omit](const char* key) { return omit == nullptr || std::strcmp(key, omit) != 0; };
  if (write("bool"))
    stream.WriteBool("bool", true);
  if (write("int"))
    stream.WriteInt("int", 1);
  if (write("float"))
    stream.WriteFloat("float", 0.5f);
  if (write("double"))
    stream.WriteDouble("double", 0.25);
  if (write("string"))
    stream.WriteString("string", "text");
  if (write("null"))
    stream.WriteString("null", nullptr);
  if (write("empty"))
    stream.WriteData("empty", nullptr, 0);
  if (write("data"))
    stream.WriteData("data", kIncrementalBytes, 3);
  if (write("object"))
    stream.WriteObject("object", Writing(WriteNested));
}

// Turns the three outcomes into text that can be compared: no string under the key, a null string,
// or the string itself. It also frees the block that ReadString hands out, so callers have nothing
// to release.
std::string StringAt(const IReadDataStream& stream, const char* key)
{
  char* text = nullptr;
  if (!stream.ReadString(key, text))
    return "(missing)";
  const std::string result = text != nullptr ? text : "(null)";
  delete[] text;
  return result;
}

int IntAt(const IReadDataStream& stream, const char* key)
{
  // A refused read leaves this value in place, so INT_MIN as a result means that no int was stored
  // under the key.
  int value = INT_MIN;
  stream.ReadInt(key, value);
  return value;
}

// The nested snapshot under the key, seen through a reader.
void ReadNested(const IReadDataStream& stream, const char* key,
                const std::function<void(const CIncrementalMemDataObject&)>& check)
{
  SProbe reader;
  // ReadObject passes the nested snapshot to the reader as a plain stream. The cast gets back the
  // snapshot type, which the checks need for HasKey and GetSharedBuffer.
  reader.read = [&check](const IReadDataStream& nested) {
    const auto* snapshot = dynamic_cast<const CIncrementalMemDataObject*>(&nested);
    EXPECT_NE(nullptr, snapshot);
    // EXPECT_NE does not end the function, so the pointer is tested again before it is used.
    if (snapshot != nullptr)
      check(*snapshot);
    return true;
  };
  EXPECT_TRUE(stream.ReadObject(key, reader)) << key;
}

} // namespace

TEST(CIncrementalMemDataObjectTest, ReadsBackEveryKindOnlyAsWritten)
{
  CIncrementalMemDataObject snapshot;
  // There is no previous snapshot to be equal to, so the answer is false both before and after the
  // writes.
  EXPECT_FALSE(snapshot.IsUnchanged()) << "a first snapshot always records a change";
  WriteBase(snapshot);
  EXPECT_FALSE(snapshot.IsUnchanged());
  EXPECT_EQ(9, snapshot.GetValueCount());

  bool b = false;
  float f = 0.0f;
  double d = 0.0;
  EXPECT_TRUE(snapshot.ReadBool("bool", b) && b);
  EXPECT_EQ(1, IntAt(snapshot, "int"));
  EXPECT_TRUE(snapshot.ReadFloat("float", f));
  EXPECT_EQ(0.5f, f);
  EXPECT_TRUE(snapshot.ReadDouble("double", d));
  EXPECT_EQ(0.25, d);
  EXPECT_EQ("text", StringAt(snapshot, "string"));
  EXPECT_EQ("(null)", StringAt(snapshot, "null"));
  unsigned char* data = nullptr;
  int size = -1;
  EXPECT_TRUE(snapshot.ReadData("empty", data, size));
  // Empty data succeeds with a null pointer, so there is nothing to free before data is used again
  // for the next read.
  EXPECT_EQ(nullptr, data);
  EXPECT_EQ(0, size);
  // Stops the test on failure, because the comparison below reads three bytes through the pointer.
  ASSERT_TRUE(snapshot.ReadData("data", data, size));
  EXPECT_EQ(3, size);
  EXPECT_EQ(0, std::memcmp(kIncrementalBytes, data, 3));
  delete[] data;
  ReadNested(snapshot, "object", [](const CIncrementalMemDataObject& nested) {
    EXPECT_EQ(1, IntAt(nested, "x"));
    EXPECT_EQ("a", StringAt(nested, "y"));
    EXPECT_FALSE(nested.HasKey("int")) << "a nested object has its own keys";
  });

  // Kind mismatches and missing keys leave the output alone.
  float untouched = 9.0f;
  EXPECT_FALSE(snapshot.ReadFloat("double", untouched));
  EXPECT_FALSE(snapshot.ReadFloat("missing", untouched));
  EXPECT_EQ(9.0f, untouched);
  // A bool is not readable as an int; the INT_MIN shows that the output was left alone.
  EXPECT_EQ(INT_MIN, IntAt(snapshot, "bool"));
  EXPECT_EQ("(missing)", StringAt(snapshot, "data"));
  SProbe reader;
  EXPECT_FALSE(snapshot.ReadObject("string", reader));
  EXPECT_FALSE(snapshot.HasKey("missing"));
}

TEST(CIncrementalMemDataObjectTest, ValuesEqualToThePreviousAreSharedNotCopied)
{
  CIncrementalMemDataObject first;
  WriteBase(first);
  CIncrementalMemDataObject second(&first);
  WriteBase(second);

  EXPECT_TRUE(second.IsUnchanged());
  for (const char* key : kBaseKeys)
  {
    // The address of the record is what proves sharing; comparing the values would also succeed
    // for a copy.
    const CSharedDataBuffer* record = second.GetSharedBuffer(key);
    EXPECT_EQ(first.GetSharedBuffer(key), record) << key;
    ASSERT_NE(nullptr, record) << key;
    // One reference from each of the two snapshots, and none left over from the writing itself.
    EXPECT_EQ(2, record->GetReferenceCount()) << key;
  }
}

namespace {

struct SChangeCase
{
  const char* name;
  const char* omit;                                         // base key not written
  std::function<void(CIncrementalMemDataObject&)> then;     // written after the base
  bool unchanged;
  const char* changedKey;                                   // the one key not shared
};

} // namespace

// Each row writes the base state twice, the second time with one difference. The rows expected to
// be unchanged write an equal value again, and those must end with the very record of the first
// snapshot.
TEST(CIncrementalMemDataObjectTest, WhatCountsAsAChange)
{
  const SChangeCase cases[] = {
    {"the same values again", nullptr, [](auto& s) { s.WriteBool("bool", true); }, true, nullptr},
    {"an equal string from elsewhere", nullptr,
     [](auto& s) { s.WriteString("string", std::string("text").c_str()); }, true, nullptr},
    {"empty data by a null pointer", nullptr, [](auto& s) { s.WriteData("empty", nullptr, 0); }, true, nullptr},
    {"an equal nested object", nullptr, [](auto& s) { s.WriteObject("object", Writing(WriteNested)); }, true,
     nullptr},
    {"another int", nullptr, [](auto& s) { s.WriteInt("int", 2); }, false, "int"},
    {"the double written as a float", nullptr, [](auto& s) { s.WriteFloat("double", 0.25f); }, false, "double"},
    {"an empty string for a null one", nullptr, [](auto& s) { s.WriteString("null", ""); }, false, "null"},
    {"empty data by a pointer", nullptr, [](auto& s) { s.WriteData("empty", kNoIncrementalBytes, 0); }, false, "empty"},
    {"a new key", nullptr, [](auto& s) { s.WriteInt("new", 0); }, false, "new"},
    {"a key left out", "int", [](auto&) {}, false, "int"},
    {"a key written and removed", nullptr, [](auto& s) { s.RemoveKey("string"); }, false, "string"},
    {"a nested value changed", nullptr,
     [](auto& s) {
       // WriteNested has already stored x as 1, and the second write replaces it by 2 within the
       // same nested object.
       s.WriteObject("object", Writing([](IWriteDataStream& n) { return WriteNested(n) && n.WriteInt("x", 2); }));
     },
     false, "object"},
    {"a nested key left out", nullptr,
     [](auto& s) { s.WriteObject("object", Writing([](IWriteDataStream& n) { return n.WriteInt("x", 1); })); },
     false, "object"},
    {"a nested key added", nullptr,
     [](auto& s) {
       s.WriteObject("object", Writing([](IWriteDataStream& n) { return WriteNested(n) && n.WriteInt("z", 0); }));
     },
     false, "object"},
  };
  for (const SChangeCase& c : cases)
  {
    CIncrementalMemDataObject first;
    WriteBase(first);
    CIncrementalMemDataObject second(&first);
    // The base values go in first, so most rows begin with a shared record that the later write
    // must replace. For "another int" the record of 1 is given up for a new one holding 2.
    WriteBase(second, c.omit);
    c.then(second);

    EXPECT_EQ(c.unchanged, second.IsUnchanged()) << c.name;
    for (const char* key : kBaseKeys)
    {
      // The row with the key "new" matches no base key, so there the loop expects all nine base
      // records to be shared.
      const bool changed = c.changedKey != nullptr && std::strcmp(key, c.changedKey) == 0;
      if (!changed)
      {
        EXPECT_EQ(first.GetSharedBuffer(key), second.GetSharedBuffer(key)) << c.name << ": " << key;
      }
      else if (second.HasKey(key))
      {
        // Only for a key that is still held. A key left out or removed has no record to compare,
        // and IsUnchanged alone has to report it.
        EXPECT_NE(first.GetSharedBuffer(key), second.GetSharedBuffer(key)) << c.name << ": " << key;
      }
    }
  }
}

TEST(CIncrementalMemDataObjectTest, AChangeDeepInsideStoresANewNestedSnapshotSharingTheRest)
{
  // Builds a writer for an object two levels down, inner holding a name and deep holding x. Only x
  // varies, so the name is the part expected to be shared.
  const auto writeOuter = [](int x) {
    return [x](IWriteDataStream& outer) {
      return outer.WriteObject("inner", Writing([x](IWriteDataStream& inner) {
        return inner.WriteString("name", "kept") &&
               inner.WriteObject("deep", Writing([x](IWriteDataStream& deep) { return deep.WriteInt("x", x); }));
      }));
    };
  };
  CIncrementalMemDataObject first;
  writeOuter(1)(first);
  CIncrementalMemDataObject second(&first);
  writeOuter(2)(second);

  EXPECT_FALSE(second.IsUnchanged());
  // The change of x from 1 to 2 gives deep a new record, and therefore inner one as well, since
  // inner contains it.
  ASSERT_NE(first.GetSharedBuffer("inner"), second.GetSharedBuffer("inner"));
  // Only the address is kept, to compare with later; the record belongs to the first snapshot,
  // which lives until the end of the test.
  const CSharedDataBuffer* firstName = nullptr;
  ReadNested(first, "inner", [&](const CIncrementalMemDataObject& inner) { firstName = inner.GetSharedBuffer("name"); });
  ReadNested(second, "inner", [&](const CIncrementalMemDataObject& inner) {
    EXPECT_EQ(firstName, inner.GetSharedBuffer("name")) << "an unchanged value deep inside is shared";
    ReadNested(inner, "deep", [](const CIncrementalMemDataObject& deep) { EXPECT_EQ(2, IntAt(deep, "x")); });
  });

  // The previous snapshot goes; the values it shared live on.
  CIncrementalMemDataObject third(&second);
  // Writes the same state as the second snapshot, so the whole inner object can be shared in one
  // record.
  writeOuter(2)(third);
  EXPECT_TRUE(third.IsUnchanged());
  EXPECT_EQ(second.GetSharedBuffer("inner"), third.GetSharedBuffer("inner"));
  // Gives up the second snapshot's own references. The third still holds the inner object, and
  // through it the name that was first stored by the first snapshot.
  second.Clear();
  ReadNested(third, "inner", [](const CIncrementalMemDataObject& inner) {
    EXPECT_EQ("kept", StringAt(inner, "name"));
    ReadNested(inner, "deep", [](const CIncrementalMemDataObject& deep) { EXPECT_EQ(2, IntAt(deep, "x")); });
  });
}

// Sharing the previous nested object whole would bring back a key that was
// not written again.
TEST(CIncrementalMemDataObjectTest, ANestedObjectLeavingOutAKeyDoesNotBringItBack)
{
  CIncrementalMemDataObject first;
  first.WriteObject("object", Writing(WriteNested));
  CIncrementalMemDataObject second(&first);
  // The x written here equals the previous one, so comparing only the values written would find no
  // difference; the missing y is what makes the object a new one.
  second.WriteObject("object", Writing([](IWriteDataStream& n) { return n.WriteInt("x", 1); }));

  EXPECT_FALSE(second.IsUnchanged());
  ReadNested(second, "object", [](const CIncrementalMemDataObject& nested) {
    EXPECT_EQ(1, IntAt(nested, "x"));
    EXPECT_FALSE(nested.HasKey("y"));
  });
}

TEST(CIncrementalMemDataObjectTest, RecordsOutliveTheSnapshotsThatShareThem)
{
  // Allocated separately so that it can be destroyed while the second snapshot is still in use.
  auto first = std::make_unique<CIncrementalMemDataObject>();
  WriteBase(*first);
  CIncrementalMemDataObject second(first.get());
  WriteBase(second);
  ASSERT_TRUE(second.IsUnchanged());

  // Detached before the first snapshot is destroyed, so the second does not go on referring to it.
  // Without a previous snapshot there is nothing to be unchanged from, hence the false below.
  second.SetPrevious(nullptr);
  EXPECT_FALSE(second.IsUnchanged());
  first.reset();
  // The count was 2 while both snapshots held the record; destroying the first gave back its share
  // and left the value readable.
  EXPECT_EQ(1, second.GetSharedBuffer("string")->GetReferenceCount());
  EXPECT_EQ("text", StringAt(second, "string"));
  ReadNested(second, "object", [](const CIncrementalMemDataObject& nested) { EXPECT_EQ("a", StringAt(nested, "y")); });
}

TEST(CIncrementalMemDataObjectTest, ClearAndResetStartANewRoundOfWrites)
{
  CIncrementalMemDataObject first;
  WriteBase(first);
  CIncrementalMemDataObject second(&first);
  WriteBase(second);

  second.Clear();
  EXPECT_EQ(0, second.GetValueCount());
  EXPECT_FALSE(second.IsUnchanged());
  // Clear returns the references of the second snapshot only; the first keeps its values with a
  // count of 1.
  EXPECT_EQ(1, first.GetSharedBuffer("int")->GetReferenceCount());

  // Starts the comparison with the previous snapshot afresh. Writing the complete base state after
  // it makes the answer true again, although Clear had made it false.
  second.ResetUnchanged();
  WriteBase(second);
  EXPECT_TRUE(second.IsUnchanged());
  // This time the values are not cleared, so the new int takes the place of a shared record. The
  // first snapshot must keep its 1, which shows that a shared record is replaced and not written
  // into.
  second.ResetUnchanged();
  second.WriteInt("int", 3);
  EXPECT_FALSE(second.IsUnchanged());
  EXPECT_EQ(3, IntAt(second, "int"));
  EXPECT_EQ(1, IntAt(first, "int"));
}

TEST(CIncrementalMemDataObjectTest, FailedWritesAreReportedAndStoreNothing)
{
  CIncrementalMemDataObject first;
  WriteBase(first);
  CIncrementalMemDataObject second(&first);
  WriteBase(second);

  EXPECT_FALSE(second.WriteInt(nullptr, 1));
  EXPECT_FALSE(second.WriteObject(nullptr, Writing(WriteNested)));
  EXPECT_FALSE(second.HasKey(nullptr));
  // Removing a key that is not there counts as success, and a null key is treated the same way.
  EXPECT_TRUE(second.RemoveKey(nullptr));
  // The size has to be 0 for a null pointer and may not be negative. The key keeps its shared
  // record in both cases, so the state still counts as unchanged.
  EXPECT_FALSE(second.WriteData("data", nullptr, 4));
  EXPECT_FALSE(second.WriteData("data", kIncrementalBytes, -1));
  EXPECT_TRUE(second.IsUnchanged()) << "refused writes keep the value held";

  // A nested object that reports failure is not stored, and the object already held under the key
  // goes as well, so half a state is never kept. This differs from the refused data above, where
  // the old value stays.
  EXPECT_FALSE(second.WriteObject("object", Writing([](IWriteDataStream&) { return false; })));
  EXPECT_FALSE(second.HasKey("object"));
  EXPECT_FALSE(second.IsUnchanged()) << "the object is gone from the state";
  // The reference held by the second snapshot has been returned; the object in the first one is
  // not affected.
  EXPECT_EQ(1, first.GetSharedBuffer("object")->GetReferenceCount());
}

TEST(CIncrementalMemDataObjectTest, HoldsTheListsOfInMemoryObjects)
{
  // An in-memory object serialises itself as a list of its values, so it can be stored in a
  // snapshot like any other object and read back into a second one.
  CMemDataObject stored;
  stored.WriteInt("a", 1);
  stored.WriteString("b", "two");
  stored.WriteObject("c", Writing(WriteNested));

  CIncrementalMemDataObject snapshot;
  ASSERT_TRUE(snapshot.WriteObject("state", stored));
  CMemDataObject restored;
  ASSERT_TRUE(snapshot.ReadObject("state", restored));
  // Counts the stored keys a, b and c, not the entries of the list they travelled in.
  EXPECT_EQ(3, restored.GetValueCount());
  EXPECT_EQ(1, IntAt(restored, "a"));
  EXPECT_EQ("two", StringAt(restored, "b"));
}
