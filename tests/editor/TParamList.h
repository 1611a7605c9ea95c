#pragma once

// Parameters for the settings pages: a vector of plain parameters, each
// with an info of its own, or with the phaser's input infos, seen read-only
// (as the pages and the plug-in's outputs show them) or writable (as the
// plug-in's inputs).
#include <memory>
#include <vector>

#include "audio/PluginsFilters/CStereoPhaser.h"
#include "datamodel/Objects/CCaptureParam.h"
#include "datamodel/Objects/CEnumToText.h"
#include "datamodel/Objects/CParamInfo.h"
#include "datamodel/Objects/IConstParamInfo.h"
#include "datamodel/TICaptureObject.h"
#include "datamodel/TIConstCaptureObject.h"
#include "foundation/Containers/TIVector.h"

namespace Tessel::Testing {

template <typename TParam>
class TParamList : public virtual Containers::TIVector<TParam>
{
public:
  using Param = TParam;

  DataModel::Objects::CCaptureParam& Add(const char* name, const char* unit = "", float min = 0.0f, float max = 1.0f)
  {
    auto param = std::make_unique<DataModel::Objects::CCaptureParam>();
    DataModel::Objects::CParamInfo& info = param->GetParamInfo();
    info.SetName(name);
    info.SetUnit(unit);
    info.SetMin(min);
    info.SetMax(max);
    info.SetDefault(min);
    m_params.push_back(std::move(param));
    return *m_params.back();
  }

  // The plug-in's inputs as it publishes them: its own Bypass switch, then
  // the stereo phaser's parameters.
  void AddPhaserInputs()
  {
    m_params.push_back(std::make_unique<DataModel::Objects::CCaptureParam>());
    m_params.back()->GetParamInfo() = DataModel::Objects::CParamInfo(
      0, 0.0f, 1.0f, 0.0f, "Bypass", "", "", new DataModel::Objects::CEnumToText("Off;On", 0), 1);
    PluginsFilters::CStereoPhaser phaser;
    const auto& infos = phaser.GetInputParamInfos();
    for (int i = 0; i < infos.GetCount(); ++i)
    {
      m_params.push_back(std::make_unique<DataModel::Objects::CCaptureParam>());
      m_params.back()->GetParamInfo().CopyFrom(infos.GetAt(i));
    }
  }

  void Clear() { m_params.clear(); }

  int GetCount() const override { return static_cast<int>(m_params.size()); }
  const Param& GetAt(int index) const override { return *m_params[static_cast<std::size_t>(index)]; }
  Param& GetAt(int index) override { return *m_params[static_cast<std::size_t>(index)]; }

private:
  std::vector<std::unique_ptr<DataModel::Objects::CCaptureParam>> m_params;
};

using CParamList = TParamList<DataModel::TIConstCaptureObject<float, DataModel::Objects::IConstParamInfo>>;
using CInputParamList = TParamList<DataModel::TICaptureObject<float, DataModel::Objects::IConstParamInfo>>;

} // namespace Tessel::Testing
