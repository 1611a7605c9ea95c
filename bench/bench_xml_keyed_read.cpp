#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "foundation/Core/CCharString.h"
#include "foundation/Core/IntToString.h"
#include "foundation/Serialization/CMemDataObject.h"
#include "foundation/Serialization/CXmlDataObject.h"
#include "foundation/Serialization/EXmlKeyStyle.h"

using Tessel::Serialization::CMemDataObject;
using Tessel::Serialization::CXmlDataObject;

namespace {

// The printed XML of an in-memory data object of n integers, as a preset
// or a state chunk holds it: a count followed by 2n keyed children.
std::string ItemsDocument(int n, int keyStyle)
{
  CMemDataObject items;
  Tessel::Core::CCharString key;
  for (int i = 0; i < n; ++i)
  {
    Tessel::Core::IntToString(i, key, false);
    items.WriteInt(key.GetString(), i);
  }
  CXmlDataObject document("Items", keyStyle);
  items.Serialize(document);
  char* text = nullptr;
  document.ToString(text);
  const std::unique_ptr<char[]> owned(text);
  return text;
}

} // namespace

// Loading such a document and reading it back by key, once per count: each
// keyed read finds its child at once, so the time grows with n, not n^2.
static void BM_CountDrivenXmlRead(benchmark::State& state)
{
  const int n = static_cast<int>(state.range(0));
  const int keyStyle = static_cast<int>(state.range(1));
  const std::string text = ItemsDocument(n, keyStyle);
  for (auto _ : state)
  {
    CXmlDataObject document("Items", keyStyle);
    document.LoadFromBuffer(text.data(), static_cast<int>(text.size()));
    CMemDataObject items;
    benchmark::DoNotOptimize(items.DeSerialize(document));
  }
  state.SetComplexityN(n);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_CountDrivenXmlRead)
  ->ArgsProduct({{1000, 4000, 16000}, {Tessel::Serialization::kTagKeys, Tessel::Serialization::kTypedKeys}})
  ->Unit(benchmark::kMillisecond)
  ->Complexity();

// Rewriting every key of a document: each write removes the key's first
// child and appends the new one at the end.
static void BM_XmlRewriteEveryKey(benchmark::State& state)
{
  const int n = static_cast<int>(state.range(0));
  CXmlDataObject document("Items", Tessel::Serialization::kTagKeys);
  for (int i = 0; i < n; ++i)
    document.WriteInt(("k" + std::to_string(i)).c_str(), i);
  for (auto _ : state)
    for (int i = 0; i < n; ++i)
      document.WriteInt(("k" + std::to_string(i)).c_str(), i + 1);
  state.SetComplexityN(n);
}
BENCHMARK(BM_XmlRewriteEveryKey)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond)->Complexity();
