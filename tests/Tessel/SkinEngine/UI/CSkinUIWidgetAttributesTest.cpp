/*
 * Checks how widget attributes of a skin reach widgets, light widgets, parameter controls and
 * viewers, and how their properties are published as parameter objects in the skin's model. A test
 * declares the names a skin refers to, applies a set of attributes through the handler, then looks
 * at the widget and looks up objects named by id and property. Later tests write to those objects
 * and expect the change, with its events and captures, in the widget or control. Published objects
 * act on widgets local to the test, so the skin is cleared while these still exist.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Tessel/SkinEngine/FindObjectById.h"
#include "Tessel/SkinEngine/ISkinModelExposure.h"
#include "datamodel/Controls/CCurveViewer.h"
#include "datamodel/Controls/CParamControl.h"
#include "datamodel/Controls/CParamViewer.h"
#include "datamodel/Controls/CParamViewerConfig.h"
#include "datamodel/Controls/CSurfaceViewer.h"
#include "datamodel/Objects/CCaptureCurve.h"
#include "datamodel/Objects/CCaptureParam.h"
#include "datamodel/Objects/CCaptureSurface.h"
#include "foundation/Containers/CNamedAttributes.h"
#include "tests/Tessel/SkinEngine/UI/CAttributeWidget.h"
#include "tests/Tessel/SkinEngine/UI/CHandlerRig.h"
#include "tests/gui/GUI/CTestLightWidget.h"
#include "tests/support/CFunctionCommand.h"

namespace Tessel::SkinEngine {
namespace {

using Containers::CNamedAttributes;
using DataModel::Objects::CCaptureParam;
using Tessel::Testing::CAttributeWidget;
using Tessel::Testing::CTestLightWidget;
using Testing::CHandlerRig;

using AttributeList = std::vector<std::pair<const char*, const char*>>;

CNamedAttributes MakeWidget(const AttributeList& values)
{
  CNamedAttributes attributes;
  for (const auto& [name, value] : values)
    attributes.SetValue(name, value);
  return attributes;
}

// A parameter of range 0 to 10 for the controls and viewers.
struct SParam
{
  SParam()
  {
    // Just the maximum is set, the lower end being the parameter's own default. Over 0 to 10 a
    // position of 0.5 stands for the value 5, which the tests of the control's value rely on.
    param.GetParamInfo().SetMax(10.0f);
    param.SetValue(4.0f);
  }
  CCaptureParam param;
};

class CSkinUIWidgetAttributesTest : public ::testing::Test
{
protected:
  // Takes a full name or a pattern such as "k.*". The tests call it before they apply attributes,
  // because a property that nothing refers to is not published.
  void Refer(const char* name) { rig.handler.GetModelFactory().GetExposure().DeclareReference(name); }
  // Null both when there is no object of that name and when the object can only be read, so a null
  // from here alone doesn't prove that a property is unpublished. ConstParam finds the read-only
  // ones too.
  IParamObject* Param(const char* name)
  {
    return FindObjectById<IParamObject>(rig.skin.GetModel().GetObjects(), name, false);
  }
  IConstParamObject* ConstParam(const char* name)
  {
    return FindObjectById<IConstParamObject>(rig.skin.GetModel().GetObjects(), name, false);
  }
  // Looks for the bare object whatever its interface, which also covers names such as
  // "k.opacity.info".
  bool Exists(const char* name) { return rig.skin.GetModel().GetObjects().FindObject(name) != nullptr; }

  // GoogleTest builds a new fixture for each test, so references and objects don't pass from one
  // test to the next. Locals of a test are destroyed before this member, hence the calls of Clear
  // at the end of tests that publish.
  CHandlerRig rig;
};

TEST_F(CSkinUIWidgetAttributesTest, WithoutAnIdEverythingIsAppliedAndNothingPublished)
{
  // Refers to everything, so that a missing id is the one reason left for a property not to be
  // published.
  Refer("*");
  for (const AttributeList& id : {AttributeList{}, AttributeList{{"id", ""}}})
  {
    SCOPED_TRACE(id.empty() ? "no id" : "empty id");
    CAttributeWidget widget;
    AttributeList values{{"visible", "false"}, {"auto_focus", "yes"}, {"opacity", "40%"},
                      {"enabled", "false"}, {"offscreen_type", "card"}};
    // The id comes last in the list, or not at all in the first round. An empty id must behave
    // like an absent one.
    values.insert(values.end(), id.begin(), id.end());
    EXPECT_TRUE(rig.handler.ApplyWidgetAttributes(widget, MakeWidget(values)));
    EXPECT_FALSE(widget.visible);
    EXPECT_TRUE(widget.wantsFocus);
    EXPECT_FLOAT_EQ(widget.alpha, 0.4f);
    EXPECT_FALSE(widget.enabled);
    EXPECT_EQ(widget.offscreenType, 1);

    SParam source;
    DataModel::Controls::CParamControl control(source.param);
    // The control gets the widget's attributes plus its own. A null prefix means that the names
    // are read as they stand.
    values.push_back({"positions_count", "3"});
    values.push_back({"zoom", "2"});
    values.push_back({"reverse", "true"});
    EXPECT_TRUE(rig.handler.ApplyParamControlAttributes(control, MakeWidget(values), nullptr));
    EXPECT_EQ(control.GetEffectivePositionsCount(), 3);
    EXPECT_EQ(control.GetZoom(), 2.0f);
    EXPECT_TRUE(control.IsReverse());
    // These are the names that joining an empty id with a dot and the property would give.
    for (const char* name : {".mouse_over", ".focus", ".opacity", ".enabled", ".value", ".zoom", ".offset",
                             ".positions_count", ".reverse"})
      EXPECT_FALSE(Exists(name)) << name;
    rig.skin.Clear();
  }
}

TEST_F(CSkinUIWidgetAttributesTest, APropertyIsPublishedOnlyWhenItsNameIsReferredTo)
{
  // A reference publishes exactly what it names: "k.opacity.info" brings the info without the
  // value "k.opacity" itself. The pattern "k.*" also reaches the deeper names, such as
  // "k.focus.max".
  const struct
  {
    const char* reference;  // null: none
    std::vector<const char*> published;
  } rows[] = {
    {nullptr, {}},
    {"k.opacity", {"k.opacity"}},
    {"k.opacity.info", {"k.opacity.info"}},
    {"k.focus.max", {"k.focus.max"}},
    {"k.*", {"k.mouse_over", "k.focus", "k.opacity", "k.enabled", "k.opacity.info", "k.focus.max"}},
    {"other.opacity", {}},
  };
  for (const auto& row : rows)
  {
    SCOPED_TRACE(row.reference != nullptr ? row.reference : "no reference");
    // A rig for each row, since a reference once declared would go on publishing in the rows after
    // it.
    CHandlerRig fresh;
    if (row.reference != nullptr)
      fresh.handler.GetModelFactory().GetExposure().DeclareReference(row.reference);
    CAttributeWidget widget;
    EXPECT_TRUE(fresh.handler.ApplyWidgetAttributes(widget, MakeWidget({{"id", "k"}})));
    for (const char* name : {"k.mouse_over", "k.focus", "k.opacity", "k.enabled", "k.opacity.info", "k.focus.max"})
    {
      // The std::string makes std::find compare characters. With two plain pointers it would
      // compare addresses, and equal literals needn't share one.
      const bool expected = std::find(row.published.begin(), row.published.end(), std::string(name)) !=
                            row.published.end();
      EXPECT_EQ(fresh.skin.GetModel().GetObjects().FindObject(name) != nullptr, expected) << name;
    }
    fresh.skin.Clear();
  }
}

TEST_F(CSkinUIWidgetAttributesTest, OpacityIsReadAsAFractionOrInPercentWithinZeroAndOne)
{
  // "150%" is 1.5 and is limited to 1, "-2" is limited to 0. Text that doesn't start with a
  // number, and a number that isn't finite, give full opacity. An empty value is different: it
  // leaves the 0.3 the widget had.
  const struct
  {
    const char* text;
    float expected;
  } rows[] = {
    {"50%", 0.5f}, {"150%", 1.0f}, {"-2", 0.0f},  {"0.25", 0.25f}, {"abc", 1.0f},
    {"abc%", 1.0f}, {"nan", 1.0f}, {"1e999", 1.0f}, {"", 0.3f},     {"% 20", 1.0f},
  };
  for (const auto& row : rows)
  {
    SCOPED_TRACE(row.text);
    CAttributeWidget widget;
    // A start value that no other row expects, so that an opacity left alone can be told from one
    // set to 1.
    widget.alpha = 0.3f;
    rig.handler.ApplyWidgetAttributes(widget, MakeWidget({{"opacity", row.text}}));
    EXPECT_EQ(widget.alpha, row.expected);

    // Light widgets go through another method of the handler, which has to read the same texts in
    // the same way.
    CTestLightWidget light{Core::C2DRectangle(0, 0, 10, 10)};
    light.SetAlpha(0.3f);
    rig.handler.ApplyLightWidgetAttributes(light, MakeWidget({{"opacity", row.text}}));
    EXPECT_EQ(light.GetAlpha(), row.expected);
  }
}

TEST_F(CSkinUIWidgetAttributesTest, BufferingAttributesTurnTheOffscreenTypeOff)
{
  // Without a known word for the type the result is 2. "buffered" or "anti_flicker" turns the type
  // to 0 when it is present with something other than "true", so even an empty "buffered" does.
  // With "true" they change nothing: "card" stays 1 and an absent type stays 2.
  const struct
  {
    AttributeList attributes;
    int expected;
  } rows[] = {
    {{}, 2},
    {{{"offscreen_type", "card"}}, 1},
    {{{"offscreen_type", "none"}}, 0},
    {{{"offscreen_type", "Card"}}, 2},
    {{{"offscreen_type", "card"}, {"anti_flicker", "false"}}, 0},
    {{{"offscreen_type", "card"}, {"buffered", ""}}, 0},
    {{{"offscreen_type", "card"}, {"buffered", "true"}, {"anti_flicker", "true"}}, 1},
    {{{"anti_flicker", "true"}}, 2},
  };
  for (const auto& row : rows)
  {
    SCOPED_TRACE(testing::PrintToString(row.attributes.size()) + " attributes, expecting " +
                 std::to_string(row.expected));
    CAttributeWidget widget;
    rig.handler.ApplyWidgetAttributes(widget, MakeWidget(row.attributes));
    EXPECT_EQ(widget.offscreenType, row.expected);
  }
}

TEST_F(CSkinUIWidgetAttributesTest, OnlyAHighRefreshPriorityDefersNativeUpdates)
{
  for (int priority : {0, 1, 2})
  {
    SCOPED_TRACE(priority);
    // Set before the attributes are applied, because the deferral is expected right after that
    // call. Priority 1 is still too low; 2 is the first that defers.
    rig.skin.SetRefreshPriority(priority);
    CAttributeWidget widget;
    rig.handler.ApplyWidgetAttributes(widget, MakeWidget({}));
    EXPECT_EQ(widget.deferredUpdate, priority > 1);
    rig.skin.Clear();
  }
}

TEST_F(CSkinUIWidgetAttributesTest, ALightWidgetBuffersWhenBufferedOrElseAntiFlickerSaysTrue)
{
  // "buffered" decides when it is present, and "anti_flicker" counts only without it: "false" with
  // "true" gives no buffering, "true" with "false" does. The last row starts buffered and stays
  // so, since a "false" doesn't switch buffering off.
  const struct
  {
    AttributeList attributes;
    bool before;
    bool expected;
  } rows[] = {
    {{}, false, false},
    {{{"anti_flicker", "true"}}, false, true},
    {{{"buffered", "true"}}, false, true},
    {{{"buffered", "false"}, {"anti_flicker", "true"}}, false, false},
    {{{"buffered", "true"}, {"anti_flicker", "false"}}, false, true},
    {{{"buffered", "false"}}, true, true},
  };
  int index = 0;
  for (const auto& row : rows)
  {
    SCOPED_TRACE(index++);
    CTestLightWidget widget{Core::C2DRectangle(0, 0, 10, 10)};
    // Sets the state that the row starts from, which separates switching buffering on from merely
    // leaving it on.
    widget.SetBuffered(row.before);
    rig.handler.ApplyLightWidgetAttributes(widget, MakeWidget(row.attributes));
    EXPECT_EQ(widget.IsBuffered(), row.expected);
  }
}

TEST_F(CSkinUIWidgetAttributesTest, VisibilityFocusWishAndCursorAreApplied)
{
  CAttributeWidget shown;
  rig.handler.ApplyWidgetAttributes(shown, MakeWidget({{"visible", "true"}, {"auto_focus", "false"}}));
  EXPECT_TRUE(shown.visible);
  EXPECT_FALSE(shown.wantsFocus);

  CAttributeWidget untouched;
  // Preset against the default so that an absent "auto_focus" is seen to leave the wish alone. The
  // count of visible calls does the same for "visible": the widget must not even be told its
  // current state again.
  untouched.wantsFocus = true;
  rig.handler.ApplyWidgetAttributes(untouched, MakeWidget({}));
  EXPECT_EQ(untouched.visibleCalls, 0);
  EXPECT_TRUE(untouched.wantsFocus);
  EXPECT_EQ(untouched.cursor, nullptr);

  // The widget keeps its own copy; the loaded cursor is gone (no leak).
  CAttributeWidget pointing;
  rig.handler.ApplyWidgetAttributes(pointing, MakeWidget({{"cursor", "system::hand"}}));
  EXPECT_NE(pointing.cursor, nullptr);
}

// The full name of every published property with its info.
TEST_F(CSkinUIWidgetAttributesTest, PublishedInfosFollowTheirTable)
{
  Refer("k.*");
  CAttributeWidget widget;
  // No opacity attribute is given below, so the 0.4 expected as the default of "k.opacity" has to
  // be taken from the widget itself.
  widget.alpha = 0.4f;
  ASSERT_TRUE(rig.handler.ApplyWidgetAttributes(widget, MakeWidget({{"id", "k"}})));

  SParam source;
  // The control is published under the same id as the widget. The prefix "a_" keeps the two apart,
  // as in "k.a_zoom", and "a_max_zoom" supplies the maximum of 8 in that property's info.
  DataModel::Controls::CParamControl control(source.param);
  ASSERT_TRUE(rig.handler.ApplyParamControlAttributes(
    control, MakeWidget({{"id", "k"}, {"a_zoom", "3"}, {"a_offset", "0.5"}, {"a_max_zoom", "8"}, {"a_positions_count", "5"}}),
    "a_"));

  // A zoom of 20 without a maximum of its own: the info then announces 1 to 10 but still reports
  // 20 as the default, so the default is not limited to the range.
  DataModel::Controls::CParamViewer meter(source.param);
  Refer("m.*");
  ASSERT_TRUE(rig.handler.ApplyParamViewerAttributes(meter, MakeWidget({{"id", "m"}, {"zoom", "20"}})));

  DataModel::Objects::CCaptureCurve curve;
  DataModel::Controls::CCurveViewer viewer(curve);
  Refer("c.*");
  ASSERT_TRUE(rig.handler.ApplyCurveViewerAttributes(viewer, MakeWidget({{"id", "c"}, {"orientation", "vertical"}}), ""));

  // The rows are filled after the attributes were applied, so the positions asked of the control
  // and the meter already reflect their configuration. The meter was given no positions count,
  // which shows as -1.
  const struct
  {
    const char* name;
    int type;
    float min;
    float max;
    float defaultValue;
    const char* defaultText;  // null: not checked
  } rows[] = {
    {"k.mouse_over", 0, 0.0f, 1.0f, 0.0f, nullptr},
    {"k.focus", 0, 0.0f, 1.0f, 0.0f, nullptr},
    {"k.opacity", 2, 0.0f, 1.0f, 0.4f, nullptr},
    {"k.enabled", 0, 0.0f, 1.0f, 1.0f, "enabled"},
    {"k.a_positions_count", 1, 0.0f, 1.0f, 5.0f, nullptr},
    {"k.a_zoom", 2, 1.0f, 8.0f, 3.0f, nullptr},
    {"k.a_offset", 2, 0.0f, 1.0f, 0.5f, nullptr},
    {"k.a_reverse", 0, 0.0f, 1.0f, 0.0f, "normal"},
    {"k.a_value", 1, 0.0f, 1.0f, control.GetPosition(), nullptr},
    {"m.value", 2, 0.0f, 1.0f, meter.GetPosition(), nullptr},
    {"m.zoom", 2, 1.0f, 10.0f, 20.0f, nullptr},
    {"m.positions_count", 1, 0.0f, 1.0f, -1.0f, nullptr},
    {"c.orientation", 0, 0.0f, 1.0f, 1.0f, "vertical"},
    {"c.x_zoom", 2, 1.0f, 10.0f, 1.0f, nullptr},
    {"c.y_offset", 2, 0.0f, 1.0f, 0.0f, nullptr},
  };
  for (const auto& row : rows)
  {
    SCOPED_TRACE(row.name);
    IConstParamObject* param = ConstParam(row.name);
    ASSERT_NE(param, nullptr);
    const DataModel::Objects::IConstParamInfo& info = param->GetInfo();
    EXPECT_STREQ(info.GetName(), row.name);
    EXPECT_EQ(info.GetType(), row.type);
    EXPECT_EQ(info.GetMin(), row.min);
    EXPECT_EQ(info.GetMax(), row.max);
    EXPECT_FLOAT_EQ(info.GetDefault(), row.defaultValue);
    if (row.defaultText != nullptr)
    {
      // The conversion hands over an array that the caller owns and must release with delete[].
      // The text comes from the default value, so 1 reads "vertical" for the orientation and 0
      // reads "normal" for the reverse property.
      char* text = nullptr;
      info.GetValueToText()->ValueToText(row.defaultValue, &text);
      EXPECT_STREQ(text, row.defaultText);
      delete[] text;
    }
  }
  // Both were found through ConstParam in the loop above, so a null here means that they can't be
  // written and not that they are missing.
  for (const char* readOnly : {"k.mouse_over", "m.value"})
    EXPECT_EQ(Param(readOnly), nullptr) << readOnly;
  EXPECT_EQ(viewer.GetXConfig().GetZoom(), 1.0f);
  rig.skin.Clear();
}

TEST_F(CSkinUIWidgetAttributesTest, AbsentOrMinusOnePositionsCountKeepsTheCount)
{
  // Three ways of giving no count: the attribute is absent, it is -1, or it is no number.
  for (const AttributeList& values : {AttributeList{}, AttributeList{{"positions_count", "-1"}},
                                   AttributeList{{"positions_count", "many"}}})
  {
    SCOPED_TRACE(values.empty() ? "absent" : values[0].second);
    SParam source;
    DataModel::Controls::CParamControl control(source.param);
    // Without a count set beforehand, keeping the old one would look the same as falling back to a
    // default.
    control.SetPositionsCount(4);
    rig.handler.ApplyParamViewerConfig(control, MakeWidget(values), nullptr);
    EXPECT_EQ(control.GetEffectivePositionsCount(), 4);
    rig.skin.Clear();
  }
}

TEST_F(CSkinUIWidgetAttributesTest, ViewerConfigurationReadsItsPrefixedAttributes)
{
  SParam source;
  DataModel::Controls::CParamControl control(source.param);
  // The unprefixed "zoom" of 4 is a decoy. The expected zoom of 1 comes from "x_zoom" at 0.5,
  // raised to the lower limit, so reading the wrong name would show as 4.
  rig.handler.ApplyParamViewerConfig(control,
                                     MakeWidget({{"x_positions_count", "3"}, {"x_zoom", "0.5"}, {"x_offset", "0.25"},
                                           {"x_reverse", "true"}, {"x_zoom_positions", "false"},
                                           {"x_response_curve", "square"}, {"zoom", "4"}}),
                                     "x_");
  EXPECT_EQ(control.GetZoom(), 1.0f);  // below 1 is taken as 1
  EXPECT_EQ(control.GetOffset(), 0.25f);
  EXPECT_TRUE(control.IsReverse());
  EXPECT_FALSE(control.IsFixedPositionsCount());
  EXPECT_EQ(control.GetEffectivePositionsCount(), 3);
  // A second configuration serves as the yardstick: curve 8, reversed, with 3 positions, must map
  // positions as the attributes above do. The offset of 0.25 isn't copied to it, as the two are
  // expected to agree without it at a zoom of 1.
  DataModel::Controls::CParamViewerConfig square(source.param.GetInfo());
  square.SetResponseCurve(8);
  square.SetReverse(true);
  square.SetPositionsCount(3);
  for (float position : {0.0f, 0.3f, 0.5f, 1.0f})
    EXPECT_EQ(control.PositionToValue(position), square.PositionToValue(position)) << position;
}

TEST_F(CSkinUIWidgetAttributesTest, ARefusedPublicationFailsTheSetUpAndTheWidgetKeepsItsAttributes)
{
  Refer("k.*");
  // Takes the name first, which makes the handler's own publication of "k.mouse_over" fail. The
  // model is given the address of this local, so the skin has to be cleared before the function
  // returns.
  CCaptureParam taken;
  ASSERT_TRUE(rig.skin.GetModel().AddCaptureParam("k.mouse_over", &taken, 1, 0));
  CAttributeWidget widget;
  EXPECT_FALSE(rig.handler.ApplyWidgetAttributes(widget, MakeWidget({{"id", "k"}, {"visible", "false"}, {"opacity", "0.5"}})));
  EXPECT_FALSE(widget.visible);
  EXPECT_EQ(widget.alpha, 0.5f);
  // The refused mouse_over stops focus and opacity, which are then missing although the pattern
  // refers to them. The enabled property doesn't depend on that chain and is there all the same.
  EXPECT_TRUE(Exists("k.enabled"));
  EXPECT_FALSE(Exists("k.focus"));
  EXPECT_FALSE(Exists("k.opacity"));

  // The viewer configuration tries every property.
  ASSERT_TRUE(rig.skin.GetModel().AddCaptureParam("k.zoom", &taken, 1, 0));
  SParam source;
  DataModel::Controls::CParamControl control(source.param);
  // The taken "k.zoom" makes the call return false, but unlike the widget's chain it doesn't hold
  // back the count and the offset.
  EXPECT_FALSE(rig.handler.ApplyParamViewerConfig(control, MakeWidget({{"id", "k"}}), nullptr));
  EXPECT_TRUE(Exists("k.positions_count"));
  EXPECT_TRUE(Exists("k.offset"));
  rig.skin.Clear();
}

TEST_F(CSkinUIWidgetAttributesTest, ARefusedEnabledLeavesTheSetUpSuccessful)
{
  Refer("k.enabled");
  CCaptureParam taken;
  ASSERT_TRUE(rig.skin.GetModel().AddCaptureParam("k.enabled", &taken, 1, 0));
  CAttributeWidget widget;
  // Unlike a refused mouse_over, a refused enabled property isn't reported in the result, and the
  // attribute still reaches the widget.
  EXPECT_TRUE(rig.handler.ApplyWidgetAttributes(widget, MakeWidget({{"id", "k"}, {"enabled", "false"}})));
  EXPECT_FALSE(widget.enabled);
  rig.skin.Clear();
}

TEST_F(CSkinUIWidgetAttributesTest, WritesThroughWidgetPropertiesReachTheWidgetWithItsEvents)
{
  Refer("k.*");
  CAttributeWidget widget;
  ASSERT_TRUE(rig.handler.ApplyWidgetAttributes(widget, MakeWidget({{"id", "k"}})));
  IParamObject* opacity = Param("k.opacity");
  IParamObject* focus = Param("k.focus");
  IConstParamObject* mouseOver = ConstParam("k.mouse_over");
  ASSERT_TRUE(opacity != nullptr && focus != nullptr && mouseOver != nullptr);

  int heard = 0;
  Tessel::Testing::CFunctionCommand count([&heard] { ++heard; });
  // The casts bring the pointers to one type; a braced list of mixed types can't be deduced in a
  // range-based for.
  for (IConstParamObject* param : {static_cast<IConstParamObject*>(opacity), static_cast<IConstParamObject*>(focus),
                                   mouseOver})
    param->GetValueChangedEvent().AddListener(count);

  opacity->SetValue(0.25f);
  EXPECT_EQ(widget.alpha, 0.25f);
  focus->SetValue(1.0f);
  EXPECT_TRUE(widget.focus);
  EXPECT_EQ(focus->GetValue(), 1.0f);
  widget.mouseOver = true;
  // The flag of the test widget is a plain member, so setting it tells nobody. The test raises the
  // event itself, and the property passes it on as the third change heard, after those of opacity
  // and focus.
  widget.mouseOverChanged.Notify();
  EXPECT_EQ(mouseOver->GetValue(), 1.0f);
  EXPECT_EQ(heard, 3);

  // Not a number and out-of-range values are handed to the widget, which
  // limits them itself.
  opacity->SetValue(std::numeric_limits<float>::quiet_NaN());
  // The widget stores what it is given, which is how the test sees that nothing was filtered on
  // the way. A NaN equals nothing, itself included, hence isnan. For focus, a NaN counts as false.
  EXPECT_TRUE(std::isnan(widget.alpha));
  focus->SetValue(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FALSE(widget.focus);
  opacity->SetValue(-3.0f);
  EXPECT_EQ(widget.alpha, -3.0f);

  // The listener is a local and is taken off the events before the skin is cleared and before it
  // goes out of scope itself.
  for (IConstParamObject* param : {static_cast<IConstParamObject*>(opacity), static_cast<IConstParamObject*>(focus),
                                   mouseOver})
    param->GetValueChangedEvent().RemoveListener(&count);
  rig.skin.Clear();
}

TEST_F(CSkinUIWidgetAttributesTest, TheControlValueDrivesTheControlAndItsGesture)
{
  Refer("k.*");
  SParam source;
  DataModel::Controls::CParamControl control(source.param);
  ASSERT_TRUE(rig.handler.ApplyParamControlAttributes(control, MakeWidget({{"id", "k"}, {"fine_ratio", "4"}}), nullptr));
  EXPECT_EQ(control.GetFineRatio(), 4);
  IParamObject* value = Param("k.value");
  ASSERT_NE(value, nullptr);

  int begun = 0;
  int ended = 0;
  Tessel::Testing::CFunctionCommand onBegin([&begun] { ++begun; });
  Tessel::Testing::CFunctionCommand onEnd([&ended] { ++ended; });
  value->GetCaptureBeginEvent().AddListener(onBegin);
  value->GetCaptureEndEvent().AddListener(onEnd);

  // One call on the published object has to pass through the control to its source parameter and
  // on to the skin. Each of them is asked, as a gesture could stop at any of these steps.
  value->BeginCapture();
  EXPECT_TRUE(control.IsCaptured());
  EXPECT_TRUE(source.param.IsCaptured());
  EXPECT_TRUE(rig.skin.IsCaptured());  // the skin UI follows the control
  EXPECT_TRUE(value->IsCaptured());
  // Written as a position: 0.5 of the range 0 to 10 makes the source 5, while the published object
  // goes on reading 0.5.
  value->SetValue(0.5f);
  EXPECT_FLOAT_EQ(source.param.GetValue(), 5.0f);
  EXPECT_FLOAT_EQ(value->GetValue(), 0.5f);
  value->EndCapture();
  EXPECT_FALSE(control.IsCaptured());
  EXPECT_FALSE(rig.skin.IsCaptured());
  EXPECT_EQ(begun, 1);
  EXPECT_EQ(ended, 1);

  // Positions are limited to 0 and 1 before they become values, so 2 and infinity end at 10, and
  // -1 and minus infinity at 0. For a NaN the expected column isn't compared; the source merely
  // has to stay finite.
  const struct
  {
    float written;
    float expected;
  } rows[] = {
    {2.0f, 10.0f},
    {-1.0f, 0.0f},
    {std::numeric_limits<float>::infinity(), 10.0f},
    {-std::numeric_limits<float>::infinity(), 0.0f},
    {std::numeric_limits<float>::quiet_NaN(), 0.0f},
  };
  for (const auto& row : rows)
  {
    SCOPED_TRACE(row.written);
    // Back to a value that is neither end of the range, so that a write without effect can't pass
    // because of the row before.
    source.param.SetValue(4.0f);
    value->SetValue(row.written);
    EXPECT_TRUE(std::isfinite(source.param.GetValue()));
    if (!std::isnan(row.written))
    {
      EXPECT_FLOAT_EQ(source.param.GetValue(), row.expected);
    }
  }

  value->GetCaptureBeginEvent().RemoveListener(&onBegin);
  value->GetCaptureEndEvent().RemoveListener(&onEnd);
  rig.skin.Clear();
}

TEST_F(CSkinUIWidgetAttributesTest, ConfigurationWritesReachTheConfigurationWithoutUndefinedConversions)
{
  Refer("k.*");
  SParam source;
  DataModel::Controls::CParamControl control(source.param);
  ASSERT_TRUE(rig.handler.ApplyParamViewerConfig(control, MakeWidget({{"id", "k"}}), nullptr));
  IParamObject* zoom = Param("k.zoom");
  IParamObject* offset = Param("k.offset");
  IParamObject* count = Param("k.positions_count");
  ASSERT_TRUE(zoom != nullptr && offset != nullptr && count != nullptr);

  int heard = 0;
  Tessel::Testing::CFunctionCommand listener([&heard] { ++heard; });
  // The listener hangs on the zoom alone. The later writes to offset and count must not reach it,
  // which is why exactly one call is expected.
  zoom->GetValueChangedEvent().AddListener(listener);
  zoom->SetValue(40.0f);  // beyond the announced maximum: not limited here
  EXPECT_EQ(control.GetZoom(), 40.0f);
  offset->SetValue(0.75f);
  EXPECT_EQ(control.GetOffset(), 0.75f);
  count->SetValue(6.0f);
  EXPECT_EQ(count->GetValue(), 6.0f);
  EXPECT_EQ(heard, 1);

  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float huge = 1e30f;
  // None of these fits an int, and converting such a float to an integer is undefined in C++. No
  // results are compared here: the point is to run the conversions with the values in place.
  for (float written : {nan, huge, -huge, std::numeric_limits<float>::infinity()})
  {
    SCOPED_TRACE(written);
    zoom->SetValue(written);
    offset->SetValue(written);
    count->SetValue(written);
    // Reading back runs the conversions to positions and counts, also
    // with the count scaled by the zoom.
    for (bool fixed : {false, true})
    {
      // The same stored values are read in both modes, as a fixed and a scaled count reach their
      // integers by different calculations.
      control.SetFixedPositionsCount(fixed);
      (void)count->GetValue();
      (void)control.ValueToPosition(5.0f, true);
      (void)control.PositionToValue(0.5f);
    }
  }
  zoom->GetValueChangedEvent().RemoveListener(&listener);
  rig.skin.Clear();
}

TEST_F(CSkinUIWidgetAttributesTest, CurveAndSurfaceViewersConfigureEveryAxis)
{
  Refer("c.*");
  DataModel::Objects::CCaptureCurve curve;
  DataModel::Controls::CCurveViewer viewer(curve);
  // The prefix comes before the axis, so "p_" and the zoom of the x axis make "p_x_zoom".
  // Different zooms on the two axes would reveal a mix-up between them.
  ASSERT_TRUE(rig.handler.ApplyCurveViewerAttributes(
    viewer, MakeWidget({{"id", "c"}, {"p_x_zoom", "2"}, {"p_y_zoom", "3"}, {"p_orientation", "vertical"}}), "p_"));
  EXPECT_EQ(viewer.GetXConfig().GetZoom(), 2.0f);
  EXPECT_EQ(viewer.GetYConfig().GetZoom(), 3.0f);
  EXPECT_FALSE(viewer.IsVertical());  // "orientation" takes no prefix
  // The published name does carry the prefix, although the attribute is read without it. Writing 1
  // turns the viewer vertical, so the object works even when the attribute had no effect.
  IParamObject* orientation = Param("c.p_orientation");
  ASSERT_NE(orientation, nullptr);
  orientation->SetValue(1.0f);
  EXPECT_TRUE(viewer.IsVertical());
  EXPECT_NE(Param("c.p_x_zoom"), nullptr);
  EXPECT_NE(Param("c.p_y_offset"), nullptr);

  DataModel::Objects::CCaptureSurface surface;
  DataModel::Controls::CSurfaceViewer surfaceViewer(surface);
  // Without an id this call just configures the viewer. The three axes are checked on different
  // properties, so settings that landed on the wrong axis would be noticed.
  ASSERT_TRUE(rig.handler.ApplySurfaceViewerConfigs(
    surfaceViewer, MakeWidget({{"x_reverse", "true"}, {"y_zoom", "2"}, {"z_scale", "log"}, {"z_offset", "0.5"}}), ""));
  EXPECT_TRUE(surfaceViewer.GetXConfig().IsReverse());
  EXPECT_EQ(surfaceViewer.GetYConfig().GetZoom(), 2.0f);
  EXPECT_EQ(surfaceViewer.GetZConfig().GetOffset(), 0.5f);
  // Called while both viewers are still alive, since the published axis and orientation objects
  // write to the curve viewer.
  rig.skin.Clear();
}

} // namespace
} // namespace Tessel::SkinEngine
