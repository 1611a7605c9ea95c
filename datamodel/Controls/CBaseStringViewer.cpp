/*
 * Moves the value relay from one string object to another and notifies only if the text seen
 * through the viewer changed. The constructor sets m_object first because Connect begins by
 * unhooking from it.
 */
#include "datamodel/Controls/CBaseStringViewer.h"

#include "foundation/Core/CCharString.h"

namespace Tessel::DataModel::Controls {

CBaseStringViewer::CBaseStringViewer(StringObject& object) : m_object(&object) { Connect(object); }

CBaseStringViewer::~CBaseStringViewer() { m_object->GetValueChangedEvent().RemoveListener(&m_valueRelay); }

void CBaseStringViewer::Connect(StringObject& object)
{
  m_object->GetValueChangedEvent().RemoveListener(&m_valueRelay);
  // A copy: the old object's text may go with the object.
  const Core::CCharString oldText(m_object->GetValue());
  m_object = &object;
  m_object->GetValueChangedEvent().AddListener(m_valueRelay);
  // Reconnecting to the same object therefore fires nothing.
  if (oldText != m_object->GetValue())
    m_valueChangedEvent.Notify();
}

} // namespace Tessel::DataModel::Controls
