#pragma once

#include <memory>

#include "datamodel/Objects/CParamInfo.h"
#include "datamodel/Objects/IConstCurveInfo.h"
#include "foundation/Core/CEventProvider.h"
#include "foundation/Core/TCommand.h"

namespace Tessel::DataModel::Objects {

// The info of every curve: name, description, an x and a y axis (each a
// full parameter info, continuous, range 0..0 at first) and the default
// function.
//
// Without an explicit default, the default function is the constant of the
// y axis's default value, made on demand and dropped by any axis change so
// that it follows the axis. Copying makes the copied default explicit: it
// then stays fixed whatever the axes do.
//
// SetName and SetDescription fire on every call, also with the same text.
// A change of an axis, through SetXInfo/SetYInfo or through the writable
// axis accessors, fires this info's change event once per axis change.
class CCurveInfo : public virtual IConstCurveInfo
{
public:
  // Texts are copied (null stays null). Nothing fires.
  explicit CCurveInfo(const char* name = nullptr, const char* description = nullptr);
  // Takes copies of the other's axes and texts and a clone of its default
  // function, explicit from then on. Nothing fires; listeners are not copied.
  CCurveInfo(const CCurveInfo& other);
  explicit CCurveInfo(const IConstCurveInfo& other);
  ~CCurveInfo() override;

  // Both go through CopyFrom.
  CCurveInfo& operator=(const CCurveInfo& other);
  CCurveInfo& operator=(const IConstCurveInfo& other);

  const char* GetName() const override { return m_name.get(); }
  const char* GetDescription() const override { return m_description.get(); }
  Core::IEventProvider& GetChangeEvent() override { return m_changeEvent; }

  const CParamInfo& GetXInfo() const override { return m_xInfo; }
  CParamInfo& GetXInfo() override { return m_xInfo; }
  const CParamInfo& GetYInfo() const override { return m_yInfo; }
  CParamInfo& GetYInfo() override { return m_yInfo; }
  const Math::IFunction& GetDefaultFunction() const override;

  // Copy info into the axis; the change event follows through the axis.
  void SetXInfo(const IConstParamInfo& info) { m_xInfo.CopyFrom(info); }
  void SetYInfo(const IConstParamInfo& info) { m_yInfo.CopyFrom(info); }
  // Null leaves no text. Fire on every call.
  void SetName(const char* name);
  void SetDescription(const char* description);

  // Takes the other's axes, texts and default function (explicit from then
  // on), then fires the change event once. Copying an info onto itself is
  // safe and only makes its default explicit.
  void CopyFrom(const IConstCurveInfo& other);

private:
  void ConnectAxes();
  void DisconnectAxes();
  void OnAxisInfoChanged();

  CParamInfo m_xInfo{2, 0.f, 0.f, 0.f, "", "", ""};
  CParamInfo m_yInfo{2, 0.f, 0.f, 0.f, "", "", ""};
  std::unique_ptr<char[]> m_name;
  std::unique_ptr<char[]> m_description;
  Core::CEventProvider m_changeEvent;
  Core::TCommand<CCurveInfo> m_axisChangeCommand;
  std::unique_ptr<const Math::IFunction> m_defaultFunction;
  // Made by GetDefaultFunction, hence mutable; dropped by axis changes.
  mutable std::unique_ptr<const Math::IFunction> m_defaultConstant;
};

} // namespace Tessel::DataModel::Objects
