/*
 * Turns image and cursor attributes of a skin into loaded pictures, masks and cursors. An image
 * attribute passes through three stages: its name is joined from parts, its values are resolved to
 * file paths, and the graphic resources manager delivers the picture. Resolved paths are cached by
 * skin folder and attribute values, while the pictures themselves are asked for on each load. A
 * shared template then puts the result into one slot of a drawer or catalog, and the typed loaders
 * differ only in the setters they give it. The names and the cache key are built in member
 * strings, so one loader must not be used from two threads at once.
 */
#include "Tessel/SkinEngine/UI/CSkinUIImageLoader.h"

#include <memory>
#include <string>
#include <vector>

#include "Tessel/SkinEngine/CSkinParser.h"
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

// Passed with every masked picture, so that the mask alone decides its transparency.
constexpr std::uint8_t kOpaque = 255;
constexpr const char kMaskSuffix[] = "_mask";
constexpr const char kMouseMaskSuffix[] = "_mouse_mask";
// Distinct image attributes whose resolution is kept: far more than a skin
// names, few enough that a hostile one cannot grow the memory unbounded.
constexpr std::size_t kMaxResolvedImages = 4096;

// name + suffix in the scratch string, whose storage is reused.
const char* Suffixed(std::string& scratch, const char* name, const char* suffix)
{
  // The pointer returned leads into scratch and holds only until scratch is next changed.
  scratch.assign(name).append(suffix);
  return scratch.c_str();
}

// A cursor name of the skin language with the kind number handed to CreateSystemCursor.
struct SCursorName
{
  const char* name;
  int kind;
};

// Searched by name from the top, so the rows need no order. The comparison is case-sensitive:
// "Ibeam" matches, "ibeam" does not.
constexpr SCursorName kSystemCursors[] = {
  {"normal", 0}, {"hand", 1},          {"cross", 2},           {"size", 5},  {"size_h", 6},
  {"size_v", 7}, {"size_up_left", 8},  {"size_up_right", 9},   {"wait", 3},  {"no", 10},
  {"Ibeam", 12}, {"working", 11},      {"up", 4},              {"open_hand", 13},
};

// An array and not a pointer, because the cursor loader takes the prefix length from its sizeof.
constexpr const char kSystemPrefix[] = "system::";

} // namespace

// Joins the parts into one attribute name, so {"image", "_top_left"} asks for "image_top_left"; a
// null part adds nothing. The overload called may use the pointer into m_name throughout, as it
// builds its own names in two other strings.
bool CSkinUIImageLoader::LoadImageAttribute(const IConstNamedAttributes& attributes,
                                            const std::vector<const char*>& parts, Graphics::ISharedImage*& image,
                                            Graphics::ISharedBitmap*& mouseMask)
{
  m_name.clear();
  for (const char* part : parts)
    m_name.append(part != nullptr ? part : "");
  return LoadImageAttribute(attributes, m_name.c_str(), image, mouseMask);
}

// Returns whether a mask file was found, not whether a picture was loaded; callers must test the
// image pointer. What comes back in the two pointers belongs to the caller.
bool CSkinUIImageLoader::LoadImageAttribute(const IConstNamedAttributes& attributes, const char* name,
                                            Graphics::ISharedImage*& image, Graphics::ISharedBitmap*& mouseMask)
{
  // Cleared before any return, so that callers can wrap both pointers in owners whatever the
  // outcome.
  image = nullptr;
  mouseMask = nullptr;
  if (m_context.GetParser() == nullptr || m_context.GetResourcesManager() == nullptr || name == nullptr)
    return false;
  // A state a skin leaves out (most of the five of every knob) has none of
  // the three attributes and costs three look-ups.
  const char* value = attributes.GetValue(name);
  const char* maskValue = attributes.GetValue(Suffixed(m_maskName, name, kMaskSuffix));
  const char* mouseMaskValue = attributes.GetValue(Suffixed(m_mouseMaskName, name, kMouseMaskSuffix));
  if (value == nullptr && maskValue == nullptr && mouseMaskValue == nullptr)
    return false;
  // The reference points into the cache and is good until the next call of Resolve, which may
  // empty it.
  const SResolvedImage& resolved = Resolve(attributes, name, value, maskValue, mouseMaskValue);
  CSkinParser& parser = *m_context.GetParser();
  Graphics::CGraphicResourcesManager& pictures = m_context.GetResourcesManager()->GetGraphicResourcesManager();

  // Existence is checked on every load and not cached with the path, so a mask file that appears
  // later is found even for a path already resolved.
  const bool hasMask = !resolved.mask.empty() && parser.FileExists(resolved.mask.c_str());
  // A mask that is not there is not asked for: the plain picture is cached
  // once instead of tried again with the missing mask each time.
  if (resolved.hasImage)
    image = pictures.GetImage(resolved.image.c_str(), hasMask ? resolved.mask.c_str() : nullptr);
  // The mouse mask is fetched independently of the picture and does not affect the result.
  if (!resolved.mouseMask.empty() && parser.FileExists(resolved.mouseMask.c_str()))
    mouseMask = pictures.GetBitmap(resolved.mouseMask.c_str());
  return hasMask;
}

// Returns the paths for one set of raw values, from the cache when the same folder and values were
// seen before. The parser must not be null here; the caller has checked it.
const CSkinUIImageLoader::SResolvedImage& CSkinUIImageLoader::Resolve(const IConstNamedAttributes& attributes,
                                                                      const char* name, const char* value,
                                                                      const char* maskValue,
                                                                      const char* mouseMaskValue)
{
  CSkinParser& parser = *m_context.GetParser();
  // The folder is part of the key because the same relative value leads to different files in two
  // skins.
  m_key.assign(parser.GetRootFolder() != nullptr ? parser.GetRootFolder() : "");
  // The order is fixed and each value is preceded by a zero character, so values cannot run
  // together. With "a.png", no mask and an empty mouse mask, the folder is followed by zero,
  // "=a.png", zero, zero, "=". The attribute's name is left out: attributes with equal values
  // share an entry.
  for (const char* part : {value, maskValue, mouseMaskValue})
  {
    // Absent and empty differ: an empty path names the skin's folder.
    m_key.push_back('\0');
    if (part != nullptr)
      m_key.append(1, '=').append(part);
  }
  if (const auto found = m_resolved.find(m_key); found != m_resolved.end())
    return found->second;

  SResolvedImage resolved;
  // The parser returns arrays that the caller frees, hence the owning pointers; the text is copied
  // into strings before they go.
  const Path imagePath(parser.GetComposedPathAttribute(attributes, {name}));
  const Path maskPath(parser.GetSuffixedPathAttribute(attributes, name, kMaskSuffix, kMaskSuffix));
  const Path mousePath(parser.GetSuffixedPathAttribute(attributes, name, kMouseMaskSuffix, kMouseMaskSuffix));
  // Kept apart from the string, since a missing path and an empty one would both be stored as an
  // empty string.
  resolved.hasImage = imagePath != nullptr;
  resolved.image = imagePath != nullptr ? imagePath.get() : "";
  resolved.mask = maskPath != nullptr ? maskPath.get() : "";
  resolved.mouseMask = mousePath != nullptr ? mousePath.get() : "";
  // A hostile skin of ever new paths keeps no more than the limit.
  if (m_resolved.size() >= kMaxResolvedImages)
    m_resolved.clear();
  // The look-up above missed, so this always inserts, and the entry's own reference is returned
  // rather than one to the local.
  return m_resolved.emplace(m_key, std::move(resolved)).first->second;
}

// One body for all targets that hold numbered pictures. The two setters are template arguments,
// chosen at compile time by the typed loaders below; Plain takes a picture without a mask and
// WithAlpha adds the opacity. True means that a picture was put into the slot.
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
  // Without a picture the slot keeps what it had, and a mask loaded alone is released unused.
  if (image == nullptr)
    return false;
  if (hasMask)
    (target.*WithAlpha)(index, *image, mouseMask.get(), kOpaque);
  else
    (target.*Plain)(index, *image, mouseMask.get());
  return true;
}

// Fills one state of a button-like drawer; false leaves that state as it was.
bool CSkinUIImageLoader::LoadPushableStateImage(CPushableImageWidgetGraphics& graphics,
                                                const IConstNamedAttributes& attributes,
                                                const std::vector<const char*>& parts, int state)
{
  return LoadStateImage<CPushableImageWidgetGraphics, &CPushableImageWidgetGraphics::SetStateImage,
                        &CPushableImageWidgetGraphics::SetStateImageWithAlpha>(graphics, attributes, parts, state);
}

// Here the index is the position in the catalog instead of a widget state.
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

// The part code takes the place of the state as the slot number.
bool CSkinUIImageLoader::LoadGroupBoxImage(CImageGroupBoxGraphics& graphics, const IConstNamedAttributes& attributes,
                                           const std::vector<const char*>& parts, int part)
{
  return LoadStateImage<CImageGroupBoxGraphics, &CImageGroupBoxGraphics::SetPartImage,
                        &CImageGroupBoxGraphics::SetPartImageWithAlpha>(graphics, attributes, parts, part);
}

// Tries each state in the table and ignores single failures, since a skin may leave states out;
// the result is therefore always true.
bool CSkinUIImageLoader::LoadPushableStateImages(CPushableImageWidgetGraphics& graphics,
                                                 const IConstNamedAttributes& attributes)
{
  for (const SStateImageName& name : kStateImageNames)
    LoadPushableStateImage(graphics, attributes, {"image", name.suffix}, name.state);
  // Comes after the loop because the size depends on the pictures loaded by it.
  graphics.AdjustSizeToImages();
  return true;
}

// Null stands for the default cursor, whether the attribute is absent, the system name unknown or
// the file unreadable; the last two also log a warning.
GUI::CCursor* CSkinUIImageLoader::LoadCursorAttribute(const IConstNamedAttributes& attributes)
{
  if (m_context.GetParser() == nullptr)
    return nullptr;
  const Path path(m_context.GetParser()->GetComposedPathAttribute(attributes, {"cursor"}));
  if (path == nullptr)
    return nullptr;
  const std::string text = path.get();
  // The prefix is searched for anywhere in the resolved text, so a folder in front of it does no
  // harm.
  const std::string::size_type system = text.find(kSystemPrefix);
  if (system != std::string::npos)
  {
    // Takes what follows the prefix; sizeof counts the closing zero, hence the minus one. For
    // "skins/a/system::hand" the prefix is found at 8 and is 8 long, so the name starts at 16 and
    // is "hand", kind 1.
    const std::string name = text.substr(system + sizeof(kSystemPrefix) - 1);
    for (const SCursorName& cursor : kSystemCursors)
      if (name == cursor.name)
        return GUI::CCursor::CreateSystemCursor(cursor.kind);
    m_context.LogMessage(CoreUtilities::CMemMessageLog::kWarning,
                         "'" + name + "': unknown system cursor. Using default cursor instead.");
    return nullptr;
  }
  // Text without the prefix is taken as the path of a cursor file.
  GUI::CCursor* cursor = GUI::CCursor::CreateFromFile(text.c_str());
  if (cursor == nullptr)
    m_context.LogMessage(CoreUtilities::CMemMessageLog::kWarning,
                         "'" + text + "': could not load cursor. Using default cursor instead.");
  return cursor;
}

} // namespace Tessel::SkinEngine
