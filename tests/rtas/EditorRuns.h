#pragma once

// Runs of the command-line host's editor command on the shipped module as a
// user starts them: on a display the host starts for itself, with a home and
// a settings folder of the run's own; and what tests read back from them
// (pictures, the controls the host prints).

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/gfx/Context.h"
#include "platform/gfx/ImageFile.h"
#include "tests/rtas/FactorySkin.h"
#include "tests/rtas/ModuleRuns.h"
#include "tests/support/TestPaths.h"

namespace Tessel::Testing {

// A picture as 0xRRGGBB words (opaque), row 0 at the top; empty when the
// file does not load.
struct SPicture
{
  int width = 0;
  int height = 0;
  std::vector<uint32_t> words;

  uint32_t At(int x, int y) const { return words[static_cast<std::size_t>(y) * width + x]; }
};

inline SPicture LoadPicture(const std::filesystem::path& path)
{
  namespace Gfx = Platform::Gfx;
  SPicture picture;
  Gfx::ImageRef image = Gfx::ImageCreateWithFile(path.c_str());
  if (image == nullptr)
    return picture;
  picture.width = static_cast<int>(Gfx::ImageGetWidth(image));
  picture.height = static_cast<int>(Gfx::ImageGetHeight(image));
  picture.words.assign(static_cast<std::size_t>(picture.width) * picture.height, 0);
  Gfx::ContextRef context = Gfx::BitmapContextCreate(
    picture.words.data(), picture.width, picture.height, 8, picture.width * 4u, Gfx::ColorSpace::DeviceRGB,
    Gfx::kBitmapByteOrder32Little | Gfx::kImageAlphaPremultipliedFirst);
  Gfx::ContextDrawImage(context, Gfx::RectMake(0, 0, picture.width, picture.height), image);
  Gfx::ContextRelease(context);
  Gfx::ImageRelease(image);
  for (uint32_t& word : picture.words)
    word &= 0xFFFFFF;
  return picture;
}

// Two pictures compared pixel for pixel outside the rectangles: how many
// pixels were compared, and how many of them differ (-1 when the sizes
// differ).
struct SComparison
{
  int compared = 0;
  int differing = -1;
};

inline SComparison ComparePictures(const SPicture& a, const SPicture& b,
                                   const std::vector<FactorySkin::SRect>& outside = {})
{
  SComparison comparison;
  if (a.width != b.width || a.height != b.height)
    return comparison;
  comparison.differing = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
    {
      bool skipped = false;
      for (const FactorySkin::SRect& rect : outside)
        skipped = skipped || rect.Contains(x, y);
      if (skipped)
        continue;
      ++comparison.compared;
      comparison.differing += a.At(x, y) != b.At(x, y);
    }
  return comparison;
}

// The picture shows the factory skin of the data folder: it has the skin's
// size, and wherever no control lies (texts included) it is the skin's
// background picture, pixel for pixel. A wrong skin, a shifted or scaled
// one, or none fails.
inline void ExpectFactorySkin(const SPicture& shot, const std::filesystem::path& dataFolder)
{
  const FactorySkin::SReadSkin skin = FactorySkin::Read((dataFolder / "Skins" / "default.xml").string());
  ASSERT_FALSE(skin.elements.empty());
  const FactorySkin::SElement& root = skin.elements.front();
  ASSERT_EQ(shot.width, root.Int("width", -1));
  ASSERT_EQ(shot.height, root.Int("height", -1));
  std::vector<FactorySkin::SRect> controls;
  for (const FactorySkin::SElement& element : FactorySkin::Controls(skin))
    controls.push_back(FactorySkin::ControlRect(element));
  const SComparison comparison =
    ComparePictures(shot, LoadPicture(dataFolder / "Skins" / root.Get("background_image")), controls);
  // Most of the panel is background: a comparison over a sliver proves
  // nothing.
  EXPECT_GT(comparison.compared, shot.width * shot.height / 2);
  EXPECT_EQ(comparison.differing, 0) << "of " << comparison.compared << " background pixels";
}

// A file's bytes; empty when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& path)
{
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The rectangle of the skin's control (not a text) whose attribute has the
// value (action="OpenMenu", param_id="dsp.input4"); a failure when the skin
// has none.
inline FactorySkin::SRect ControlRect(const FactorySkin::SReadSkin& skin, const std::string& attribute,
                                      const std::string& value)
{
  for (const FactorySkin::SElement& element : FactorySkin::Controls(skin))
    if (element.Get(attribute) == value && element.name != "PARAM_TEXT" && element.name != "TEXT")
      return FactorySkin::ControlRect(element);
  ADD_FAILURE() << "the skin has no control with " << attribute << "=\"" << value << "\"";
  return {};
}

// The rectangle of the title bar's text that names the current preset.
inline FactorySkin::SRect PresetNameRect(const FactorySkin::SReadSkin& skin)
{
  for (const FactorySkin::SElement& element : FactorySkin::Controls(skin))
    if (element.name == "TEXT" && element.Get("string_id") == "preset.name")
      return FactorySkin::ControlRect(element);
  ADD_FAILURE() << "the skin names no preset";
  return {};
}

// The rectangle of the text that shows the value of the skin's parameter.
inline FactorySkin::SRect ValueTextRect(const FactorySkin::SReadSkin& skin, const std::string& parameter)
{
  for (const FactorySkin::SElement& element : FactorySkin::Controls(skin))
    if (element.name == "PARAM_TEXT" && element.Get("param_id") == parameter)
      return FactorySkin::ControlRect(element);
  ADD_FAILURE() << "the skin shows no value of " << parameter;
  return {};
}

// Where a script clicks that control: its centre, as "X,Y".
inline std::string ControlPosition(const FactorySkin::SReadSkin& skin, const std::string& attribute,
                                   const std::string& value)
{
  const FactorySkin::SRect rect = ControlRect(skin, attribute, value);
  return std::to_string(rect.CentreX()) + "," + std::to_string(rect.CentreY());
}

// The lines of the "Controls" block the host prints ("  8 Rate: 2.00"),
// without their indent.
inline std::vector<std::string> PrintedControls(const std::string& output)
{
  std::vector<std::string> controls;
  const std::size_t start = output.find("\nControls\n");
  if (start == std::string::npos)
    return controls;
  std::size_t at = start + 10;
  for (std::size_t end; (end = output.find('\n', at)) != std::string::npos; at = end + 1)
  {
    const std::string line = output.substr(at, end - at);
    if (line.compare(0, 2, "  ") != 0)
      break;
    controls.push_back(line.substr(2));
  }
  return controls;
}

// A scratch folder for runs of the host: a home as the test command gives
// GUI tests (GNUstep without its application icon), a settings folder, and
// room for the files of the run. Removed with everything in it.
class CEditorRunFolder
{
public:
  CEditorRunFolder()
  {
    std::string pattern = ::testing::TempDir() + "editor_runXXXXXX";
    if (mkdtemp(pattern.data()) == nullptr)
    {
      ADD_FAILURE() << "no scratch folder";
      return;
    }
    m_folder = pattern;
    std::filesystem::create_directories(Home() / "GNUstep" / "Defaults");
    std::ofstream(Home() / "GNUstep" / "Defaults" / "NSGlobalDomain.plist") << "{\n  GSSuppressAppIcon = YES;\n}\n";
  }
  ~CEditorRunFolder()
  {
    std::error_code error;
    if (!m_folder.empty())
      std::filesystem::remove_all(m_folder, error);
  }
  CEditorRunFolder(const CEditorRunFolder&) = delete;
  CEditorRunFolder& operator=(const CEditorRunFolder&) = delete;

  std::filesystem::path Home() const { return m_folder / "home"; }
  std::filesystem::path File(const std::string& name) const { return m_folder / name; }

  std::filesystem::path Write(const std::string& name, const std::string& text) const
  {
    std::ofstream(File(name)) << text;
    return File(name);
  }

  // Runs the host (its command and arguments) without DISPLAY, so that it
  // starts a display of its own, in this folder's home; extra entries
  // ("NAME=value") join the environment.
  SHostRun Run(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {}) const
  {
    std::vector<std::string> command{"-u", "DISPLAY", "HOME=" + Home().string(),
                                     "XDG_CONFIG_HOME=" + File("config").string()};
    command.insert(command.end(), environment.begin(), environment.end());
    command.push_back(TESSEL_HOST_PATH);
    command.insert(command.end(), arguments.begin(), arguments.end());
    return RunHost("env", command, File("stderr.txt").string());
  }

private:
  std::filesystem::path m_folder;
};

} // namespace Tessel::Testing
