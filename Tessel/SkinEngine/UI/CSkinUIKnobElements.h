#pragma once

#include "Tessel/SkinEngine/UI/CSkinUIBuildContext.h"

namespace Tessel::Containers {
class IConstNamedAttributes;
} // namespace Tessel::Containers

namespace Tessel::SkinEngine {

// IMAGE_PARAM_KNOB and IMAGE_PARAM_SLIDER: a parameter's knob drawn from a
// film strip per state, and its linear slider.
//
// Threads: the GUI thread, which builds skins.
class CSkinUIKnobElements
{
public:
  explicit CSkinUIKnobElements(CSkinUIBuildContext& context)
    : m_context(context)
  {}
  CSkinUIKnobElements(const CSkinUIKnobElements&) = delete;
  CSkinUIKnobElements& operator=(const CSkinUIKnobElements&) = delete;

  // Picture widgets, each closed by CloseWidget. "width" and "height" of -1
  // are absent; a negative one is 0. A missing picture leaves its slot empty
  // and the widget sized from what did load. The result is that of
  // AddWidget, for the knob and the slider ANDed with their control's
  // set-up; nothing is logged here.
  //
  // IMAGE_PARAM_KNOB: a knob on "param_id" with "images_count" frames per
  // state strip ("image" and its "_disabled", "_hover", "_focus" and
  // "_pushed" forms), stacked unless "image_orientation" is "horizontal";
  // dragged along y unless "orientation" is "horizontal"; "pixel_range".
  bool OpenImageParamKnob(const Containers::IConstNamedAttributes& attributes);
  // IMAGE_PARAM_SLIDER: a slider on "param_id", vertical unless
  // "orientation" is "horizontal": the track "image" and "image_selected"
  // and the "thumb_image", each with its "_disabled", "_hover" and "_focus"
  // forms; the margins, the track's and the thumb's centres, "pixel_range".
  // Sized to hold track and thumb, then "width" and "height" replace the
  // sides they give.
  bool OpenImageParamSlider(const Containers::IConstNamedAttributes& attributes);

private:
  CSkinUIBuildContext& m_context;
};

} // namespace Tessel::SkinEngine
