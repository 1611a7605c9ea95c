#pragma once

// The model file of a multi-band effect's controls: one of every kind of
// element, as a real plug-in writes them.

namespace Tessel::SkinEngine::Testing {

// The text is a raw string with the delimiter "model", so its quotes and the parentheses in
// "t*mix+response(t)" need no escaping. Its elements refer to one another by id: "input_gain" and
// "output_gain", each from -24 to 24, sum to "total_gain" from -48 to 48, which in turn feeds
// "gain_history". Inside the COLLECTION and the FOREACH, "$item_id$" stands for the current item,
// and "$bands_item_id$" lets a meter link to the gain of its band. Renaming an id therefore means
// changing the links, the formulas and the id lists at the end as well.
inline constexpr const char* kMultiBandModel = R"model(<MODEL>
  <PARAM id="input_gain" min="-24" max="24" default="0" unit="dB" name="Input Gain" comment="Before the bands"/>
  <PARAM id="output_gain" min="-24" max="24" default="0" unit="dB" name="Output Gain"/>
  <PARAM id="mode" type="enumeration" min="0" max="2" enum_values="Stereo;Mid/Side;Mono" name="Mode"/>
  <PARAM id="mix" min="0" max="100" default="100" unit="%" name="Mix"/>
  <PARAM id="mix_shown" min="0" max="1"/>
  <PARAM id="probe" min="0" max="1"/>
  <PARAM id="loudest_band"  min="-18" max="18"/>
  <STRING id="preset_name" default="Init" name="Preset" comment="The loaded preset"/>
  <STRING id="title"/>
  <STRING id="mode_text"/>
  <CURVE id="response"/>
  <CURVE id="response_view"/>
  <PARAM_LINK from="mix" to="mix_shown" normalized="true" response_curve="square"/>
  <STRING_LINK from="preset_name" to="title"/>
  <PARAM_TO_STRING_LINK from="mode" to="mode_text"/>
  <CURVE_LINK from="response" to="response_view"/>
  <FORMULA_PARAM id="total_gain" formula="input_gain+output_gain" min="-48" max="48" name="Total"/>
  <FORMULA_CURVE id="tilt" formula="t*mix+response(t)" variable="t"/>
  <COLLECTION id="bands" count="4">
    <PARAM id="$item_id$.freq" min="20" max="20000" default="1000" unit="Hz"/>
    <PARAM id="$item_id$.gain" min="-18" max="18" unit="dB"/>
    <PARAM id="$item_id$.gain_shown" min="-18" max="18"/>
    <PARAM_LINK from="$item_id$.gain" to="$item_id$.gain_shown"/>
  </COLLECTION>
  <FOREACH id="meters" collection_id="bands">
    <PARAM id="$item_id$.level" min="-18" max="18"/>
    <PARAM_LINK from="$bands_item_id$.gain" to="$item_id$.level"/>
  </FOREACH>
  <PARAM_MULTI_LINK id="loudest" from="bands[0].gain;bands[1].gain;bands[2].gain" to="loudest_band" mux_function="max"/>
  <CURVE_FROM_PARAM_OVER_TIME id="gain_history" param_id="total_gain"/>
  <PARAM_ANIMATOR id="mix_animator" param_id="mix"/>
  <CURVE_VALUE_PARAM id="response_at" curve_id="response" x_param_id="probe"/>
  <PERSISTENT_PARAMS param_ids="input_gain;output_gain;mode;mix"/>
  <PERSISTENT_OBJECTS object_ids="preset_name;response;bands"/>
  <EXPOSED_OBJECTS param_ids="total_gain;loudest_band" object_ids="gain_history;title;mode_text;meters"/>
</MODEL>
)model";

} // namespace Tessel::SkinEngine::Testing
