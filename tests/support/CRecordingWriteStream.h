/*
 * Flattens a serialized object tree into one list of strings a test can compare; each keyed write
 * goes through one function that appends its entry and decides its result.
 */
#pragma once

#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/Serialization/ISerialize.h"
#include "foundation/Serialization/IWriteDataStream.h"

namespace Tessel::Testing {

// Records every write as "key=value", in order; a write of refusedKey is
// recorded and reports failure.
class CRecordingWriteStream : public virtual Serialization::IWriteDataStream
{
public:
  explicit CRecordingWriteStream(std::string refusedKey = "") : m_refusedKey(std::move(refusedKey)) {}

  bool WriteBool(const char* key, const bool& value) override { return Record(key, value ? "true" : "false"); }
  bool WriteInt(const char* key, const int& value) override { return Record(key, Text(value)); }
  bool WriteFloat(const char* key, const float& value) override { return Record(key, Text(value)); }
  bool WriteDouble(const char* key, const double& value) override { return Record(key, Text(value)); }
  bool WriteString(const char* key, const char* value) override { return Record(key, "'" + std::string(value) + "'"); }
  // Only the size is kept: blocks of equal length but different bytes record alike.
  bool WriteData(const char* key, const unsigned char*, int size) override { return Record(key, Text(size)); }
  bool WriteObject(const char* key, const Serialization::ISerialize& object) override
  {
    const bool ok = Record(key, "{");
    // Runs even when the key was refused, and the brace below closes either way: an int b of 1
    // inside object a gives "a={", "b=1", "}".
    const bool inner = object.Serialize(*this);
    m_writes.push_back("}");
    return ok && inner;
  }

  const std::vector<std::string>& GetWrites() const { return m_writes; }

private:
  template <typename T>
  static std::string Text(T value)
  {
    std::ostringstream text;
    // Keeps the global locale's decimal comma or digit grouping out of the text. Default precision
    // leaves six significant digits: 0.1234567 becomes 0.123457.
    text.imbue(std::locale::classic());
    text << value;
    return text.str();
  }

  bool Record(const char* key, const std::string& value)
  {
    m_writes.push_back(std::string(key) + "=" + value);
    // Compares the characters, not the pointers, since m_refusedKey is a std::string.
    return key != m_refusedKey;
  }

  std::string m_refusedKey;
  std::vector<std::string> m_writes;
};

} // namespace Tessel::Testing
