#pragma once

#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>

#include "foundation/Core/CCharString.h"
#include "foundation/Serialization/IReadDataStream.h"
#include "foundation/Serialization/ISerializable.h"
#include "foundation/Serialization/IWriteDataStream.h"

namespace Tessel::Serialization {

// A value with a name, stored as "name" and "value": an element of stored
// lists (TStdContainerSerializer) and one pair of an attribute set. T is int,
// float or char* (an owned new[] string, null when unset).
template <typename T>
class TSerializableNamedValue : public virtual ISerializable
{
  static_assert(std::is_same_v<T, int> || std::is_same_v<T, float>, "int, float or char*");

public:
  TSerializableNamedValue() = default;
  TSerializableNamedValue(const char* name, const T& value) : m_name(name), m_value(value) {}

  const char* GetName() const { return m_name; }
  void SetName(const char* name) { m_name.Assign(name, false); }
  const T& GetValue() const { return m_value; }
  void SetValue(const T& value) { m_value = value; }

  // Both writes are made; true when both succeeded.
  bool Serialize(IWriteDataStream& stream) const override
  {
    bool written = stream.WriteString("name", m_name);
    if constexpr (std::is_same_v<T, int>)
      written = stream.WriteInt("value", m_value) && written;
    else
      written = stream.WriteFloat("value", m_value) && written;
    return written;
  }

  // A missing key leaves its part as it was; true when both were read.
  bool DeSerialize(const IReadDataStream& stream) override
  {
    char* name = nullptr;
    bool read = stream.ReadString("name", name);
    if (read)
      m_name.Attach(name);
    if constexpr (std::is_same_v<T, int>)
      read = stream.ReadInt("value", m_value) && read;
    else
      read = stream.ReadFloat("value", m_value) && read;
    return read;
  }

private:
  Core::CCharString m_name;
  T m_value{};
};

template <>
class TSerializableNamedValue<char*> : public virtual ISerializable
{
public:
  TSerializableNamedValue() = default;
  TSerializableNamedValue(const char* name, const char* value) : m_name(name), m_value(Copy(value)) {}
  TSerializableNamedValue(const TSerializableNamedValue& other)
    : ISerialize(), IDeSerialize(), ISerializable(), m_name(other.m_name), m_value(Copy(other.m_value.get()))
  {
  }
  TSerializableNamedValue(TSerializableNamedValue&& other) noexcept
    : ISerialize(), IDeSerialize(), ISerializable(), m_name(other.m_name), m_value(std::move(other.m_value))
  {
  }
  TSerializableNamedValue& operator=(const TSerializableNamedValue& other)
  {
    if (this != &other)
    {
      m_name = other.m_name;
      m_value = Copy(other.m_value.get());
    }
    return *this;
  }
  TSerializableNamedValue& operator=(TSerializableNamedValue&& other) noexcept
  {
    if (this != &other)
    {
      m_name = other.m_name;
      m_value = std::move(other.m_value);
    }
    return *this;
  }

  const char* GetName() const { return m_name; }
  void SetName(const char* name) { m_name.Assign(name, false); }
  // Null when unset.
  const char* GetValue() const { return m_value.get(); }
  void SetValue(const char* value) { m_value = Copy(value); }

  // Both writes are made; true when both succeeded.
  bool Serialize(IWriteDataStream& stream) const override
  {
    bool written = stream.WriteString("name", m_name);
    written = stream.WriteString("value", m_value.get()) && written;
    return written;
  }

  // A missing key leaves its part as it was; true when both were read.
  bool DeSerialize(const IReadDataStream& stream) override
  {
    char* name = nullptr;
    bool read = stream.ReadString("name", name);
    if (read)
      m_name.Attach(name);
    char* value = nullptr;
    if (stream.ReadString("value", value))
      m_value.reset(value);
    else
      read = false;
    return read;
  }

private:
  static std::unique_ptr<char[]> Copy(const char* text)
  {
    if (text == nullptr)
      return nullptr;
    const std::size_t size = std::strlen(text) + 1;
    std::unique_ptr<char[]> copy(new char[size]);
    std::memcpy(copy.get(), text, size);
    return copy;
  }

  Core::CCharString m_name;
  std::unique_ptr<char[]> m_value;
};

} // namespace Tessel::Serialization
