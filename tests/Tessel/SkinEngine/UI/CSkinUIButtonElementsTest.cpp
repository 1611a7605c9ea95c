/*
 * Parses the skin's button, switch and menu elements with a whole handler and checks the widgets
 * that come out: their size, frames, control, action and published names. A test usually writes
 * its pictures with Strip, puts parameters or actions in the model, calls Build to parse and bind,
 * and then finds the widget with Widgets or Last. Widgets pile up in the host during a test, so
 * the newest is the last child. The model borrows the fixture's parameters and actions, which
 * therefore have to outlive the rig.
 */
#include <climits>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Tessel/SkinEngine/ISkinModelExposure.h"
#include "datamodel/Objects/CAction.h"
#include "datamodel/Objects/CCaptureParam.h"
#include "foundation/Containers/TI2WaysIterator.h"
#include "gui/Layout/CGroupLayoutCell.h"
#include "tests/Tessel/SkinEngine/UI/CHandlerRig.h"
#include "tests/gui/GUI/CTestLightWidget.h"
#include "tests/support/CFunctionCommand.h"
#include "tests/widgets/FrameStrips.h"
#include "widgets/CGUIImageActionButton.h"
#include "widgets/CGUIImageParamButton.h"
#include "widgets/CGUIImageParamDropDownList.h"
#include "widgets/CGUIImageParamToggleSwitch.h"
#include "widgets/CGUIInvisibleActionButton.h"
#include "widgets/CGUIInvisibleParamButton.h"
#include "widgets/CGUIInvisibleParamDropDownList.h"
#include "widgets/CGUIInvisibleParamToggleSwitch.h"

namespace Tessel::SkinEngine {
namespace {

using namespace DataModel::GUIWidgets;
using DataModel::Objects::CAction;
using DataModel::Objects::CCaptureParam;
using Tessel::Testing::CTestLightWidget;
using Testing::CHandlerRig;
using Testing::Messages;

// The frames of the generated strips.
constexpr Core::C2DSize kFrame(20, 10);

// Skin text parsed by a handler whose state holds a root container and a
// light host, as a skin window gives it; the widgets it makes are the
// host's children. The pictures are generated into the skin's folder.
class CSkinUIButtonElementsTest : public ::testing::Test
{
protected:
  // The handler needs its root container and light host before the first parse, because both are
  // where the elements put what they make.
  CSkinUIButtonElementsTest()
  {
    CSkinUIElementsHandler::CHandlerState state;
    state.container = &root;
    state.lightHost = &host;
    rig.handler.SetState(state);
  }
  // The destructor's body runs before any member goes, so the skin lets go of the cells,
  // parameters and actions while all of them still exist.
  ~CSkinUIButtonElementsTest() override { rig.skin.Clear(); }

  // A strip of count frames of kFrame, frame k in FrameColor(first + k).
  void Strip(const char* name, int count, int first = 0, bool vertical = true)
  {
    // Frames lie one below the other when vertical: four of 20 x 10 make a picture of 20 x 40.
    const Core::C2DSize size = Tessel::Testing::FrameStripSize(kFrame, count, vertical);
    // A failed ASSERT returns from Strip only, and the test goes on without the picture.
    ASSERT_TRUE(Tessel::Testing::WritePicture(rig.folder.Path(name), size.width, size.height,
                                              Tessel::Testing::FrameStripPixels(kFrame, first, vertical)));
  }

  // Parses the elements in a cell and resolves their bindings.
  bool Build(const std::string& elements)
  {
    // Kept in two variables so that the bindings are resolved even when the parse failed. The
    // action button test relies on this to look at widgets whose Build answers false.
    const bool parsed = rig.Parse("<CELL>" + elements + "</CELL>");
    const bool built = rig.handler.BuildWidgets();
    return parsed && built;
  }

  // The host's children, in the order they were made.
  std::vector<GUI::ILightWidget*> Widgets()
  {
    std::vector<GUI::ILightWidget*> widgets;
    // The caller owns the iterator, so it is held in a unique_ptr.
    std::unique_ptr<Containers::TI2WaysIterator<GUI::ILightWidget>> children(host.GetChildren());
    for (children->First(); !children->IsDone(); children->Next())
      widgets.push_back(&children->Current());
    return widgets;
  }
  template <typename W>
  W* Last()
  {
    // Null when the host is empty and also when the newest widget is of another class, so an
    // assertion on it checks the class too.
    const std::vector<GUI::ILightWidget*> widgets = Widgets();
    return widgets.empty() ? nullptr : dynamic_cast<W*>(widgets.back());
  }

  // Marks a name as referred to in the skin; without that an element does not publish the
  // property.
  void Refer(const char* name) { rig.handler.GetModelFactory().GetExposure().DeclareReference(name); }
  // The model is given the address, so the parameter must stay alive as long as the skin uses it.
  void Add(const char* name, CCaptureParam& param) { ASSERT_TRUE(rig.skin.GetModel().AddCaptureParam(name, &param, 1, 0)); }

  // Declared before the rig: the skin UI detaches its root cells first and
  // lets go of the parameters and actions before they go.
  Layout::CGroupLayoutCell root{0, 0, 0, 0, 0, 1};
  CTestLightWidget host{Core::C2DRectangle(0, 0, 400, 300)};
  CCaptureParam param;
  // One for each name that the refused publication test occupies beforehand.
  CCaptureParam taken[12];
  int runs = 0;
  CAction counted{new Tessel::Testing::CFunctionCommand([this] { ++runs; })};
  CAction other;
  CHandlerRig rig;
};

// The two strips have different colours, frames 0 to 3 and 4 to 7, so a drawn pixel tells both the
// frame and the strip it came from.
TEST_F(CSkinUIButtonElementsTest, AnImageParamButtonShowsItsParametersFrameAtTheSizeOfOneFrame)
{
  Strip("strip.png", 4);
  Strip("pushed.png", 4, 4);
  param.GetParamInfo().SetType(1);
  param.GetParamInfo().SetMax(3.0f);
  // With a maximum of 3 and four images, each value has a frame of its own, and 2 picks frame 2.
  param.SetValue(2.0f);
  Add("p", param);

  ASSERT_TRUE(Build(R"(<IMAGE_PARAM_BUTTON param_id="p" images_count="4" image="strip.png"
                         image_pushed="pushed.png" width="50" height="60"/>)"));
  auto* button = Last<CGUIImageParamButton>();
  ASSERT_NE(button, nullptr);
  // "width" and "height" are not the image form's.
  EXPECT_EQ(button->GetSize(), kFrame);
  EXPECT_EQ(button->GetGraphics()->GetFrame(), 2);
  EXPECT_EQ(&button->GetControl().GetEditedParam(), &param);
  EXPECT_TRUE(button->GetUserMouseTarget().IsLoop());
  Tessel::Testing::CTarget target(kFrame.width, kFrame.height);
  button->GetGraphics()->Draw(*target.surface, nullptr);
  // The mask drops the top byte and leaves the colour. The pushed strip would give 6 here, so 2
  // shows that the normal strip was drawn.
  EXPECT_EQ(Tessel::Testing::FrameOfColor(target.At(5, 5) & 0xFFFFFF), 2);
  EXPECT_EQ(rig.handler.GetCurrentContainer(), &root);
}

// No case names a parameter, so the positions follow the number of images unless positions_count
// is given.
TEST_F(CSkinUIButtonElementsTest, AnImageParamButtonReadsItsStripsBeforeItsControl)
{
  Strip("strip.png", 4);
  struct SCase
  {
    const char* attributes;
    int imagesCount;
    int positionsCount;  // of the control over the continuous stand-in
    Core::C2DSize size;
    bool loop;
  };
  // The picture is 20 x 40. Two images, the default, make a frame of 20 x 20; four make 20 x 10,
  // or 5 x 40 when laid out horizontally. A count that is no number, zero or negative falls back
  // to two. The loop ends only on the exact word "false", so "yes" and "FALSE" leave it on.
  const SCase cases[] = {
    {"", 2, 2, {20, 20}, true},
    {R"(images_count="4" loop="true")", 4, 4, kFrame, true},
    {R"(images_count="abc" loop="yes")", 2, 2, {20, 20}, true},
    {R"(images_count="0" loop="false")", 2, 2, {20, 20}, false},
    {R"(images_count="-3" loop="FALSE")", 2, 2, {20, 20}, true},
    {R"(images_count="4" image_orientation="horizontal")", 4, 4, {5, 40}, true},
    {R"(images_count="4" image_orientation="Horizontal")", 4, 4, kFrame, true},
    // The control's own count comes after the strips' and wins.
    {R"(images_count="4" positions_count="3")", 4, 3, kFrame, true},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.attributes);
    ASSERT_TRUE(Build(std::string(R"(<IMAGE_PARAM_BUTTON image="strip.png" )") + c.attributes + "/>"));
    auto* button = Last<CGUIImageParamButton>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetGraphics()->GetImagesCount(), c.imagesCount);
    EXPECT_EQ(button->GetControl().GetEffectivePositionsCount(), c.positionsCount);
    EXPECT_EQ(button->GetSize(), c.size);
    EXPECT_EQ(button->GetUserMouseTarget().IsLoop(), c.loop);
    // An element without a param_id is bound to the model's not-found parameter, so the control
    // has something to edit.
    EXPECT_EQ(&button->GetControl().GetEditedParam(), &rig.skin.GetModel().GetNotFoundParam());
  }
}

// There are no images here to give a number of positions, so it comes from positions_count, else
// from the parameter.
TEST_F(CSkinUIButtonElementsTest, AnInvisibleParamButtonLoopsAndIsSetUpAfterItsBinding)
{
  param.GetParamInfo().SetType(1);
  param.GetParamInfo().SetMax(9.0f);
  Add("p", param);
  struct SCase
  {
    const char* attributes;
    int positionsCount;
    bool loop;
  };
  // Without a parameter or a count the answer is -1. Bound to "p", whose maximum is 9, the button
  // has the ten positions 0 to 9, and an explicit positions_count of 4 replaces them.
  const SCase cases[] = {
    {"", -1, true},
    {R"(loop="true" positions_count="3")", 3, true},
    {R"(loop="false")", -1, false},
    {R"(loop="no" param_id="p")", 10, true},
    {R"(loop="false" param_id="p" positions_count="4")", 4, false},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.attributes);
    ASSERT_TRUE(Build(std::string("<INVISIBLE_PARAM_BUTTON ") + c.attributes + "/>"));
    auto* button = Last<CGUIInvisibleParamButton>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetControl().GetEffectivePositionsCount(), c.positionsCount);
    EXPECT_EQ(button->GetUserMouseTarget().IsLoop(), c.loop);
  }
}

TEST_F(CSkinUIButtonElementsTest, InvisibleFormsTakeTheirSizeFromWidthAndHeight)
{
  // Each holds a row of 30 x 20, which sets the extent of an automatic axis,
  // and stands in a cell of 400 x 300 of its own.
  struct SCase
  {
    const char* size;
    Core::C2DSize shown;
  };
  // The axes are independent: with only width="-5" the width becomes 0 and the height still
  // follows the row's 20. A width of 25% is laid out as 100, a quarter of the 400 wide cell, and a
  // number too large for an int stops at INT_MAX.
  const SCase cases[] = {
    {"", {30, 20}},
    {R"(width="40" height="30")", {40, 30}},
    {R"(width="-5")", {0, 20}},
    {R"(height="-2147483648")", {30, 0}},
    // Not automatic: read as the number in front, the percentage being the
    // cell's ratio too, which the layout then follows.
    {R"(width="25%" height="12px")", {100, 12}},
    // -1, written or read from no number, is what absent reads as.
    {R"(width="-1" height="abc")", {30, 20}},
    {R"(width="99999999999" height="7")", {INT_MAX, 7}},
  };
  for (const char* element :
       {"INVISIBLE_PARAM_BUTTON", "INVISIBLE_PARAM_TOGGLE_SWITCH", "INVISIBLE_PARAM_MENU_BUTTON", "INVISIBLE_ACTION_BUTTON"})
    for (const SCase& c : cases)
    {
      SCOPED_TRACE(std::string(element) + " " + c.size);
      // Parsed directly and not through Build, because the cell needs a size of its own and the
      // element needs content.
      ASSERT_TRUE(rig.Parse(R"(<CELL width="400" height="300"><)" + std::string(element) + " " + c.size +
                            R"(><ROW width="30" height="20"/></)" + element + "></CELL>"));
      ASSERT_TRUE(rig.handler.BuildWidgets());
      // Sizes that follow the content or a percentage are known only after a layout pass from the
      // root.
      root.Layout(Core::C2DRectangle(0, 0, 400, 300));
      EXPECT_EQ(Widgets().back()->GetSize(), c.shown);
      EXPECT_EQ(rig.handler.GetCurrentContainer(), &root);
    }
}

// The three elements drawn from pushable state images.
const char* const kPushableElements[] = {"IMAGE_PARAM_TOGGLE_SWITCH", "IMAGE_PARAM_MENU_BUTTON", "IMAGE_ACTION_BUTTON"};

// These elements take a picture whole and not as a strip: the three-frame pushed.png counts as 20
// x 30.
TEST_F(CSkinUIButtonElementsTest, PushableImageFormsTakeTheSizeOfTheirLargestPicture)
{
  Strip("normal.png", 1);
  Strip("pushed.png", 3, 4);
  struct SCase
  {
    const char* images;
    Core::C2DSize size;
  };
  const SCase cases[] = {
    {R"(image="normal.png" image_pushed="pushed.png")", {20, 30}},
    {R"(image_hover="normal.png")", kFrame},
    // Missing pictures leave their states empty; the widget stays, empty.
    {R"(image="gone.png" image_disabled="pushed.png")", {20, 30}},
    {R"(image="gone.png")", {0, 0}},
    {"", {0, 0}},
  };
  for (const char* element : kPushableElements)
    for (const SCase& c : cases)
    {
      SCOPED_TRACE(std::string(element) + " " + c.images);
      // Taken before the build, so that the count below proves that one widget was made even when
      // its picture is missing and its size is empty.
      const std::size_t before = Widgets().size();
      // The width and height must have no effect, as the expected sizes come from the pictures
      // alone. A missing picture does not fail the build either.
      ASSERT_TRUE(Build("<" + std::string(element) + " " + c.images + R"( width="90" height="70"/>)"));
      ASSERT_EQ(Widgets().size(), before + 1);
      EXPECT_EQ(Widgets().back()->GetSize(), c.size);
      EXPECT_EQ(rig.handler.GetCurrentContainer(), &root);
    }
}

// The parameter control of a switch or a menu button, image or invisible.
DataModel::Controls::CParamControl* ControlOf(GUI::ILightWidget* widget)
{
  // Each cast gives null for the wrong class, so the chain ends at the one that fits. A new kind
  // of switch or menu button has to be added here.
  if (auto* w = dynamic_cast<CGUIImageParamToggleSwitch*>(widget))
    return &w->GetControl();
  if (auto* w = dynamic_cast<CGUIInvisibleParamToggleSwitch*>(widget))
    return &w->GetControl();
  if (auto* w = dynamic_cast<CGUIImageParamDropDownList*>(widget))
    return &w->GetControl();
  if (auto* w = dynamic_cast<CGUIInvisibleParamDropDownList*>(widget))
    return &w->GetControl();
  // Reached by any other widget, and by a null one; the caller asserts on it.
  return nullptr;
}

TEST_F(CSkinUIButtonElementsTest, SwitchesAndMenuButtonsAreSetUpAndBound)
{
  param.GetParamInfo().SetType(1);
  // The maximum of 5 gives the menus six values, 0 to 5, while a switch bound to the same
  // parameter keeps its two positions.
  param.GetParamInfo().SetMax(5.0f);
  Add("p", param);
  struct SCase
  {
    const char* attributes;
    int positionsCount;
    bool reverse;
    bool bound;
  };
  // A switch has two positions of its own unless the skin says otherwise;
  // a menu button lists the parameter's values.
  const SCase switches[] = {
    {R"(param_id="p")", 2, false, true},
    {R"(param_id="p" positions_count="3" reverse="true")", 3, true, true},
    {R"(positions_count="4")", 4, false, false},
  };
  const SCase menus[] = {
    {R"(param_id="p")", 6, false, true},
    {R"(param_id="p" positions_count="3" reverse="true")", 3, true, true},
    {R"(positions_count="4")", 4, false, false},
  };
  // Both tables must keep the same length: the conditional yields an array that the loop can walk
  // only if its two sides have the same type, size included.
  for (const char* element : {"IMAGE_PARAM_TOGGLE_SWITCH", "INVISIBLE_PARAM_TOGGLE_SWITCH", "IMAGE_PARAM_MENU_BUTTON",
                              "INVISIBLE_PARAM_MENU_BUTTON"})
    for (const SCase& c : std::string(element).find("MENU") != std::string::npos ? menus : switches)
    {
      SCOPED_TRACE(std::string(element) + " " + c.attributes);
      ASSERT_TRUE(Build("<" + std::string(element) + " " + c.attributes + "/>"));
      DataModel::Controls::CParamControl* control = ControlOf(Widgets().back());
      ASSERT_NE(control, nullptr);
      EXPECT_EQ(control->GetEffectivePositionsCount(), c.positionsCount);
      EXPECT_EQ(control->IsReverse(), c.reverse);
      // An unbound control keeps its positions and direction from the skin but edits the not-found
      // parameter.
      EXPECT_EQ(&control->GetEditedParam(), c.bound ? &param : &rig.skin.GetModel().GetNotFoundParam());
    }
}

TEST_F(CSkinUIButtonElementsTest, OnlyMenuButtonsReadTheValueFormat)
{
  // Worked through for 1234: two significant digits and a suffix make it "1.2k", and the content
  // puts that in place of {value}, giving "1.2k Hz".
  const std::string format = R"( value_format=".1" content="{value} Hz" value_suffix="true" significant_digits="2")";
  ASSERT_TRUE(Build("<IMAGE_PARAM_MENU_BUTTON" + format + "/><INVISIBLE_PARAM_MENU_BUTTON" + format + "/>"));
  const std::vector<GUI::ILightWidget*> widgets = Widgets();
  ASSERT_EQ(widgets.size(), 2u);
  auto* image = dynamic_cast<CGUIImageParamDropDownList*>(widgets[0]);
  auto* invisible = dynamic_cast<CGUIInvisibleParamDropDownList*>(widgets[1]);
  ASSERT_TRUE(image && invisible);
  for (DataModel::Objects::CParamDataToText* converter : {&image->GetConverter(), &invisible->GetConverter()})
  {
    // New for each converter, as AppendText adds to what the text already holds.
    Core::CCharString text;
    converter->AppendText(text, 1234.0f);
    EXPECT_STREQ(text.GetString(), "1.2k Hz");
  }

  // A format refused is the menus' alone to report.
  rig.log.Clear();
  // The refused format costs a warning and not the build, so each of the eight returns true and
  // only the two menus leave a message.
  for (const char* element : {"IMAGE_PARAM_BUTTON", "INVISIBLE_PARAM_BUTTON", "IMAGE_PARAM_TOGGLE_SWITCH",
                              "INVISIBLE_PARAM_TOGGLE_SWITCH", "IMAGE_PARAM_MENU_BUTTON", "INVISIBLE_PARAM_MENU_BUTTON",
                              "IMAGE_ACTION_BUTTON", "INVISIBLE_ACTION_BUTTON"})
    EXPECT_TRUE(Build("<" + std::string(element) + R"( value_format="x"/>)")) << element;
  std::vector<std::string> warnings;
  for (const std::string& message : Messages(rig.log))
    if (message.rfind("W: ", 0) == 0)
      warnings.push_back(message);
  EXPECT_EQ(warnings, (std::vector<std::string>{
                        "W: IMAGE_PARAM_MENU_BUTTON, 'x' : Invalid value format. Using default.",
                        "W: INVISIBLE_PARAM_MENU_BUTTON, 'x' : Invalid value format. Using default."}));
}

// Covers which attribute wins and, apart from that, whether the build counts as failed.
TEST_F(CSkinUIButtonElementsTest, AnActionButtonRunsActionElseActionIdElseTheNotFoundAction)
{
  ASSERT_TRUE(rig.skin.GetModel().AddAction("first", &counted, 0));
  ASSERT_TRUE(rig.skin.GetModel().AddAction("second", &other, 0));
  DataModel::Objects::IConstAction* notFound = &rig.skin.GetModel().GetNotFoundAction();
  struct SCase
  {
    const char* attributes;
    DataModel::Objects::IConstAction* action;
    // False when an action was named but not found; naming none at all is no fault.
    bool built;
  };
  // "action" is used as soon as it is present. Empty, it still hides the valid action_id beside
  // it, so the third case fails with the not-found action.
  const SCase cases[] = {
    {R"(action="first" action_id="second")", &counted, true},
    {R"(action_id="second")", &other, true},
    {R"(action_id="first" action="")", notFound, false},
    {R"(action="none")", notFound, false},
    {"", notFound, true},
  };
  for (const char* element : {"IMAGE_ACTION_BUTTON", "INVISIBLE_ACTION_BUTTON"})
    for (const SCase& c : cases)
    {
      SCOPED_TRACE(std::string(element) + " " + c.attributes);
      EXPECT_EQ(Build("<" + std::string(element) + " " + c.attributes + "/>"), c.built);
      // A widget is expected even where Build was false.
      GUI::ILightWidget* widget = Widgets().back();
      auto* image = dynamic_cast<CGUIImageActionButton*>(widget);
      auto* invisible = dynamic_cast<CGUIInvisibleActionButton*>(widget);
      ASSERT_TRUE(image || invisible);
      EXPECT_EQ(image ? &image->GetAction() : &invisible->GetAction(), c.action);
    }
  // The first button runs its action.
  dynamic_cast<CGUIImageActionButton&>(*Widgets().front()).GetAction().Execute();
  // The front widget comes from the very first case, bound to "first", whose command adds one to
  // runs. Building the buttons ran nothing, or the count would be higher.
  EXPECT_EQ(runs, 1);
}

// A name is occupied before the element that would publish it is parsed, one property for each
// case.
TEST_F(CSkinUIButtonElementsTest, ARefusedPublicationFailsTheElementAndKeepsItsWidget)
{
  Refer("*");
  struct SCase
  {
    const char* element;
    const char* property;
  };
  const SCase cases[] = {
    {"IMAGE_PARAM_BUTTON", "value"},       {"IMAGE_PARAM_BUTTON", "opacity"},
    {"IMAGE_PARAM_TOGGLE_SWITCH", "zoom"}, {"IMAGE_PARAM_TOGGLE_SWITCH", "mouse_over"},
    {"IMAGE_PARAM_MENU_BUTTON", "value"},  {"IMAGE_PARAM_MENU_BUTTON", "focus"},
    {"IMAGE_ACTION_BUTTON", "opacity"},    {"INVISIBLE_PARAM_BUTTON", "offset"},
    {"INVISIBLE_PARAM_TOGGLE_SWITCH", "value"}, {"INVISIBLE_PARAM_MENU_BUTTON", "positions_count"},
    {"INVISIBLE_ACTION_BUTTON", "focus"},
  };
  // Each case takes its own entry of taken, so a table that outgrows the array has to stop the
  // test before the loop runs past its end.
  ASSERT_LE(std::size(cases), std::size(taken));
  for (const SCase& c : cases)
  {
    // The loop variable refers to the table's own entry, so its distance from the start is the
    // case's index. The first case gets the id "k0" and occupies "k0.value".
    const std::string id = "k" + std::to_string(&c - cases);
    SCOPED_TRACE(std::string(c.element) + " " + c.property);
    Add((id + "." + c.property).c_str(), taken[&c - cases]);
    const std::size_t before = Widgets().size();
    EXPECT_FALSE(rig.Parse("<" + std::string(c.element) + " id=\"" + id + "\"/>"));
    // The parse fails because of the name alone; the widget is made and the container closed as
    // usual.
    EXPECT_EQ(Widgets().size(), before + 1);
    EXPECT_EQ(rig.handler.GetCurrentContainer(), &root);
  }
}

} // namespace
} // namespace Tessel::SkinEngine
