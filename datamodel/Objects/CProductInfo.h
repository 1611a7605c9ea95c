#pragma once

#include "datamodel/Objects/IConstProductInfo.h"
#include "foundation/Core/CEventProvider.h"

namespace Tessel::DataModel::Objects {

// The record that names the plug-in and each DSP filter. It never changes
// after construction, so its change event never fires. Each text is an own
// copy, or null when constructed from null: a missing text stays missing.
// For the plug-in's record the description is the maker's web address.
class CProductInfo : public virtual IConstProductInfo
{
public:
  CProductInfo(const char* name, const char* version, const char* copyright, const char* description);
  explicit CProductInfo(const IConstProductInfo& other);
  CProductInfo(const CProductInfo& other);
  CProductInfo& operator=(const CProductInfo&) = delete;
  ~CProductInfo() override;

  const char* GetName() const override { return m_name; }
  const char* GetDescription() const override { return m_description; }
  Core::IEventProvider& GetChangeEvent() override { return m_changeEvent; }
  const char* GetVersion() const override { return m_version; }
  const char* GetCopyright() const override { return m_copyright; }

private:
  char* m_name;
  char* m_version;
  char* m_copyright;
  char* m_description;
  Core::CEventProvider m_changeEvent;
};

} // namespace Tessel::DataModel::Objects
