#pragma once

#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/CScopedEnv.h"
#include "tests/support/TestPaths.h"

namespace TesselExt::RTASPlugin::Testing {

// A scratch folder holding a copy of a module (the test module, whose
// instances carry the test editor, unless told otherwise), with the shipped
// data folder beside it; the per-user settings go there too. Removed with
// the object.
class CEditorModuleCopy
{
public:
  explicit CEditorModuleCopy(const char* module = TESSEL_EDITOR_MODULE_PATH)
  {
    namespace fs = std::filesystem;
    std::string pattern = ::testing::TempDir() + "editorXXXXXX";
    if (mkdtemp(pattern.data()) == nullptr)
    {
      ADD_FAILURE() << "no scratch folder";
      return;
    }
    m_folder = pattern;
    m_configHome.emplace("XDG_CONFIG_HOME", m_folder.c_str());
    m_module = m_folder / "EditorPhaser.so";
    fs::copy(module, m_module);
    const fs::path shipped(TESSEL_PLUGIN_MODULE_PATH);
    fs::copy(shipped.parent_path() / (shipped.stem().string() + " data"), GetDataFolder(),
             fs::copy_options::recursive);
  }
  ~CEditorModuleCopy()
  {
    if (!m_folder.empty())
      std::filesystem::remove_all(m_folder);
  }
  CEditorModuleCopy(const CEditorModuleCopy&) = delete;
  CEditorModuleCopy& operator=(const CEditorModuleCopy&) = delete;

  const std::filesystem::path& GetFolder() const { return m_folder; }
  const std::filesystem::path& GetModule() const { return m_module; }
  std::filesystem::path GetDataFolder() const { return m_folder / "EditorPhaser data"; }

private:
  std::filesystem::path m_folder;
  std::filesystem::path m_module;
  // The tests after this one in the process keep their settings folder.
  std::optional<Tessel::Testing::CScopedEnv> m_configHome;
};

} // namespace TesselExt::RTASPlugin::Testing
