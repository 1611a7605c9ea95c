#pragma once

#include <vector>

#include "Tessel/SkinEngine/CSkinModel.h"
#include "Tessel/SkinEngine/TStateFunction.h"
#include "foundation/Serialization/ISerializable.h"
#include "foundation/Serialization/TSerializableNamedValue.h"
#include "math/IBinaryFunction.h"
#include "math/IFunction.h"

namespace Tessel::SkinEngine {

// The state of a skin model: the values of its persistent objects in five
// lists, written as "version" 2 followed by "paramStates",
// "curveStates", "surfaceStates", "stringStates" and
// "collectionCountStates", whose items are named "param", "curve",
// "surface", "string" and "collection" (count under item + "Count", items
// under item + index). Each element holds "name" and "value"; a collection's
// element is named by its identifier followed by ".count".
//
// Reading starts from an empty state; a state without a version (or of
// version 1) has no collection counts, from version 2 on they are required.
// The element order is that of the model's persistent objects: readers do
// not depend on it. The state owns its functions.
class CSkinModel::CState : public virtual Serialization::ISerializable
{
public:
  using CParamState = Serialization::TSerializableNamedValue<float>;
  using CCurveState = TStateFunction<Math::IFunction>;
  using CSurfaceState = TStateFunction<Math::IBinaryFunction>;
  using CStringState = Serialization::TSerializableNamedValue<char*>;
  using CCountState = Serialization::TSerializableNamedValue<int>;

  static constexpr int kVersion = 2;

  CState() = default;
  CState(const CState&) = delete;
  CState& operator=(const CState&) = delete;

  // Every write is made; true when all succeeded.
  bool Serialize(Serialization::IWriteDataStream& stream) const override;
  // True when every list was read completely.
  bool DeSerialize(const Serialization::IReadDataStream& stream) override;
  // Empties the five lists, deleting the functions.
  void Clear();

  std::vector<CParamState>& GetParams() { return m_params; }
  const std::vector<CParamState>& GetParams() const { return m_params; }
  std::vector<CCurveState>& GetCurves() { return m_curves; }
  const std::vector<CCurveState>& GetCurves() const { return m_curves; }
  std::vector<CSurfaceState>& GetSurfaces() { return m_surfaces; }
  const std::vector<CSurfaceState>& GetSurfaces() const { return m_surfaces; }
  std::vector<CStringState>& GetStrings() { return m_strings; }
  const std::vector<CStringState>& GetStrings() const { return m_strings; }
  std::vector<CCountState>& GetCollectionCounts() { return m_collectionCounts; }
  const std::vector<CCountState>& GetCollectionCounts() const { return m_collectionCounts; }

private:
  std::vector<CParamState> m_params;
  std::vector<CCurveState> m_curves;
  std::vector<CSurfaceState> m_surfaces;
  std::vector<CStringState> m_strings;
  std::vector<CCountState> m_collectionCounts;
};

} // namespace Tessel::SkinEngine
