#pragma once

// The factory skin as shipped in the built data folder, read element by
// element with the skin parser (preprocessor included), so that tests check
// the skin against the pictures and find its controls where it puts them
// rather than restating its figures.

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Tessel/SkinEngine/CSkinParser.h"
#include "foundation/Containers/IConstNamedAttributes.h"
#include "foundation/Containers/TIConstValueIterator.h"
#include "foundation/CoreUtilities/CMemMessageLog.h"
#include "tests/support/TestPaths.h"
#include "tools/SkinImage.h"

namespace Tessel::Testing::FactorySkin {

inline const std::filesystem::path kDataFolder =
  std::filesystem::path(TESSEL_PLUGIN_MODULE_PATH).parent_path() / "QuorvaneStereoPhaser data";
inline const std::filesystem::path kSkins = kDataFolder / "Skins";
inline const std::string kPath = (kSkins / "default.xml").string();

// The elements the skin may use; others are reported as unknown.
inline const std::vector<std::string>& ElementNames()
{
  static const std::vector<std::string> names = {
    "SKIN",  "LAYER_STACK", "IMAGE_PARAM_KNOB", "IMAGE_PARAM_SLIDER", "IMAGE_PARAM_BUTTON", "IMAGE_ACTION_BUTTON",
    "TOOLTIP", "TEXT", "PARAM_TEXT"};
  return names;
}

struct SElement
{
  std::string name;
  std::map<std::string, std::string> attributes;

  bool Has(const std::string& key) const { return attributes.count(key) != 0; }
  std::string Get(const std::string& key) const
  {
    const auto found = attributes.find(key);
    return found != attributes.end() ? found->second : std::string();
  }
  int Int(const std::string& key, int otherwise) const
  {
    return Has(key) ? std::atoi(Get(key).c_str()) : otherwise;
  }
};

struct SReadSkin
{
  std::vector<SElement> elements;
  // What the parser said that is not information: unknown elements among
  // them.
  std::vector<std::string> problems;
};

inline SReadSkin Read(const std::string& path = kPath)
{
  class CRecord : public Core::TIArgReturnCommand<bool, const Containers::IConstNamedAttributes&>
  {
  public:
    CRecord(std::vector<SElement>& elements, std::string name) : m_elements(elements), m_name(std::move(name)) {}
    bool Execute(const Containers::IConstNamedAttributes& attributes) override
    {
      SElement element{m_name, {}};
      Containers::TIConstValueIterator<const char*>* names = attributes.GetNameIterator();
      for (names->GoToFirst(); !names->IsAtEnd(); names->GoToNext())
        element.attributes[names->GetValue()] = attributes.GetValue(names->GetValue());
      delete names;
      m_elements.push_back(std::move(element));
      return true;
    }

  private:
    std::vector<SElement>& m_elements;
    std::string m_name;
  };

  SReadSkin read;
  CoreUtilities::CMemMessageLog log;
  {
    SkinEngine::CSkinParser parser(&log);
    for (const std::string& name : ElementNames())
      parser.RegisterElementHandler(name.c_str(), new CRecord(read.elements, name));
    if (!parser.Parse(path.c_str()))
      read.problems.push_back("the parse failed");
  }
  for (const CoreUtilities::CMemMessageLog::CMessage& message : log.GetMessages())
    if (message.kind != 2 || std::string(message.text.GetString()).find("unknown tag") != std::string::npos)
      read.problems.push_back(message.text.GetString());
  return read;
}

// The picture a file name stands for; null for a name no picture has.
inline const Tools::SkinImage* FindImage(const std::string& file)
{
  static const std::vector<Tools::SkinImage> images = Tools::SkinImages();
  for (const Tools::SkinImage& image : images)
    if (image.file == file)
      return &image;
  return nullptr;
}

// A control's rectangle in the skin, from its position and its size: a
// text's own, a picture's (one frame); the slider's thumb is centred on the
// track and overhangs it at both ends.
struct SRect
{
  int x = 0, y = 0, width = 0, height = 0;
  bool Contains(int px, int py) const { return px >= x && py >= y && px < x + width && py < y + height; }
  int CentreX() const { return x + width / 2; }
  int CentreY() const { return y + height / 2; }
};

inline SRect ControlRect(const SElement& element)
{
  SRect rect{element.Int("h_position", 0), element.Int("v_position", 0), 0, 0};
  if (element.name == "TEXT" || element.name == "PARAM_TEXT")
  {
    rect.width = element.Int("width", 0);
    rect.height = element.Int("height", 0);
    return rect;
  }
  if (element.name == "IMAGE_PARAM_SLIDER")
  {
    rect.width = Tools::kSliderWidth + Tools::kSliderThumbWidth;
    rect.height = Tools::kSliderThumbHeight;
    return rect;
  }
  if (const Tools::SkinImage* image = FindImage(element.Get("image")))
  {
    rect.width = image->width;
    rect.height = image->frameHeight;
  }
  return rect;
}

// The widget elements (those with a position), in the skin's order.
inline std::vector<SElement> Controls(const SReadSkin& skin)
{
  std::vector<SElement> controls;
  for (const SElement& element : skin.elements)
    if (element.Has("h_position"))
      controls.push_back(element);
  return controls;
}

} // namespace Tessel::Testing::FactorySkin
