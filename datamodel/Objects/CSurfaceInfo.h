#pragma once

#include <memory>

#include "datamodel/Objects/CParamInfo.h"
#include "datamodel/Objects/IConstSurfaceInfo.h"
#include "foundation/Core/CEventProvider.h"
#include "foundation/Core/TCommand.h"

namespace Tessel::DataModel::Objects {

// The info of every surface: name, description and an x, y and z axis, each
// a full parameter info (continuous, range 0..0 at first). A change of any
// axis fires this info's change event; SetName and SetDescription fire on
// every call. Not copyable.
class CSurfaceInfo : public virtual IConstSurfaceInfo
{
public:
  // Texts are copied (null stays null). Nothing fires.
  explicit CSurfaceInfo(const char* name = nullptr, const char* description = nullptr);
  CSurfaceInfo(const CSurfaceInfo&) = delete;
  CSurfaceInfo& operator=(const CSurfaceInfo&) = delete;
  ~CSurfaceInfo() override;

  const char* GetName() const override { return m_name.get(); }
  const char* GetDescription() const override { return m_description.get(); }
  Core::IEventProvider& GetChangeEvent() override { return m_changeEvent; }

  const CParamInfo& GetXInfo() const override { return m_xInfo; }
  CParamInfo& GetXInfo() override { return m_xInfo; }
  const CParamInfo& GetYInfo() const override { return m_yInfo; }
  CParamInfo& GetYInfo() override { return m_yInfo; }
  const CParamInfo& GetZInfo() const override { return m_zInfo; }
  CParamInfo& GetZInfo() override { return m_zInfo; }

  // Copy info into the axis; the change event follows through the axis.
  void SetXInfo(const IConstParamInfo& info) { m_xInfo.CopyFrom(info); }
  void SetYInfo(const IConstParamInfo& info) { m_yInfo.CopyFrom(info); }
  void SetZInfo(const IConstParamInfo& info) { m_zInfo.CopyFrom(info); }
  // Null leaves no text. Fire on every call.
  void SetName(const char* name);
  void SetDescription(const char* description);

private:
  void DisconnectAxes();
  void OnAxisInfoChanged() { m_changeEvent.Notify(); }

  CParamInfo m_xInfo{2, 0.f, 0.f, 0.f, "", "", ""};
  CParamInfo m_yInfo{2, 0.f, 0.f, 0.f, "", "", ""};
  CParamInfo m_zInfo{2, 0.f, 0.f, 0.f, "", "", ""};
  std::unique_ptr<char[]> m_name;
  std::unique_ptr<char[]> m_description;
  Core::CEventProvider m_changeEvent;
  Core::TCommand<CSurfaceInfo> m_axisChangeCommand;
};

} // namespace Tessel::DataModel::Objects
