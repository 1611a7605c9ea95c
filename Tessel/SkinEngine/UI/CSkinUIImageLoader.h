#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "Tessel/SkinEngine/UI/CSkinUIBuildContext.h"

namespace Tessel::Containers {
class IConstNamedAttributes;
} // namespace Tessel::Containers

namespace Tessel::DataModel::GUIWidgets {
class CGUIImageParamMeterGraphics;
class CImageGroupBoxGraphics;
class CImageJoystickGraphics;
class CParamKnobGraphics;
class CPushableImageWidgetGraphics;
} // namespace Tessel::DataModel::GUIWidgets

namespace Tessel::Graphics {
class CImageCatalog;
class ISharedBitmap;
class ISharedImage;
} // namespace Tessel::Graphics

namespace Tessel::GUI {
class CCursor;
} // namespace Tessel::GUI

namespace Tessel::SkinEngine {

// The images and cursors of skin elements: an image with its mask and mouse
// mask, found by name parts; the loaders that put one image into a widget's
// drawer at a state or part index; the five states of pushable widgets; the
// "cursor" attribute.
//
// Threads: the GUI thread, which builds skins.
class CSkinUIImageLoader
{
public:
  explicit CSkinUIImageLoader(CSkinUIBuildContext& context)
    : m_context(context)
  {}
  CSkinUIImageLoader(const CSkinUIImageLoader&) = delete;
  CSkinUIImageLoader& operator=(const CSkinUIImageLoader&) = delete;

  // Pictures. The image of the attribute
  // named by the joined parts, with the mask of that name + "_mask" (else
  // the image's file name with "_mask" before its extension) when that file
  // exists, and the mouse mask of name + "_mouse_mask" likewise; each a new
  // share owned by the caller, null when there is none. True when the mask
  // file exists.
  bool LoadImageAttribute(const Containers::IConstNamedAttributes& attributes, const std::vector<const char*>& parts,
                          Graphics::ISharedImage*& image, Graphics::ISharedBitmap*& mouseMask);
  bool LoadImageAttribute(const Containers::IConstNamedAttributes& attributes, const char* name,
                          Graphics::ISharedImage*& image, Graphics::ISharedBitmap*& mouseMask);
  // One picture of the parts handed to a drawer at index, with the full
  // alpha level when its mask exists; the drawer shares it. False, and the
  // slot left as it was, without an image.
  bool LoadPushableStateImage(DataModel::GUIWidgets::CPushableImageWidgetGraphics& graphics,
                              const Containers::IConstNamedAttributes& attributes,
                              const std::vector<const char*>& parts, int state);
  // The catalogs of the slider and linear meter drawers.
  bool LoadCatalogImage(Graphics::CImageCatalog& catalog, const Containers::IConstNamedAttributes& attributes,
                        const std::vector<const char*>& parts, int index);
  bool LoadMeterStateImage(DataModel::GUIWidgets::CGUIImageParamMeterGraphics& graphics,
                           const Containers::IConstNamedAttributes& attributes, const std::vector<const char*>& parts,
                           int state);
  bool LoadKnobStateImage(DataModel::GUIWidgets::CParamKnobGraphics& graphics,
                          const Containers::IConstNamedAttributes& attributes, const std::vector<const char*>& parts,
                          int state);
  bool LoadJoystickThumbImage(DataModel::GUIWidgets::CImageJoystickGraphics& graphics,
                              const Containers::IConstNamedAttributes& attributes,
                              const std::vector<const char*>& parts, int state);
  // One of the nine frame parts.
  bool LoadGroupBoxImage(DataModel::GUIWidgets::CImageGroupBoxGraphics& graphics,
                         const Containers::IConstNamedAttributes& attributes, const std::vector<const char*>& parts,
                         int part);
  // "image" (normal), "image_disabled", "image_hover", "image_focus" and
  // "image_pushed" in that order, then the drawer sized to its images;
  // missing states stay empty. Always true.
  bool LoadPushableStateImages(DataModel::GUIWidgets::CPushableImageWidgetGraphics& graphics,
                               const Containers::IConstNamedAttributes& attributes);
  // The cursor of "cursor": "system::" and a system cursor's name, else a
  // picture file. Null, with a warning, for an unknown name or a file that
  // gives no cursor; null without one when the attribute is absent.
  GUI::CCursor* LoadCursorAttribute(const Containers::IConstNamedAttributes& attributes);

private:
  // Where an image attribute's three values lead: the picture, its mask and
  // its mouse mask as resolved paths ("" for none), as the parser resolves
  // them. A pure function of the skin's folder and the values, kept so that
  // a skin drawing one picture many times resolves it once.
  struct SResolvedImage
  {
    bool hasImage = false;
    std::string image;
    std::string mask;
    std::string mouseMask;
  };
  // The resolution of the values, from the kept ones when it was made before.
  const SResolvedImage& Resolve(const Containers::IConstNamedAttributes& attributes, const char* name,
                                const char* value, const char* maskValue, const char* mouseMaskValue);

  template <typename T, auto Plain, auto WithAlpha>
  bool LoadStateImage(T& target, const Containers::IConstNamedAttributes& attributes,
                      const std::vector<const char*>& parts, int index);

  CSkinUIBuildContext& m_context;
  std::unordered_map<std::string, SResolvedImage> m_resolved;
  // The key being looked up and the suffixed attribute names, kept to reuse
  // their storage.
  std::string m_key;
  std::string m_name;
  std::string m_maskName;
  std::string m_mouseMaskName;
};

} // namespace Tessel::SkinEngine
