#pragma once

#include "datamodel/IObjectInfo.h"
#include "foundation/Core/CCharString.h"
#include "foundation/Core/CEventProvider.h"

namespace Tessel::DataModel {

// The reusable object info: the base of the string, action and pin infos.
//
// The setters fire the change event on every call, also when the text is
// unchanged, so a listener can rely on being told after every write.
// Copying copies the texts, never the listeners.
class CObjectInfo : public virtual IObjectInfo
{
public:
  // Null texts give empty texts; nothing fires.
  CObjectInfo(const char* name = nullptr, const char* description = nullptr);
  CObjectInfo(const CObjectInfo& other);
  ~CObjectInfo() override = default;

  // Both go through CopyFrom and so fire the change event once.
  CObjectInfo& operator=(const IConstObjectInfo& other);
  CObjectInfo& operator=(const CObjectInfo& other);

  const char* GetName() const override;
  const char* GetDescription() const override;
  Core::IEventProvider& GetChangeEvent() override;

  void SetName(const char* name) override;
  void SetDescription(const char* description) override;

  // Copies the other's name, then its description, then fires once.
  virtual void CopyFrom(const IConstObjectInfo& other);

protected:
  // For the copy operations of derived classes: they copy their own fields
  // after this and fire once at the end.
  void CopyNameAndDescription(const IConstObjectInfo& other);
  void NotifyChange() const { m_changeEvent.Notify(); }

private:
  Core::CEventProvider m_changeEvent;
  Core::CCharString m_name;
  Core::CCharString m_description;
};

} // namespace Tessel::DataModel
