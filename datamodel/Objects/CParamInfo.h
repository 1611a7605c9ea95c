#pragma once

#include "datamodel/Objects/IParamInfo.h"
#include "datamodel/Objects/IParamValueToText.h"
#include "foundation/Core/CEventProvider.h"
#include "foundation/Core/TOwnership.h"

namespace Tessel::DataModel::Objects {

// The parameter info of every float parameter, curve axis and DSP filter
// parameter. It always holds a converter: without one it makes its own
// (template "{value}", format "%.0f" for the types 0, 1 and 3, "%.2f" for the
// others), and copies hold a clone of the source's converter.
class CParamInfo : public virtual IParamInfo
{
public:
  // Texts are copied (null stays null). A null converter is replaced by the
  // default one, owned whatever owned says. Nothing fires.
  CParamInfo(int type = 2, float min = 0.f, float max = 0.f, float defaultValue = 0.f,
             const char* name = nullptr, const char* unit = nullptr, const char* description = nullptr,
             IParamValueToText* converter = nullptr, int owned = 1);
  // Copies hold their own texts and a clone of the converter; listeners are
  // never copied.
  CParamInfo(const CParamInfo& other);
  explicit CParamInfo(const IConstParamInfo& other);
  ~CParamInfo() override;

  // Both go through CopyFrom and so fire the change event once.
  CParamInfo& operator=(const CParamInfo& other);
  CParamInfo& operator=(const IConstParamInfo& other);

  const char* GetName() const override { return m_name; }
  const char* GetDescription() const override { return m_description; }
  Core::IEventProvider& GetChangeEvent() override { return m_changeEvent; }
  int GetType() const override { return m_type; }
  const char* GetUnit() const override { return m_unit; }
  IParamValueToText* GetValueToText() const override { return m_valueToText.GetObject(); }
  float GetMin() const override { return m_min; }
  float GetDefault() const override { return m_default; }
  float GetMax() const override { return m_max; }

  void SetType(int type) override;
  void SetName(const char* name) override;
  void SetUnit(const char* unit) override;
  void SetDescription(const char* description) override;
  void SetMin(float min) override;
  void SetDefault(float value) override;
  void SetMax(float max) override;
  // A null converter installs the default one for the current type, so the
  // info never lacks one. Handing in the converter already held only takes
  // the new owned flag.
  void SetValueToText(IParamValueToText* converter, int owned) override;
  void CopyFrom(const IConstParamInfo& other) override;

  // The converter an info makes for itself: "%.0f" for the types 0, 1 and 3,
  // "%.2f" otherwise, template "{value}", no prefix. Owned by the caller.
  static IParamValueToText* CreateDefaultValueToText(int type);

private:
  void CopyFields(const IConstParamInfo& other);
  void TakeClone(const IConstParamInfo& other);
  void NotifyChange() const { m_changeEvent.Notify(); }

  int m_type;
  char* m_name = nullptr;
  char* m_unit = nullptr;
  char* m_description = nullptr;
  float m_min;
  float m_max;
  float m_default;
  Core::TOwnership<IParamValueToText> m_valueToText;
  Core::CEventProvider m_changeEvent;
};

} // namespace Tessel::DataModel::Objects
