#pragma once

#include "datamodel/Controls/CBaseStringViewer.h"
#include "datamodel/TICaptureObject.h"
#include "foundation/Core/TIConnect.h"

namespace Tessel::DataModel::Controls {

// The editing view of a string object, for string edit boxes and the string
// fine-edit dialog. Texts written to it go to the object unchanged; whether
// they are stored and announced is the object's business. The control's
// gesture opens and closes the object's: each transition fires the
// control's event first, then passes on.
class CStringControl : public CBaseStringViewer,
                       public virtual TICaptureObject<const char*, Objects::IConstStringInfo>,
                       public virtual Core::TIConnect<TICaptureObject<const char*, Objects::IConstStringInfo>>
{
public:
  using EditedStringObject = TICaptureObject<const char*, Objects::IConstStringInfo>;

  explicit CStringControl(EditedStringObject& object) : CBaseStringViewer(object), m_editedObject(&object) {}

  void SetValue(const char* text) override { m_editedObject->SetValue(text); }
  void BeginCapture() override;
  void EndCapture() override;
  void Connect(EditedStringObject& object) override;

private:
  EditedStringObject* m_editedObject;
};

} // namespace Tessel::DataModel::Controls
