#pragma once

#include "Tessel/SkinEngine/UI/CSkinUIBuildContext.h"

namespace Tessel::Containers {
class IConstNamedAttributes;
} // namespace Tessel::Containers

namespace Tessel::SkinEngine {

// The meter and pad elements: IMAGE_PARAM_METER, IMAGE_PARAM_LINEAR_METER,
// XY_PARAM_PAD, XYZ_PARAM_SCRATCH_PAD, XYZ_IMAGE_PARAM_JOYSTICK and
// XY_ZOOM_SELECT_PAD.
//
// Threads: the GUI thread, which builds skins.
class CSkinUIMeterAndPadElements
{
public:
  explicit CSkinUIMeterAndPadElements(CSkinUIBuildContext& context)
    : m_context(context)
  {}
  CSkinUIMeterAndPadElements(const CSkinUIMeterAndPadElements&) = delete;
  CSkinUIMeterAndPadElements& operator=(const CSkinUIMeterAndPadElements&) = delete;

  // Meters and pads, each on the
  // model's not-found parameter until its bindings resolve, inserted with
  // AddWidget and closed by CloseWidget. The result ANDs the insertion with
  // every set-up and publication.
  //
  // IMAGE_PARAM_METER: the frame of "image" (or "image_disabled") that
  // "param_id" shows, read-only; "images_count" frames stacked unless
  // "image_orientation" is "horizontal"; as large as a frame, whatever
  // "width" and "height" say. Not mouse-sensitive by default.
  bool OpenImageParamMeter(const Containers::IConstNamedAttributes& attributes);
  // IMAGE_PARAM_LINEAR_METER: a bar of "image" filled with "image_selected"
  // up to the read-only "param_id", under "thumb_image", each with its
  // "_disabled" form; vertical unless "orientation" is "horizontal", with
  // "margin_before" and "margin_after". Sized to hold bar and thumb, then
  // "width" and "height" replace the sides they give. Not mouse-sensitive
  // by default.
  bool OpenImageParamLinearMeter(const Containers::IConstNamedAttributes& attributes);
  // The pads: one control per axis, each bound by prefix + "param_id" and
  // set up from the attributes of its prefix ("x_", "y_", "z_"; the zoom
  // pad's "x_zoom_", "y_zoom_", "x_offset_", "y_offset_" too). "width" and
  // "height" size the pad, an absent one 0 and left to the layout.
  // XY_PARAM_PAD: the hovered point; warns when neither x nor y is bound.
  bool OpenXYParamPad(const Containers::IConstNamedAttributes& attributes);
  // XYZ_PARAM_SCRATCH_PAD: warns when no axis is bound; without z, z gets no
  // fine edit. "<prefix>pixel_range" sets and publishes an axis's range.
  bool OpenXYZParamScratchPad(const Containers::IConstNamedAttributes& attributes);
  // XYZ_IMAGE_PARAM_JOYSTICK: warns when no axis is bound; an unbound axis's
  // control is disabled, a bound one follows "<prefix>enabled" (published).
  // The "thumb_image" states; "h_margin" and "v_margin" limit the thumb's
  // travel as well as the cell.
  bool OpenXYZImageParamJoystick(const Containers::IConstNamedAttributes& attributes);
  // XY_ZOOM_SELECT_PAD: silent without bindings; "color" outlines the
  // selection (white by default).
  bool OpenXYZoomSelectPad(const Containers::IConstNamedAttributes& attributes);

private:
  // A pad's drawer and cell at "width" x "height", mouse-sensitive.
  bool AddPad(GUI::ILightWidget* pad, const Containers::IConstNamedAttributes& attributes);
  // The element's name, then ", not connected to any parameter (" axes ")".
  void WarnNotConnected(const char* axes);

  CSkinUIBuildContext& m_context;
};

} // namespace Tessel::SkinEngine
