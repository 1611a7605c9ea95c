/*
 * Names and applies one factory preset by building its key from the index and reading that object
 * from the owner's bank. GetName reads into a temporary reader, while Apply passes the owner
 * itself as the object to restore.
 */
#include "audio/Plugin/CAudioPluginXMLPreset.h"

#include "audio/Plugin/CAudioPluginInternalsBase.h"
#include "audio/Plugin/CProgramNameDeSerializer.h"
#include "foundation/Serialization/CIndexedKey.h"

namespace Tessel::Audio::Plugin {

namespace {

void MakePresetKey(int index, Core::CCharString& key)
{
  Serialization::CIndexedKey::MakeItemKey("Preset", index, key);
}

} // namespace

void CAudioPluginXMLPreset::SetOwner(CAudioPluginInternalsBase* owner, int index)
{
  m_owner = owner;
  m_index = index;
}

const char* CAudioPluginXMLPreset::GetName() const
{
  if (m_owner == nullptr)
    return "";
  Core::CCharString key;
  MakePresetKey(m_index, key);
  CProgramNameDeSerializer reader;
  // The text moves into m_name because the reader ends with this call; a later successful read
  // replaces it.
  if (m_owner->GetPresetBank().ReadObject(key, reader))
    m_name.Attach(reader.GetName().Detach());
  return m_name;
}

void CAudioPluginXMLPreset::Apply()
{
  if (m_owner == nullptr)
    return;
  Core::CCharString key;
  MakePresetKey(m_index, key);
  // The state reader never fails; a missing object leaves the plug-in as it is.
  m_owner->GetPresetBank().ReadObject(key, *m_owner);
}

} // namespace Tessel::Audio::Plugin
