#pragma once

#include <cstring>
#include <memory>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "foundation/CoreUtilities/CCharStringHash.h"

namespace Tessel::Containers {

// A hash map from text to V that owns a copy of every key and looks a key
// up by its C string without copying it: for the maps of names that a
// parser consults at every element. Keys compare exactly, case included;
// iteration follows the hash order.
template <typename V>
class TTextKeyMap
{
public:
  // An entry: the key text the map's key looks at, and the value. The text
  // is const: replacing it would leave the key viewing freed memory.
  struct CEntry
  {
    template <typename... A>
    explicit CEntry(std::unique_ptr<char[]> name, A&&... value) : name(std::move(name)), value(std::forward<A>(value)...)
    {
    }
    const std::unique_ptr<char[]> name;
    V value;
  };

  // Keys view the zero-terminated texts that the entries own.
  struct CKeyHash
  {
    std::size_t operator()(std::string_view key) const { return CoreUtilities::CCharStringHash::Hash(key.data()); }
  };
  using CMap = std::unordered_map<std::string_view, CEntry, CKeyHash>;

  // Null for an absent (or null) key.
  V* Find(const char* key)
  {
    if (key == nullptr)
      return nullptr;
    const typename CMap::iterator found = m_map.find(std::string_view(key));
    return found != m_map.end() ? &found->second.value : nullptr;
  }
  const V* Find(const char* key) const { return const_cast<TTextKeyMap*>(this)->Find(key); }

  // The value of the key, made from the arguments when the key is new:
  // (value, true), or (the present value, false) and the arguments unused.
  // The key must not be null.
  template <typename... A>
  std::pair<V*, bool> TryEmplace(const char* key, A&&... value)
  {
    const std::string_view text(key);
    const typename CMap::iterator found = m_map.find(text);
    if (found != m_map.end())
      return {&found->second.value, false};
    std::unique_ptr<char[]> copy(new char[text.size() + 1]);
    std::memcpy(copy.get(), key, text.size() + 1);
    const std::string_view ownedKey(copy.get(), text.size());
    const typename CMap::iterator inserted =
      m_map
        .emplace(std::piecewise_construct, std::forward_as_tuple(ownedKey),
                 std::forward_as_tuple(std::move(copy), std::forward<A>(value)...))
        .first;
    return {&inserted->second.value, true};
  }

  // True when the key was present.
  bool Erase(const char* key) { return key != nullptr && m_map.erase(std::string_view(key)) > 0; }
  void Clear() { m_map.clear(); }
  std::size_t GetCount() const { return m_map.size(); }

  const CMap& GetMap() const { return m_map; }
  CMap& GetMap() { return m_map; }

private:
  CMap m_map;
};

} // namespace Tessel::Containers
