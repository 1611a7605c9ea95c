#pragma once

// Fixtures of the plug-in core tests: parameter objects that take any value
// (as a host's controls do, so that what the core hands them shows), an
// editor double with one stored value, static settings over a scratch folder
// of the test's own, and an instance with its parameter objects.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "audio/DSP/IFilter.h"
#include "audio/Plugin/CAudioPluginFilePathsBase.h"
#include "audio/Plugin/CAudioPluginInternalsBase.h"
#include "audio/Plugin/IPluginGUI.h"
#include "audio/Plugin/IPluginGUIConnections.h"
#include "audio/Plugin/TAudioPluginConfig.h"
#include "foundation/Core/CCapture.h"
#include "datamodel/Objects/CParamInfo.h"
#include "datamodel/TICaptureObject.h"
#include "foundation/Containers/TIVector.h"
#include "foundation/Core/CEventProvider.h"
#include "foundation/Serialization/CXmlDataObject.h"
#include "foundation/Serialization/IReadDataStream.h"
#include "foundation/Serialization/IWriteDataStream.h"

namespace Tessel::Audio::Plugin::Testing {

// A float parameter that stores whatever it is given, unclamped.
class CRawParam : public virtual DataModel::TICaptureObject<float, DataModel::Objects::IConstParamInfo>
{
public:
  explicit CRawParam(const DataModel::Objects::IConstParamInfo& info) : m_info(info), m_value(info.GetDefault()) {}

  Core::IEventProvider& GetValueChangedEvent() override { return m_changed; }
  float GetValue() const override { return m_value; }
  void SetValue(float value) override
  {
    ++setCount;
    m_value = value;
    m_changed.Notify();
  }
  DataModel::IConstObjectInfo& GetObjectInfo() override { return m_info; }
  DataModel::Objects::IConstParamInfo& GetInfo() override { return m_info; }
  void BeginCapture() override { m_capture.BeginCapture(); }
  void EndCapture() override { m_capture.EndCapture(); }
  Core::IEventProvider& GetCaptureBeginEvent() override { return m_capture.GetCaptureBeginEvent(); }
  Core::IEventProvider& GetCaptureEndEvent() override { return m_capture.GetCaptureEndEvent(); }
  bool IsCaptured() const override { return m_capture.IsCaptured(); }

  int setCount = 0;

private:
  DataModel::Objects::CParamInfo m_info;
  float m_value;
  Core::CCapture m_capture;
  Core::CEventProvider m_changed;
};

// One CRawParam per info, seen as a vector of the interface T (writable or
// read-only parameters).
template <typename T>
class CRawParams : public virtual Containers::TIVector<T>
{
public:
  explicit CRawParams(const Containers::TIConstVector<DataModel::Objects::IConstParamInfo>& infos)
  {
    for (int i = 0; i < infos.GetCount(); ++i)
      m_params.push_back(std::make_unique<CRawParam>(infos.GetAt(i)));
  }

  int GetCount() const override { return static_cast<int>(m_params.size()); }
  const T& GetAt(int index) const override { return *m_params[index]; }
  T& GetAt(int index) override { return *m_params[index]; }
  CRawParam& Raw(int index) { return *m_params[index]; }

private:
  std::vector<std::unique_ptr<CRawParam>> m_params;
};

using CInputParams = CRawParams<DataModel::TICaptureObject<float, DataModel::Objects::IConstParamInfo>>;
using COutputParams = CRawParams<DataModel::TIConstCaptureObject<float, DataModel::Objects::IConstParamInfo>>;

// An editor whose own state is one int, "zoom" (1 by default). Counts what
// the core asks of it.
class CFakeGUI : public virtual IPluginGUI
{
public:
  explicit CFakeGUI(int* destroyed = nullptr) : m_destroyed(destroyed) {}
  ~CFakeGUI() override
  {
    if (m_destroyed != nullptr)
      ++*m_destroyed;
  }

  bool Serialize(Serialization::IWriteDataStream& stream) const override { return stream.WriteInt("zoom", zoom); }
  // An empty object puts the editor back to its defaults.
  bool DeSerialize(const Serialization::IReadDataStream& stream) override
  {
    ++reads;
    zoom = 1;
    return stream.ReadInt("zoom", zoom);
  }
  void Connect(IPluginGUIConnections* connections) override
  {
    (connections != nullptr ? attached : detached)++;
    this->connections = connections;
  }
  // No view of its own: the core never shows it.
  void OnIdle() override {}
  bool Open(GUI::SNativeView*) override { return false; }
  void Close() override {}
  void SetVisible(bool) override {}
  void SetBounds(const SBounds&) override {}
  void Invalidate() override {}
  Core::C2DSize GetSize() override { return {}; }
  const char* GetText() override { return ""; }
  GUI::SNativeView* GetNativeView() override { return nullptr; }
  Core::IEventProvider& GetSizeChangedEvent() override { return sizeChanged; }
  Core::IEventProvider& GetStateChangedEvent() override { return stateChanged; }
  float GetOpacity() override { return 1.0f; }
  Core::IEventProvider& GetOpacityChangedEvent() override { return opacityChanged; }

  int zoom = 1;
  int reads = 0;
  int attached = 0;
  int detached = 0;
  IPluginGUIConnections* connections = nullptr;
  Core::CEventProvider sizeChanged;
  Core::CEventProvider stateChanged;
  Core::CEventProvider opacityChanged;

private:
  int* m_destroyed;
};

// Data paths into the folder named by s_folder when they are built: every
// file lies directly in it.
class CFolderPaths : public CAudioPluginFilePathsBase
{
public:
  CFolderPaths()
  {
    m_modelPath = (s_folder + "/model.model").c_str();
    m_sharedModelPath = (s_folder + "/shared.model").c_str();
    m_manualPath = (s_folder + "/manual.pdf").c_str();
    m_globalSettingsPath = (s_folder + "/global.pref").c_str();
    m_defaultSkinPath = (s_folder + "/default.xml").c_str();
    m_factoryPresetsPath = (s_folder + "/factory.presets").c_str();
  }

  static inline std::string s_folder;
};

using CTestStaticSettings = TAudioPluginConfig<CFolderPaths>;

// A scratch folder for the test and static settings of its own over it, so
// that every test starts from fresh global settings and no test touches the
// real user's files.
class CPluginInternalsTest : public ::testing::Test
{
protected:
  ~CPluginInternalsTest() override { std::filesystem::remove_all(m_folder); }

  std::string PathOf(const char* name) const { return m_folder + "/" + name; }
  void WriteFile(const char* name, const std::string& text) const
  {
    std::ofstream(PathOf(name), std::ios::binary) << text;
  }

  // The state as XML text (element style, root "Preset"), as a host chunk
  // and a preset file hold it.
  static std::string StateText(const CAudioPluginInternalsBase& internals)
  {
    Serialization::CXmlDataObject document("Preset", 0);
    EXPECT_TRUE(internals.Serialize(document));
    char* text = nullptr;
    EXPECT_TRUE(document.ToString(text));
    std::string result = text != nullptr ? text : "";
    delete[] text;
    return result;
  }
  static void ReadStateText(CAudioPluginInternalsBase& internals, const std::string& text)
  {
    Serialization::CXmlDataObject document("Preset", 0);
    ASSERT_TRUE(document.LoadFromBuffer(text.data(), static_cast<int>(text.size()))) << text;
    EXPECT_TRUE(internals.DeSerialize(document));
  }

  std::string m_folder;
  // Built after the folder is chosen: its paths point into it.
  std::unique_ptr<CTestStaticSettings> m_settings = MakeSettings();

private:
  std::unique_ptr<CTestStaticSettings> MakeSettings()
  {
    std::string pattern = ::testing::TempDir() + "internalsXXXXXX";
    if (mkdtemp(pattern.data()) == nullptr)
      ADD_FAILURE() << "no scratch folder";
    m_folder = pattern;
    CFolderPaths::s_folder = m_folder;
    return std::make_unique<CTestStaticSettings>();
  }
};

// An instance with its parameter objects, initialised as a host adaptor does.
struct SInstance
{
  SInstance(DSP::IFilter* filter, IPluginGUI* gui, IStaticSettings* settings, bool init = true)
    : internals(filter, nullptr, 20.0, gui, nullptr, settings),
      inputs(internals.GetInputParamInfos()),
      outputs(internals.GetOutputParamInfos())
  {
    if (init)
      internals.Init(&inputs, &outputs, nullptr);
  }
  ~SInstance() { internals.Shutdown(); }

  CAudioPluginInternalsBase internals;
  CInputParams inputs;
  COutputParams outputs;
};

} // namespace Tessel::Audio::Plugin::Testing
