#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "tests/rtas/EditorRuns.h"
#include "tests/rtas/FactorySkin.h"
#include "tests/support/TestPaths.h"

namespace {

namespace fs = std::filesystem;
using namespace Tessel::Testing;

const fs::path kModule = TESSEL_PLUGIN_MODULE_PATH;
const fs::path& kDataFolder = FactorySkin::kDataFolder;

// What the plug-in reads beside its module, as the build leaves it: the
// files copied from the repository's data/ as they stand there, those the
// build makes of the kind they claim to be, and every picture the skin
// names.
TEST(DataFolder, HoldsTheModelsTheSkinWithItsPicturesTheFactoryPresetsAndTheManual)
{
  struct SEntry
  {
    const char* path;
    const char* begins;  // for a file the build makes; null for a copy of data/
  };
  const SEntry entries[] = {
    {"Model/model.model", nullptr},
    {"Model/shared.model", nullptr},
    {"Skins/default.xml", nullptr},
    {"Presets/factory.presets", nullptr},
    {"manual.pdf", "%PDF-"},
  };
  for (const SEntry& entry : entries)
  {
    SCOPED_TRACE(entry.path);
    const fs::path path = kDataFolder / entry.path;
    ASSERT_TRUE(fs::is_regular_file(path));
    const std::string bytes = ReadFile(path);
    if (entry.begins == nullptr)
      EXPECT_TRUE(bytes == ReadFile(fs::path(TESSEL_SOURCE_DIR) / "data" / entry.path)) << "not the repository's";
    else
      EXPECT_EQ(bytes.compare(0, std::string(entry.begins).size(), entry.begins), 0);
    EXPECT_GT(bytes.size(), 100u);
  }

  const FactorySkin::SReadSkin skin = FactorySkin::Read((kDataFolder / "Skins" / "default.xml").string());
  std::set<std::string> pictures;
  for (const FactorySkin::SElement& element : skin.elements)
    for (const auto& [attribute, value] : element.attributes)
      if (value.size() > 4 && value.compare(value.size() - 4, 4, ".png") == 0)
        pictures.insert(value);
  EXPECT_GT(pictures.size(), 10u);
  for (const std::string& picture : pictures)
  {
    SCOPED_TRACE(picture);
    EXPECT_EQ(ReadFile(kDataFolder / "Skins" / picture).compare(0, 4, "\x89PNG"), 0);
  }
}

// Module and data folder copied elsewhere, as a user installs them: the
// copy's editor opens, in a home of its own, on the factory skin of the
// copied folder, and its menu hands the copy's manual to the desktop's
// opener (here a stand-in on PATH that notes what it was given).
TEST(DataFolder, ACopyOfModuleAndFolderOpensItsEditorWithTheFactorySkinAndTheManual)
{
  const CEditorRunFolder run;
  const fs::path folder = run.File("Plug-ins elsewhere");
  fs::create_directories(folder);
  const fs::path module = folder / kModule.filename();
  const fs::path data = folder / kDataFolder.filename();
  fs::copy(kModule, module);
  fs::copy(kDataFolder, data, fs::copy_options::recursive);

  const fs::path bin = run.File("bin");
  fs::create_directories(bin);
  const fs::path opened = run.File("opened.txt");
  std::ofstream(bin / "xdg-open") << "#!/bin/sh\nprintf '%s' \"$1\" > '" << opened.string() << "'\n";
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);

  const FactorySkin::SReadSkin skin = FactorySkin::Read((data / "Skins" / "default.xml").string());
  const fs::path script =
    run.Write("steps.txt", "click " + ControlPosition(skin, "action", "OpenMenu") + "\nchoose User Manual\n");
  const SHostRun editor =
    run.Run({"editor", module.string(), "--script", script.string(), "--snapshot", run.File("shot.png").string()},
            {"PATH=" + bin.string() + ":" + (std::getenv("PATH") != nullptr ? std::getenv("PATH") : "/usr/bin:/bin")});
  ASSERT_EQ(editor.exitCode, 0) << editor.err;
  ExpectFactorySkin(LoadPicture(run.File("shot.png")), data);
  EXPECT_EQ(ReadFile(opened), (data / "manual.pdf").string());
}

} // namespace
