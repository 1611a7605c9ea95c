#include "Tessel/SkinEngine/UI/CSkinUIImageLoader.h"

#include <memory>
#include <string>
#include <vector>

#include "Tessel/SkinEngine/CSkinParser.h"
#include "Tessel/SkinEngine/UI/CSkinUIElementsHandler.h"
#include "Tessel/SkinEngine/UI/StateImageNames.h"
#include "foundation/Containers/IConstNamedAttributes.h"
#include "foundation/CoreUtilities/CMemMessageLog.h"
#include "graphics/CGraphicResourcesManager.h"
#include "graphics/CImageCatalog.h"
#include "graphics/CPushableImageWidgetGraphics.h"
#include "gui/GUI/CCursor.h"
#include "gui/GUI/CResourcesManager.h"
#include "widgets/CGUIImageParamMeterGraphics.h"
#include "widgets/CImageGroupBoxGraphics.h"
#include "widgets/CImageJoystickGraphics.h"
#include "widgets/CParamKnobGraphics.h"

namespace Tessel::SkinEngine {

namespace {

using Containers::IConstNamedAttributes;
using DataModel::GUIWidgets::CGUIImageParamMeterGraphics;
using DataModel::GUIWidgets::CImageGroupBoxGraphics;
using DataModel::GUIWidgets::CImageJoystickGraphics;
using DataModel::GUIWidgets::CParamKnobGraphics;
using DataModel::GUIWidgets::CPushableImageWidgetGraphics;
using Path = std::unique_ptr<char[]>;

constexpr std::uint8_t kOpaque = 255;

std::string Join(const std::vector<const char*>& parts)
{
  std::string name;
  for (const char* part : parts)
    name += part != nullptr ? part : "";
  return name;
}

struct SCursorName
{
  const char* name;
  int kind;
};

constexpr SCursorName kSystemCursors[] = {
  {"normal", 0}, {"hand", 1},          {"cross", 2},           {"size", 5},  {"size_h", 6},
  {"size_v", 7}, {"size_up_left", 8},  {"size_up_right", 9},   {"wait", 3},  {"no", 10},
  {"Ibeam", 12}, {"working", 11},      {"up", 4},              {"open_hand", 13},
};

constexpr const char kSystemPrefix[] = "system::";

} // namespace

bool CSkinUIImageLoader::LoadImageAttribute(const IConstNamedAttributes& attributes,
                                            const std::vector<const char*>& parts, Graphics::ISharedImage*& image,
                                            Graphics::ISharedBitmap*& mouseMask)
{
  return LoadImageAttribute(attributes, Join(parts).c_str(), image, mouseMask);
}

bool CSkinUIImageLoader::LoadImageAttribute(const IConstNamedAttributes& attributes, const char* name,
                                            Graphics::ISharedImage*& image, Graphics::ISharedBitmap*& mouseMask)
{
  image = nullptr;
  mouseMask = nullptr;
  if (m_owner.m_parser == nullptr || m_owner.m_resources == nullptr || name == nullptr)
    return false;
  Graphics::CGraphicResourcesManager& pictures = m_owner.m_resources->GetGraphicResourcesManager();

  const Path imagePath(m_owner.m_parser->GetComposedPathAttribute(attributes, {name}));
  const Path maskPath(m_owner.m_parser->GetSuffixedPathAttribute(attributes, name, "_mask", "_mask"));
  const bool hasMask = maskPath != nullptr && *maskPath.get() != 0 && m_owner.m_parser->FileExists(maskPath.get());
  // A mask that is not there is not asked for: the plain picture is cached
  // once instead of tried again with the missing mask each time.
  if (imagePath != nullptr)
    image = pictures.GetImage(imagePath.get(), hasMask ? maskPath.get() : nullptr);

  const Path mousePath(m_owner.m_parser->GetSuffixedPathAttribute(attributes, name, "_mouse_mask", "_mouse_mask"));
  if (mousePath != nullptr && *mousePath.get() != 0 && m_owner.m_parser->FileExists(mousePath.get()))
    mouseMask = pictures.GetBitmap(mousePath.get());
  return hasMask;
}

template <typename T, auto Plain, auto WithAlpha>
bool CSkinUIImageLoader::LoadStateImage(T& target, const IConstNamedAttributes& attributes,
                                        const std::vector<const char*>& parts, int index)
{
  Graphics::ISharedImage* loaded = nullptr;
  Graphics::ISharedBitmap* loadedMask = nullptr;
  const bool hasMask = LoadImageAttribute(attributes, parts, loaded, loadedMask);
  // The target takes shares of its own.
  const std::unique_ptr<Graphics::ISharedImage> image(loaded);
  const std::unique_ptr<Graphics::ISharedBitmap> mouseMask(loadedMask);
  if (image == nullptr)
    return false;
  if (hasMask)
    (target.*WithAlpha)(index, *image, mouseMask.get(), kOpaque);
  else
    (target.*Plain)(index, *image, mouseMask.get());
  return true;
}

bool CSkinUIImageLoader::LoadPushableStateImage(CPushableImageWidgetGraphics& graphics,
                                                const IConstNamedAttributes& attributes,
                                                const std::vector<const char*>& parts, int state)
{
  return LoadStateImage<CPushableImageWidgetGraphics, &CPushableImageWidgetGraphics::SetStateImage,
                        &CPushableImageWidgetGraphics::SetStateImageWithAlpha>(graphics, attributes, parts, state);
}

bool CSkinUIImageLoader::LoadCatalogImage(Graphics::CImageCatalog& catalog, const IConstNamedAttributes& attributes,
                                          const std::vector<const char*>& parts, int index)
{
  return LoadStateImage<Graphics::CImageCatalog, &Graphics::CImageCatalog::SetImage,
                        &Graphics::CImageCatalog::SetImageWithAlpha>(catalog, attributes, parts, index);
}

bool CSkinUIImageLoader::LoadMeterStateImage(CGUIImageParamMeterGraphics& graphics,
                                             const IConstNamedAttributes& attributes,
                                             const std::vector<const char*>& parts, int state)
{
  return LoadStateImage<CGUIImageParamMeterGraphics, &CGUIImageParamMeterGraphics::SetStateImage,
                        &CGUIImageParamMeterGraphics::SetStateImageWithAlpha>(graphics, attributes, parts, state);
}

bool CSkinUIImageLoader::LoadKnobStateImage(CParamKnobGraphics& graphics, const IConstNamedAttributes& attributes,
                                            const std::vector<const char*>& parts, int state)
{
  return LoadStateImage<CParamKnobGraphics, &CParamKnobGraphics::SetStateImage,
                        &CParamKnobGraphics::SetStateImageWithAlpha>(graphics, attributes, parts, state);
}

bool CSkinUIImageLoader::LoadJoystickThumbImage(CImageJoystickGraphics& graphics,
                                                const IConstNamedAttributes& attributes,
                                                const std::vector<const char*>& parts, int state)
{
  return LoadStateImage<CImageJoystickGraphics, &CImageJoystickGraphics::SetStateImage,
                        &CImageJoystickGraphics::SetStateImageWithAlpha>(graphics, attributes, parts, state);
}

bool CSkinUIImageLoader::LoadGroupBoxImage(CImageGroupBoxGraphics& graphics, const IConstNamedAttributes& attributes,
                                           const std::vector<const char*>& parts, int part)
{
  return LoadStateImage<CImageGroupBoxGraphics, &CImageGroupBoxGraphics::SetPartImage,
                        &CImageGroupBoxGraphics::SetPartImageWithAlpha>(graphics, attributes, parts, part);
}

bool CSkinUIImageLoader::LoadPushableStateImages(CPushableImageWidgetGraphics& graphics,
                                                 const IConstNamedAttributes& attributes)
{
  for (const SStateImageName& name : kStateImageNames)
    LoadPushableStateImage(graphics, attributes, {"image", name.suffix}, name.state);
  graphics.AdjustSizeToImages();
  return true;
}

GUI::CCursor* CSkinUIImageLoader::LoadCursorAttribute(const IConstNamedAttributes& attributes)
{
  if (m_owner.m_parser == nullptr)
    return nullptr;
  const Path path(m_owner.m_parser->GetComposedPathAttribute(attributes, {"cursor"}));
  if (path == nullptr)
    return nullptr;
  const std::string text = path.get();
  const std::string::size_type system = text.find(kSystemPrefix);
  if (system != std::string::npos)
  {
    const std::string name = text.substr(system + sizeof(kSystemPrefix) - 1);
    for (const SCursorName& cursor : kSystemCursors)
      if (name == cursor.name)
        return GUI::CCursor::CreateSystemCursor(cursor.kind);
    m_owner.LogMessage(CoreUtilities::CMemMessageLog::kWarning,
                       "'" + name + "': unknown system cursor. Using default cursor instead.");
    return nullptr;
  }
  GUI::CCursor* cursor = GUI::CCursor::CreateFromFile(text.c_str());
  if (cursor == nullptr)
    m_owner.LogMessage(CoreUtilities::CMemMessageLog::kWarning,
                       "'" + text + "': could not load cursor. Using default cursor instead.");
  return cursor;
}

} // namespace Tessel::SkinEngine
