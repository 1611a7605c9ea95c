/*
 * Keeps a plug-in's global defaults in memory and moves them to and from an XML file. The skin
 * path, MIDI input mappings, MIDI output mappings and automation flags each have their own lock,
 * taken one after another and never nested here, while the refresh rate is an atomic.
 * SetParamInfos comes first, because it sizes the lists that the setters, getters and file reading
 * then fill. Load resets every group and lays the file's values over the defaults through
 * DeSerialize; Save runs Serialize into a document and writes that to disk.
 */
#include "audio/Plugin/CAudioPluginDefaultSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>

#include "audio/Plugin/CopyMIDICCSettings.h"
#include "audio/Plugin/MIDICCMapping.h"
#include "audio/Plugin/PluginDataFolders.h"
#include "foundation/Core/CAutoLock.h"
#include "foundation/CoreUtilities/CFilePath.h"
#include "foundation/Serialization/CXmlDataObject.h"
#include "foundation/Serialization/EXmlKeyStyle.h"
#include "foundation/Serialization/IReadDataStream.h"
#include "foundation/Serialization/IWriteDataStream.h"
#include "foundation/Serialization/TVectorDeSerializer.h"
#include "foundation/Serialization/TVectorSerializer.h"

namespace Tessel::Audio::Plugin {

using Core::CAutoLock;
using CoreUtilities::CFilePath;
using Serialization::CXmlDataObject;

namespace {

// Serialize writes this number and DeSerialize resets the automation settings of any file below
// it. Raising it therefore also makes files of the present version lose their automation settings,
// unless that comparison gets a number of its own.
constexpr int kVersion = 2;
constexpr char kRootName[] = "GlobalSettings";
// Shared by the list writers and readers: a different name on one side would leave the stored
// entries unfound.
constexpr char kItemName[] = "item";
// Controller numbers run from 0 to 127, and channels from 1 to 16, with 0 standing for any
// channel.
constexpr int kControllerCount = 128;
constexpr int kChannelCount = 16;

// The vectors inside the collections, as the list serialisers take them.
using CMIDICCVector =
    std::remove_reference_t<decltype(std::declval<CAudioPluginDefaultSettings::CMIDICCSettings&>().GetVector())>;
using CAutomationVector =
    std::remove_reference_t<decltype(std::declval<CAudioPluginDefaultSettings::CAutomationSettings&>().GetVector())>;

// The attribute lets the compiler check the arguments against the format string. It sits on a
// separate declaration because GCC does not accept it in this place on a definition.
void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));

void Log(const char* format, ...)
{
  std::fputs("Global settings: ", stderr);
  va_list arguments;
  va_start(arguments, format);
  std::vfprintf(stderr, format, arguments);
  va_end(arguments);
  std::fputc('\n', stderr);
}

// Copies as far as the shorter list reaches, so neither list is resized and target entries past
// the source's end keep their state.
void CopyAutomationSettings(const Containers::TIConstVector<IAutomationSetting>& source,
                            Containers::TIVector<IAutomationSetting>& target)
{
  const int count = std::min(source.GetCount(), target.GetCount());
  for (int i = 0; i < count; ++i)
    target.GetAt(i).SetEnabled(source.GetAt(i).IsEnabled());
}

void CopyParamInfos(const CAudioPluginDefaultSettings::ParamInfos& source,
                    CAudioPluginDefaultSettings::CParamInfos& target)
{
  const int count = source.GetCount();
  target.GetVector().SetSize(count, true);
  for (int i = 0; i < count; ++i)
    target.GetVector()[i] = source.GetAt(i);
}

// Setting i gets the next channel and controller number of the sequence,
// disabled, spanning info i's range.
class CMappingSequence
{
public:
  // The pair given here goes to the first setting; Apply then moves on by one controller per call.
  CMappingSequence(int channel, int number) : m_channel(channel), m_number(number) {}

  // Writes the current pair and then advances, so calls must come in parameter order. After
  // channel 1, controller 127 comes channel 2, controller 0; after channel 16, controller 127 the
  // sequence starts again at channel 1, controller 0. The wrap goes to 1 and not 0, since 0 would
  // listen on every channel.
  void Apply(IMIDICCSetting& setting, const DataModel::Objects::IConstParamInfo& info)
  {
    setting.SetChannel(m_channel);
    setting.SetEnabled(false);
    setting.SetNumber(m_number);
    setting.SetMin(info.GetMin());
    setting.SetMax(info.GetMax());
    if (++m_number == kControllerCount)
    {
      m_number = 0;
      if (++m_channel == kChannelCount + 1)
        m_channel = 1;
    }
  }

private:
  int m_channel;
  int m_number;
};

} // namespace

// m_dataPaths has to be set before GetFactorySkinFile reads it. The data folder is fetched once
// and serves as the base for storing and resolving relative skin paths.
CAudioPluginDefaultSettings::CAudioPluginDefaultSettings(const IAudioPluginDataPath* dataPaths)
  : m_dataPaths(dataPaths)
{
  char* skinFile = nullptr;
  GetFactorySkinFile(skinFile);
  m_skinFile.Attach(skinFile);
  m_dataFolder.Attach(GetPluginDataFolder());
}

CAudioPluginDefaultSettings::~CAudioPluginDefaultSettings() = default;

// Gives an empty string when there are no data paths, so Load and Save need only one test for
// having no file.
const char* CAudioPluginDefaultSettings::GetSettingsPath() const
{
  return m_dataPaths != nullptr ? m_dataPaths->GetGlobalSettingsPath() : "";
}

void CAudioPluginDefaultSettings::SetParamInfos(const ParamInfos& inputInfos, const ParamInfos& outputInfos)
{
  {
    // Infos, list size and mappings change under one lock, so a getter holding it never meets a
    // list that is sized but not yet mapped.
    CAutoLock lock(&m_inputCCLock);
    CopyParamInfos(inputInfos, m_inputInfos);
    m_inputCCSettings.GetVector().SetSize(inputInfos.GetCount(), true);
    ResetInputCCSettings(m_inputCCSettings);
  }
  {
    CAutoLock lock(&m_outputCCLock);
    CopyParamInfos(outputInfos, m_outputInfos);
    m_outputCCSettings.GetVector().SetSize(outputInfos.GetCount(), true);
    ResetOutputCCSettings(m_outputCCSettings);
  }
  {
    // This block has to follow the output block: ResetAutomationSettings stops at the count of
    // m_outputInfos, so with the old infos still in place, entries past the old count would not be
    // reset.
    CAutoLock lock(&m_automationLock);
    m_automationSettings.GetVector().SetSize(outputInfos.GetCount(), true);
    ResetAutomationSettings(m_automationSettings);
  }
}

// Works on any list, the object's own or a caller's, and leaves entries beyond the parameter count
// untouched. It takes no lock itself; SetParamInfos and ResetAll call it with the input lock held.
void CAudioPluginDefaultSettings::ResetInputCCSettings(Containers::TIVector<IMIDICCSetting>& settings) const
{
  const int count = std::min(settings.GetCount(), m_inputInfos.GetCount());
  // Up to 128 parameters fit one controller each on any channel; more are
  // spread over the channels from 1.
  CMappingSequence sequence(count <= kControllerCount ? 0 : 1, 0);
  // With 128 inputs, input 127 gets controller 127 on channel 0. With 130, input 0 starts on
  // channel 1 and input 128 gets channel 2, controller 0.
  for (int i = 0; i < count; ++i)
    sequence.Apply(settings.GetAt(i), m_inputInfos.GetAt(i));
}

void CAudioPluginDefaultSettings::ResetOutputCCSettings(Containers::TIVector<IMIDICCSetting>& settings) const
{
  const int count = std::min(settings.GetCount(), m_outputInfos.GetCount());
  // Starts at controller 1, so output 0 gets controller 1, output 126 gets controller 127, and
  // output 127 moves on to channel 2, controller 0.
  CMappingSequence sequence(1, 1);
  for (int i = 0; i < count; ++i)
    sequence.Apply(settings.GetAt(i), m_outputInfos.GetAt(i));
}

void CAudioPluginDefaultSettings::ResetAutomationSettings(Containers::TIVector<IAutomationSetting>& settings) const
{
  const int count = std::min(settings.GetCount(), m_outputInfos.GetCount());
  for (int i = 0; i < count; ++i)
    settings.GetAt(i).SetEnabled(false);
}

void CAudioPluginDefaultSettings::SetSkinFile(const char* path)
{
  // No path names no skin: the factory skin is the global one then.
  if (path == nullptr || path[0] == 0)
  {
    char* factory = nullptr;
    GetFactorySkinFile(factory);
    // The factory path is fetched before the lock is taken, which keeps the locked part down to
    // the swap of the string.
    CAutoLock lock(&m_skinFileLock);
    m_skinFile.Attach(factory);
    return;
  }
  CAutoLock lock(&m_skinFileLock);
  m_skinFile = path;
}

// Hands out a duplicate made under the lock, so a later SetSkinFile cannot change the text the
// caller holds. The caller owns the string.
void CAudioPluginDefaultSettings::GetSkinFile(char*& path) const
{
  CAutoLock lock(&m_skinFileLock);
  path = m_skinFile.Duplicate();
}

// Needs no lock, as it reads only m_dataPaths, which is set at construction. The caller owns the
// returned string.
void CAudioPluginDefaultSettings::GetFactorySkinFile(char*& path) const
{
  path = Core::CCharString(m_dataPaths != nullptr ? m_dataPaths->GetDefaultSkinPath() : nullptr).Duplicate();
}

void CAudioPluginDefaultSettings::SetInputCCSettings(const Containers::TIConstVector<IMIDICCSetting>& settings)
{
  CAutoLock lock(&m_inputCCLock);
  CopyMIDICCSettings(settings, m_inputCCSettings);
  // Raised after the copy, so the event never precedes the new values. Load, ResetAll and
  // SetParamInfos change the same list without raising it.
  m_inputCCSettingsChanged.Notify();
}

void CAudioPluginDefaultSettings::SetOutputCCSettings(const Containers::TIConstVector<IMIDICCSetting>& settings)
{
  CAutoLock lock(&m_outputCCLock);
  CopyMIDICCSettings(settings, m_outputCCSettings);
  m_outputCCSettingsChanged.Notify();
}

void CAudioPluginDefaultSettings::SetAutomationSettings(
    const Containers::TIConstVector<IAutomationSetting>& settings)
{
  CAutoLock lock(&m_automationLock);
  CopyAutomationSettings(settings, m_automationSettings);
  m_automationSettingsChanged.Notify();
}

// Copies into the caller's list under the lock instead of exposing the member, which another
// thread may be changing.
void CAudioPluginDefaultSettings::GetInputCCSettings(Containers::TIVector<IMIDICCSetting>& settings) const
{
  CAutoLock lock(&m_inputCCLock);
  CopyMIDICCSettings(m_inputCCSettings, settings);
}

void CAudioPluginDefaultSettings::GetOutputCCSettings(Containers::TIVector<IMIDICCSetting>& settings) const
{
  CAutoLock lock(&m_outputCCLock);
  CopyMIDICCSettings(m_outputCCSettings, settings);
}

void CAudioPluginDefaultSettings::GetAutomationSettings(Containers::TIVector<IAutomationSetting>& settings) const
{
  CAutoLock lock(&m_automationLock);
  CopyAutomationSettings(m_automationSettings, settings);
}

void CAudioPluginDefaultSettings::ResetAll()
{
  {
    char* skinFile = nullptr;
    GetFactorySkinFile(skinFile);
    CAutoLock lock(&m_skinFileLock);
    m_skinFile.Attach(skinFile);
  }
  {
    CAutoLock lock(&m_inputCCLock);
    ResetInputCCSettings(m_inputCCSettings);
  }
  {
    CAutoLock lock(&m_outputCCLock);
    ResetOutputCCSettings(m_outputCCSettings);
  }
  {
    CAutoLock lock(&m_automationLock);
    ResetAutomationSettings(m_automationSettings);
  }
  // Relaxed order is enough because the rate stands alone: no other data is published through it.
  m_outputRefreshRate.store(GetDefaultOutputRefreshRate(), std::memory_order_relaxed);
}

void CAudioPluginDefaultSettings::Load()
{
  const char* path = GetSettingsPath();
  if (path[0] == 0)
    return;
  CXmlDataObject document("Root", Serialization::kTagKeys);
  // Resetting before the file is looked for means that a missing or unreadable file leaves the
  // defaults, and that an entry absent from the file falls back to its default instead of keeping
  // a value from before this call.
  ResetAll();
  // No file yet is the first run, not a fault: nothing to report.
  if (!CFilePath::Exists(path))
    return;
  if (!document.LoadFromFile(path))
  {
    Log("cannot read %s; the defaults apply", path);
    return;
  }
  if (!DeSerialize(document))
    Log("%s lacks values or holds unreadable ones; those keep their defaults", path);
}

bool CAudioPluginDefaultSettings::Save()
{
  const char* path = GetSettingsPath();
  if (path[0] == 0)
    return false;
  // The document is filled in memory first, so a failure in Serialize ends the save before the
  // file is touched.
  CXmlDataObject document(kRootName, Serialization::kTagKeys);
  if (!Serialize(document))
  {
    Log("cannot put the settings into a document; %s was left as it was", path);
    return false;
  }
  // The document replaces the file only once it is wholly on the disk.
  if (!document.SaveToFile(path))
  {
    Log("cannot write %s; it was left as it was", path);
    return false;
  }
  return true;
}

// Each group is locked only while it is written, so it is consistent in itself, but a setter may
// still change a later group in between.
bool CAudioPluginDefaultSettings::Serialize(Serialization::IWriteDataStream& stream) const
{
  bool written = stream.WriteInt("version", kVersion);
  {
    CAutoLock lock(&m_skinFileLock);
    // The path is made relative on a local object, so m_skinFile keeps the full path that
    // GetSkinFile returns.
    CFilePath skinFile(m_skinFile);
    skinFile.MakeRelative(m_dataFolder);
    // The write stands left of the && so that it still runs after an earlier failure; the other
    // way round, one failed entry would suppress all that follow.
    written = stream.WriteString("skinFile", skinFile.GetString()) && written;
  }
  {
    CAutoLock lock(&m_inputCCLock);
    const Serialization::TVectorSerializer<CMIDICCVector> list(&m_inputCCSettings.GetVector(), kItemName);
    written = stream.WriteObject("inputCCSettings", list) && written;
  }
  {
    CAutoLock lock(&m_outputCCLock);
    const Serialization::TVectorSerializer<CMIDICCVector> list(&m_outputCCSettings.GetVector(), kItemName);
    written = stream.WriteObject("outputCCSettings", list) && written;
  }
  {
    CAutoLock lock(&m_automationLock);
    const Serialization::TVectorSerializer<CAutomationVector> list(&m_automationSettings.GetVector(), kItemName);
    written = stream.WriteObject("outputAutomationSettings", list) && written;
  }
  return written;
}

bool CAudioPluginDefaultSettings::DeSerialize(const Serialization::IReadDataStream& stream)
{
  // Starting from 0 makes a stream without a version count as an old one, whose automation
  // settings are reset and not read.
  int version = 0;
  bool read = stream.ReadInt("version", version);

  char* text = nullptr;
  if (stream.ReadString("skinFile", text))
  {
    CFilePath skinFile;
    // The path object takes over the string that the stream returned, so nothing here has to
    // release it.
    skinFile.Attach(text);
    // An empty entry names no skin: the current one stays.
    if (skinFile.GetString()[0] != 0)
    {
      skinFile.MakeAbsolute(m_dataFolder);
      CAutoLock lock(&m_skinFileLock);
      m_skinFile = skinFile.GetString();
    }
  }
  else
  {
    read = false;
  }

  {
    CAutoLock lock(&m_inputCCLock);
    Serialization::TVectorDeSerializer<CMIDICCVector> list(&m_inputCCSettings.GetVector(), kItemName);
    read = stream.ReadObject("inputCCSettings", list) && read;
    // Has to come after the read and under the same lock, so that no getter sees a stored range
    // wider than the parameter's.
    LimitMIDICCInputRanges(m_inputCCSettings, m_inputInfos);
  }
  {
    CAutoLock lock(&m_outputCCLock);
    Serialization::TVectorDeSerializer<CMIDICCVector> list(&m_outputCCSettings.GetVector(), kItemName);
    read = stream.ReadObject("outputCCSettings", list) && read;
  }
  {
    CAutoLock lock(&m_automationLock);
    if (version < kVersion)
    {
      // Load has already reset these, but a direct call to DeSerialize has not, and the current
      // settings would otherwise survive.
      ResetAutomationSettings(m_automationSettings);
    }
    else
    {
      Serialization::TVectorDeSerializer<CAutomationVector> list(&m_automationSettings.GetVector(), kItemName);
      read = stream.ReadObject("outputAutomationSettings", list) && read;
    }
  }

  // A stored text that is no number leaves the NaN.
  double rate = std::numeric_limits<double>::quiet_NaN();
  // A missing rate does not clear the result: Serialize writes no such entry, so every file saved
  // here would otherwise be reported as incomplete.
  if (stream.ReadDouble("outputRefreshRate", rate))
  {
    // A rate that is no positive number would stall or flood the output
    // publication: the current one stays.
    if (std::isfinite(rate) && rate > 0.0)
      m_outputRefreshRate.store(rate, std::memory_order_relaxed);
    else
      Log("ignored the output refresh rate %g", rate);
  }
  return read;
}

} // namespace Tessel::Audio::Plugin
