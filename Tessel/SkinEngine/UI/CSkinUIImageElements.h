#pragma once

#include "Tessel/SkinEngine/UI/CSkinUIBuildContext.h"

namespace Tessel::Containers {
class IConstNamedAttributes;
} // namespace Tessel::Containers

namespace Tessel::SkinEngine {

// IMAGE and IMAGE_GROUP_BOX: a picture, and a group box framed by nine images.
//
// Threads: the GUI thread, which builds skins.
class CSkinUIImageElements
{
public:
  explicit CSkinUIImageElements(CSkinUIBuildContext& context)
    : m_context(context)
  {}
  CSkinUIImageElements(const CSkinUIImageElements&) = delete;
  CSkinUIImageElements& operator=(const CSkinUIImageElements&) = delete;

  // Picture widgets, each closed by CloseWidget. "width" and "height" of -1
  // are absent; a negative one is 0. A missing picture leaves its slot empty
  // and the widget sized from what did load. The result is that of
  // AddWidget, for the knob and the slider ANDed with their control's
  // set-up; nothing is logged here.
  //
  // IMAGE: "image" tiled ("repeat" "true") or stretched ("stretch" "true",
  // which wins), as large as its picture unless sized; a tiled picture
  // leaves every axis without a size to the layout. Not mouse-sensitive
  // unless "mouse_sensitive" says so.
  bool OpenImage(const Containers::IConstNamedAttributes& attributes);
  // IMAGE_GROUP_BOX: the nine frame pictures "image_top_left" to
  // "image_bottom_right" and "image_center"; sized by the layout on every
  // axis without a size, and laid out at once only when both are given.
  bool OpenImageGroupBox(const Containers::IConstNamedAttributes& attributes);

private:
  CSkinUIBuildContext& m_context;
};

} // namespace Tessel::SkinEngine
