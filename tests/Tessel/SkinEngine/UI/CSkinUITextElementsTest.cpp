/*
 * Tests the handler's text elements: fixed and string texts, text fields, parameter texts, text
 * controls and edit boxes. Most tests call an Open method directly with made-up attributes,
 * inspect the element while it is the current parent, lay the root cell out and then call
 * CloseWidget, which brings the root back as the current container. The others parse a skin and
 * call BuildWidgets, because bindings to strings and parameters are made only there. The fixture
 * holds the root cell and the light host shared by all elements of a test.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Tessel/SkinEngine/FindObjectById.h"
#include "foundation/Containers/CNamedAttributes.h"
#include "foundation/Containers/NamedAttributeReads.h"
#include "graphics/CTextDrawer.h"
#include "graphics/IFont.h"
#include "gui/LightWidgets/CTextLightWidget.h"
#include "gui/Layout/CGroupLayoutCell.h"
#include "gui/Layout/CLightWidgetLayoutCell.h"
#include "gui/Layout/CWidgetLayoutCell.h"
#include "tests/Tessel/SkinEngine/UI/CHandlerRig.h"
#include "tests/gui/GUI/CTestLightWidget.h"
#include "widgets/CGUIParamTextControl.h"
#include "widgets/CGUIParamTextWidget.h"
#include "widgets/CGUIStringEditableViewer.h"
#include "widgets/CGUIStringViewer.h"
#include "widgets/CGUISysStringEditBox.h"

namespace Tessel::SkinEngine {
namespace {

using Containers::CNamedAttributes;
using Core::C2DSize;
using Core::CRGBColor;
using DataModel::GUIWidgets::CGUIParamTextControl;
using DataModel::GUIWidgets::CGUIParamTextWidget;
using DataModel::GUIWidgets::CGUIStringEditableViewer;
using DataModel::GUIWidgets::CGUIStringViewer;
using GUI::LightWidgets::CTextLightWidget;
using GUI::Widgets::CTextEditBoxBase;
using Layout::CGroupLayoutCell;
using Tessel::Testing::CTestLightWidget;
using Testing::CHandlerRig;
using Testing::Messages;

using AttributeList = std::vector<std::pair<const char*, const char*>>;
using Open = bool (CSkinUIElementsHandler::*)(const Containers::IConstNamedAttributes&);

// Builds what an Open method would get from the parser, so that elements can be opened without
// parsing a skin.
CNamedAttributes MakeTextWidget(const AttributeList& values)
{
  CNamedAttributes attributes;
  for (const auto& [name, value] : values)
    attributes.SetValue(name, value);
  return attributes;
}

// A text control wraps its text drawer in graphics of its own and hands it out, while the graphics
// of the other light text widgets are the drawer itself. Meant only for widgets that draw text,
// and only while the widget lives.
Graphics::CTextDrawer& DrawerOf(GUI::ILightWidget* widget)
{
  if (auto* control = dynamic_cast<CGUIParamTextControl*>(widget))
    return control->GetGraphics()->GetTextDrawer();
  return *dynamic_cast<Graphics::CTextDrawer*>(widget->GetGraphics());
}

// Tests the one bit, as the flags may hold others beside it.
bool Breaks(const Graphics::CTextDrawer& drawer)
{
  return (drawer.GetTextFormat().flags & Graphics::CTextFormat::kWordBreak) != 0;
}

// A handler whose state holds a root container and a light host, as a skin
// window gives it.
class CSkinUITextElementsTest : public ::testing::Test
{
protected:
  // Gives the handler somewhere to put elements that are opened without a parse: cells go to root,
  // light widgets to host.
  CSkinUITextElementsTest()
  {
    CSkinUIElementsHandler::CHandlerState state;
    state.container = &root;
    state.lightHost = &host;
    rig.handler.SetState(state);
  }
  // Runs before any member is destroyed, so the skin drops its widgets and bindings while root and
  // host still exist.
  ~CSkinUITextElementsTest() override { rig.skin.Clear(); }

  // The light widgets in the host, in order.
  std::vector<GUI::ILightWidget*> HostedWidgets()
  {
    std::vector<GUI::ILightWidget*> widgets;
    // The iterator is a new object that the caller has to delete, hence the unique_ptr.
    std::unique_ptr<Containers::TI2WaysIterator<GUI::ILightWidget>> children(host.GetChildren());
    for (children->First(); !children->IsDone(); children->Next())
      widgets.push_back(&children->Current());
    return widgets;
  }
  // The current parent is a pair: a full widget first, a light one second. This and the two
  // helpers below speak of the open element, so they must be called before CloseWidget.
  GUI::ILightWidget* LightWidget() { return rig.handler.GetCurrentParent().second; }
  // Null when the open element is not an edit box.
  CTextEditBoxBase* EditBox() { return dynamic_cast<CTextEditBoxBase*>(rig.handler.GetCurrentParent().first); }
  Layout::IGroupLayoutCell* Cell() { return rig.handler.GetCurrentContainer(); }
  // Lays the root out as the end of a build does, then switches its layout
  // off again for the next element.
  void LayOut()
  {
    root.EnableLayout(true);
    root.Layout(Core::C2DRectangle(0, 0, 4000, 300));
    root.EnableLayout(false);
  }
  // Null when the model has no parameter of that name, so callers check before using it.
  IParamObject* Param(const char* name)
  {
    return FindObjectById<IParamObject>(rig.skin.GetModel().GetObjects(), name, false);
  }
  IStringObject* String(const char* name)
  {
    return FindObjectById<IStringObject>(rig.skin.GetModel().GetObjects(), name, false);
  }

  // Declared before the rig: the skin UI detaches its root cells first.
  CGroupLayoutCell root{0, 0, 0, 0, 0, 1};
  CTestLightWidget host{Core::C2DRectangle(0, 0, 4000, 300)};
  CHandlerRig rig;
};

// Word breaking needs a width to break at, so word_break="true" has an effect only beside a valid
// width. A size that is not given, or is negative, is replaced by the drawer's own measure.
TEST_F(CSkinUITextElementsTest, TextsAreSizedByTheirAttributesOrTheirMeasure)
{
  struct SCase
  {
    const char* name;
    Open open;
    AttributeList attributes;
    // -1: the drawer's own measure at the given width (0 without one).
    int width, height;
    bool breaks;
  };
  const Open text = &CSkinUIElementsHandler::OpenText;
  const Open paramText = &CSkinUIElementsHandler::OpenParamText;
  const Open control = &CSkinUIElementsHandler::OpenParamTextControl;
  const Open field = &CSkinUIElementsHandler::OpenTextField;
  const AttributeList wrap{{"value", "Some words to wrap"}, {"word_break", "true"}};
  // Takes the first list by value, so wrap stays as it is for the following rows.
  auto with = [](AttributeList values, const AttributeList& more) {
    values.insert(values.end(), more.begin(), more.end());
    return values;
  };
  const std::vector<SCase> cases = {
    {"text without a size keeps to its line", text, wrap, -1, -1, false},
    {"text at a width", text, with(wrap, {{"width", "80"}}), 80, -1, true},
    {"text of a fixed size", text, with(wrap, {{"width", "80"}, {"height", "30"}}), 80, 30, true},
    {"-1 is no size, as is any negative", text, with(wrap, {{"width", "-1"}, {"height", "-7"}}), -1, -1, false},
    {"a string's text keeps to its line", text, {{"string_id", "s"}, {"word_break", "true"}}, -1, -1, false},
    {"a text field at a width", field, {{"word_break", "true"}, {"width", "50"}}, 50, -1, true},
    {"a parameter text keeps to its line", paramText, {{"word_break", "true"}}, -1, -1, false},
    {"a parameter text at a width", paramText, {{"word_break", "true"}, {"width", "60"}}, 60, -1, true},
    // Only a width holds a parameter text's cell.
    {"a text control with a height alone", control, {{"height", "25"}}, -1, -1, false},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE((rig.handler.*c.open)(MakeTextWidget(c.attributes)));
    Graphics::CTextDrawer& drawer = DrawerOf(LightWidget());
    auto* cell = dynamic_cast<GUI::CLightWidgetLayoutCell*>(Cell());
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(Breaks(drawer), c.breaks);
    // Measured at the row's width, so the expected height is that of the wrapped text. A width of
    // 0 asks for the natural measure.
    const C2DSize measured = drawer.MeasureText(c.width > 0 ? c.width : 0, nullptr);
    // Guards the comparison below, which an empty text would pass without showing anything.
    EXPECT_GT(measured.width, 0);
    // For "text at a width" this gives 80 and the height measured at 80; for a row with -1 twice,
    // both numbers come from the measure.
    const C2DSize expected(c.width >= 0 ? c.width : measured.width, c.height >= 0 ? c.height : measured.height);
    // The cell has its final size only after the layout.
    LayOut();
    EXPECT_EQ(cell->GetSize(), expected);
    rig.handler.CloseWidget();
    // Closing has to restore the root, or the next row would be opened inside this element's cell.
    EXPECT_EQ(rig.handler.GetCurrentContainer(), &root);
  }
}

TEST_F(CSkinUITextElementsTest, OnlyATextHoldsItsCellWithoutAWidth)
{
  // A text's cell keeps the size measured at the build; a parameter text's
  // cell takes its text's when it is laid out (once bound), unless a width
  // holds it.
  struct SCase
  {
    const char* name;
    Open open;
    AttributeList attributes;
    // Whether the cell grows when the text grows after the element was opened.
    bool follows;
  };
  const std::vector<SCase> cases = {
    {"text", &CSkinUIElementsHandler::OpenText, {}, false},
    {"parameter text", &CSkinUIElementsHandler::OpenParamText, {}, true},
    {"parameter text with a width", &CSkinUIElementsHandler::OpenParamText, {{"width", "20"}}, false},
    {"text control", &CSkinUIElementsHandler::OpenParamTextControl, {}, true},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE((rig.handler.*c.open)(MakeTextWidget(c.attributes)));
    GUI::ILightWidget* widget = LightWidget();
    Layout::IGroupLayoutCell* cell = Cell();
    const int widthAttribute = Containers::GetIntAttribute(MakeTextWidget(c.attributes), "width", -1);
    // The width the cell should keep if it does not follow: the attribute when given, so 20 in the
    // third row, and otherwise the measure of the text as opened.
    const int before = widthAttribute >= 0 ? widthAttribute : DrawerOf(widget).MeasureText(0, nullptr).width;

    const char* longer = "a much longer text than before";
    // A fixed text is replaced directly. The parameter texts compose theirs from a template, so
    // the template is replaced instead.
    if (auto* text = dynamic_cast<CTextLightWidget*>(widget))
      text->GetText().SetValue(longer);
    else if (auto* control = dynamic_cast<CGUIParamTextControl*>(widget))
      control->GetConverter().SetTemplate(longer);
    else
      dynamic_cast<CGUIParamTextWidget*>(widget)->GetConverter().SetTemplate(longer);
    LayOut();
    const int grown = DrawerOf(widget).MeasureText(0, nullptr).width;
    // Unless the new text is really wider, a cell that follows and one that does not could end
    // with the same width.
    ASSERT_GT(grown, before);
    EXPECT_EQ(cell->GetSize().width, c.follows ? grown : before);
    rig.handler.CloseWidget();
  }
}

// A missing value and an empty one both show an empty text, and neither is an error. Their cells
// get no width, while "Gain" must get some.
TEST_F(CSkinUITextElementsTest, ATextShowsItsValueOrNothing)
{
  // The cast gives all entries of the list one type; a bare nullptr would have another and the
  // list would not compile.
  for (const char* value : {"Gain", "", static_cast<const char*>(nullptr)})
  {
    SCOPED_TRACE(value == nullptr ? "absent" : value);
    AttributeList attributes;
    if (value != nullptr)
      attributes.emplace_back("value", value);
    EXPECT_TRUE(rig.handler.OpenText(MakeTextWidget(attributes)));
    auto* text = dynamic_cast<CTextLightWidget*>(LightWidget());
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text->GetText().GetValue(), value == nullptr ? "" : value);
    LayOut();
    EXPECT_EQ(Cell()->GetSize().width > 0, value != nullptr && *value != 0);
    rig.handler.CloseWidget();
  }
}

TEST_F(CSkinUITextElementsTest, TextsDrawInTheElementsTextStyle)
{
  const Open opens[] = {&CSkinUIElementsHandler::OpenText, &CSkinUIElementsHandler::OpenParamText,
                        &CSkinUIElementsHandler::OpenParamTextControl};
  for (const Open open : opens)
  {
    // open is a reference into the array, so the subtraction yields the index of the element under
    // test.
    SCOPED_TRACE(&open - opens);
    EXPECT_TRUE((rig.handler.*open)(MakeTextWidget({{"text_color", "#102030"},
                                          {"font_size", "31"},
                                          {"text_h_align", "left"},
                                          {"multiline", "true"}})));
    const Graphics::CTextDrawer& drawer = DrawerOf(LightWidget());
    EXPECT_EQ(drawer.GetTextColor(), CRGBColor(0x10, 0x20, 0x30));
    EXPECT_EQ(drawer.GetFont()->GetHeight(), 31);
    EXPECT_EQ(drawer.GetTextFormat().hAlign, Core::Align::kHAlignLeft);
    // multiline="true" has to clear the single-line state in the drawer's format.
    EXPECT_FALSE(drawer.GetTextFormat().IsSingleLine());
    rig.handler.CloseWidget();
    // The style goes with the element.
    EXPECT_NE(rig.handler.GetCurrentTextColor(), CRGBColor(0x10, 0x20, 0x30));
  }
}

TEST_F(CSkinUITextElementsTest, HostileTextsAndSizesAreMeasuredWithoutHarm)
{
  // Has to outlive the cases, since an AttributeList holds plain pointers to its texts.
  const std::string longText(100000, 'x');
  // Covers a very long text, bytes that are not valid UTF-8, the largest 32-bit font size, a
  // negative one, numbers beyond the range of a 32-bit int, and sizes of zero.
  const std::vector<AttributeList> cases = {
    {{"value", longText.c_str()}},
    {{"value", "\xff\xfe\xc3 broken \xe2\x82"}, {"word_break", "true"}, {"width", "30"}},
    {{"value", "huge"}, {"font_size", "2147483647"}},
    {{"value", "negative"}, {"font_size", "-40"}},
    {{"value", "overflow"}, {"font_height", "+99999999999"}, {"width", "99999999999"}},
    {{"value", "tiny"}, {"width", "0"}, {"height", "0"}},
  };
  for (const AttributeList& attributes : cases)
  {
    SCOPED_TRACE(&attributes - cases.data());
    for (const Open open : {&CSkinUIElementsHandler::OpenText, &CSkinUIElementsHandler::OpenParamTextControl,
                            &CSkinUIElementsHandler::OpenParamTextEditBox})
    {
      // An odd value must not make the element fail: it still opens, and only its text or size is
      // affected.
      EXPECT_TRUE((rig.handler.*open)(MakeTextWidget(attributes)));
      Layout::IGroupLayoutCell* cell = Cell();
      LayOut();
      // No exact size is expected for such input, only that neither side of the cell comes out
      // negative.
      EXPECT_GE(cell->GetSize().width, 0);
      EXPECT_GE(cell->GetSize().height, 0);
      rig.handler.CloseWidget();
    }
  }
}

TEST_F(CSkinUITextElementsTest, MouseSensitivityHasEachElementsDefault)
{
  struct SCase
  {
    Open open;
    // Elements that can be edited or dragged take the mouse unless told otherwise, while those
    // that only show a text leave it alone.
    bool byDefault;
  };
  for (const SCase& c : {SCase{&CSkinUIElementsHandler::OpenText, false},
                         SCase{&CSkinUIElementsHandler::OpenTextField, true},
                         SCase{&CSkinUIElementsHandler::OpenParamText, false},
                         SCase{&CSkinUIElementsHandler::OpenParamTextControl, true}})
  {
    // Null stands for an element without the attribute, the one case in which the default decides.
    for (const char* attribute : {static_cast<const char*>(nullptr), "true", "false"})
    {
      SCOPED_TRACE(std::string(c.byDefault ? "sensitive" : "insensitive") + " " + (attribute ? attribute : "-"));
      AttributeList values;
      if (attribute != nullptr)
        values.emplace_back("mouse_sensitive", attribute);
      (rig.handler.*c.open)(MakeTextWidget(values));
      // Only "true" begins with a t, so the first letter is enough to tell the two values apart.
      EXPECT_EQ(LightWidget()->IsHitTestEnabled(), attribute == nullptr ? c.byDefault : *attribute == 't');
      rig.handler.CloseWidget();
    }
  }
}

TEST_F(CSkinUITextElementsTest, EditBoxesTakeTheirDefaultsAndColours)
{
  // The colours of a box left to itself.
  DataModel::GUIWidgets::CGUISysStringEditBox plain(rig.skin.GetModel().GetNotFoundString());
  const CRGBColor own = plain.GetBackgroundColor();
  const CRGBColor ownEdit = plain.GetEditBackgroundColor();
  const CRGBColor red(0xff, 0, 0);
  const CRGBColor blue(0, 0, 0xff);
  struct SCase
  {
    const char* name;
    AttributeList attributes;
    CRGBColor background, editBackground;
    bool edges, changeOnType;
    C2DSize size;
  };
  // The edit background falls back to the background colour when it has none of its own, and to
  // the box's own colour when neither can be read. show_edges is on unless it says "false",
  // change_on_type off unless it says "true", so "no" and "yes" change nothing. A width or height
  // that is negative or no number leaves the default of 100 by 20.
  const std::vector<SCase> cases = {
    {"defaults", {}, own, ownEdit, true, false, C2DSize(100, 20)},
    {"one colour for both", {{"background_color", "#ff0000"}}, red, red, true, false, C2DSize(100, 20)},
    {"an edit colour of its own",
     {{"background_color", "#ff0000"}, {"background_edit_color", "#0000ff"}},
     red,
     blue,
     true,
     false,
     C2DSize(100, 20)},
    {"only the edit colour", {{"background_edit_color", "#0000ff"}}, own, blue, true, false, C2DSize(100, 20)},
    {"an unreadable colour", {{"background_color", "red"}}, own, ownEdit, true, false, C2DSize(100, 20)},
    {"edges off", {{"show_edges", "false"}}, own, ownEdit, false, false, C2DSize(100, 20)},
    {"edges only off for false", {{"show_edges", "no"}}, own, ownEdit, true, false, C2DSize(100, 20)},
    {"change on type", {{"change_on_type", "true"}}, own, ownEdit, true, true, C2DSize(100, 20)},
    {"change on type only for true", {{"change_on_type", "yes"}}, own, ownEdit, true, false, C2DSize(100, 20)},
    {"sized", {{"width", "140"}, {"height", "24"}}, own, ownEdit, true, false, C2DSize(140, 24)},
    {"-1 is no size", {{"width", "-1"}, {"height", "x"}}, own, ownEdit, true, false, C2DSize(100, 20)},
  };
  const Open opens[] = {&CSkinUIElementsHandler::OpenTextEditBox, &CSkinUIElementsHandler::OpenParamTextEditBox};
  for (const Open open : opens)
  {
    for (const SCase& c : cases)
    {
      SCOPED_TRACE(std::string(open == opens[0] ? "string box: " : "parameter box: ") + c.name);
      AttributeList values = c.attributes;
      // Added to every row, so the text colour and font are checked together with each set of
      // backgrounds.
      values.emplace_back("text_color", "#102030");
      values.emplace_back("font_size", "17");
      EXPECT_TRUE((rig.handler.*open)(MakeTextWidget(values)));
      CTextEditBoxBase* box = EditBox();
      ASSERT_NE(box, nullptr);
      // An edit box is a full widget, so it gets another type of layout cell than the light text
      // elements.
      EXPECT_NE(dynamic_cast<GUI::CWidgetLayoutCell*>(Cell()), nullptr);
      EXPECT_EQ(box->GetTextColor(), CRGBColor(0x10, 0x20, 0x30));
      ASSERT_NE(box->GetFont(), nullptr);
      EXPECT_EQ(box->GetFont()->GetHeight(), 17);
      EXPECT_EQ(box->GetBackgroundColor(), c.background);
      EXPECT_EQ(box->GetEditBackgroundColor(), c.editBackground);
      EXPECT_EQ(box->IsBordered(), c.edges);
      EXPECT_EQ(box->IsChangeOnType(), c.changeOnType);
      LayOut();
      EXPECT_EQ(Cell()->GetSize(), c.size);
      rig.handler.CloseWidget();
      EXPECT_EQ(rig.handler.GetCurrentContainer(), &root);
    }
  }
}

// While the text value of a box is captured, the skin as a whole counts as captured. The box has
// no identifier here, so this must hold even before anything is bound.
TEST_F(CSkinUITextElementsTest, AnEditInABoxIsAGestureOfTheSkin)
{
  for (const Open open : {&CSkinUIElementsHandler::OpenTextEditBox, &CSkinUIElementsHandler::OpenParamTextEditBox})
  {
    SCOPED_TRACE(open == &CSkinUIElementsHandler::OpenTextEditBox ? "string box" : "parameter box");
    ASSERT_TRUE((rig.handler.*open)(MakeTextWidget({})));
    // Fetched while the element is open, because EditBox reads the current parent; the box itself
    // stays alive after the close.
    DataModel::TICaptureValue<const char*>* text = EditBox()->GetTextValue();
    rig.handler.CloseWidget();
    EXPECT_FALSE(rig.skin.IsCaptured());
    text->BeginCapture();
    EXPECT_TRUE(rig.skin.IsCaptured());
    text->EndCapture();
    EXPECT_FALSE(rig.skin.IsCaptured());
  }
}

// Edits in a field travel through the shared string to another widget. The string is declared
// after the elements that use it, so they are bound only in BuildWidgets.
TEST_F(CSkinUITextElementsTest, StringTextsShowTheirStringAndAFieldEditsIt)
{
  // The test skips the pre-parse pass, so it marks the name as referenced itself.
  rig.skin.GetModel().GetExposure().DeclareReference("title");
  EXPECT_TRUE(rig.Parse(R"(<SKIN>
      <TEXT string_id="title" value="ignored"/><TEXT_FIELD string_id="title"/><TEXT_FIELD/>
      <STRING id="title" default="Phaser"/>
    </SKIN>)"));
  EXPECT_TRUE(rig.handler.BuildWidgets());
  for (const std::string& message : Messages(rig.log))
    EXPECT_NE(message.rfind("E: ", 0), 0u) << message;
  IStringObject* title = String("title");
  ASSERT_NE(title, nullptr);

  const std::vector<GUI::ILightWidget*> lights = HostedWidgets();
  // The host keeps the order of the elements in the skin: the text, the bound field, the field
  // without an identifier.
  ASSERT_EQ(lights.size(), 3u);
  // The TEXT carries both string_id and value. The identifier decides, so a string viewer is made
  // and "ignored" is not shown.
  auto* viewer = dynamic_cast<CGUIStringViewer*>(lights[0]);
  auto* field = dynamic_cast<CGUIStringEditableViewer*>(lights[1]);
  auto* unbound = dynamic_cast<CGUIStringEditableViewer*>(lights[2]);
  ASSERT_NE(viewer, nullptr);
  ASSERT_NE(field, nullptr);
  ASSERT_NE(unbound, nullptr);
  EXPECT_FALSE(viewer->IsHitTestEnabled());
  EXPECT_TRUE(field->IsHitTestEnabled());

  // The field's edits reach the string, which the viewer shows; an edit is
  // a gesture of the skin.
  field->GetControl().BeginCapture();
  EXPECT_TRUE(rig.skin.IsCaptured());
  field->GetControl().SetValue("Stereo phaser");
  field->GetControl().EndCapture();
  EXPECT_FALSE(rig.skin.IsCaptured());
  EXPECT_STREQ(title->GetValue(), "Stereo phaser");
  // Compares the measures to see that viewer and field hold the same text. The next check rules
  // out that they agree only because both are empty.
  EXPECT_EQ(viewer->GetGraphics()->MeasureText(0, nullptr), field->GetGraphics()->MeasureText(0, nullptr));
  EXPECT_GT(viewer->GetGraphics()->MeasureText(0, nullptr).width, 0);
  EXPECT_STREQ(unbound->GetControl().GetValue(), rig.skin.GetModel().GetNotFoundString().GetValue());
}

// The presence of string_id, not its content, selects a string text, so the fixed value is not
// used as a fallback. The empty identifier becomes an error only at the build.
TEST_F(CSkinUITextElementsTest, AnEmptyStringIdStillMakesAStringTextAndIsReportedByTheBinding)
{
  EXPECT_TRUE(rig.handler.OpenText(MakeTextWidget({{"string_id", ""}, {"value", "fixed"}})));
  EXPECT_NE(dynamic_cast<CGUIStringViewer*>(LightWidget()), nullptr);
  rig.handler.CloseWidget();
  EXPECT_FALSE(rig.handler.BuildWidgets());
  const std::vector<std::string> messages = Messages(rig.log);
  EXPECT_TRUE(std::any_of(messages.begin(), messages.end(),
                          [](const std::string& message) { return message.rfind("E: ", 0) == 0; }));
}

// In these rows focus takes the hover colour when it has none of its own, and pushed takes that of
// focus. Hover and disabled fall back to the normal colour. A colour that cannot be read counts as
// not given.
TEST_F(CSkinUITextElementsTest, TheTextControlsStateColoursFollowTheirChain)
{
  const char* normal = "#101010";
  const char* a = "#aa0000";
  const char* b = "#00bb00";
  const CRGBColor n(0x10, 0x10, 0x10);
  const CRGBColor ca(0xaa, 0, 0);
  const CRGBColor cb(0, 0xbb, 0);
  struct SCase
  {
    const char* name;
    AttributeList attributes;
    // Disabled, normal, focus, hover, pushed.
    std::vector<CRGBColor> colors;
  };
  const std::vector<SCase> cases = {
    {"none given", {}, {n, n, n, n, n}},
    {"hover colours focus and pushed", {{"text_color_hover", a}}, {n, n, ca, ca, ca}},
    {"focus alone: hover stays normal", {{"text_color_focus", a}}, {n, n, ca, n, ca}},
    {"pushed alone", {{"text_color_pushed", a}}, {n, n, n, n, ca}},
    {"disabled alone", {{"text_color_disabled", a}}, {ca, n, n, n, n}},
    {"hover and pushed", {{"text_color_hover", a}, {"text_color_pushed", b}}, {n, n, ca, ca, cb}},
    {"an unreadable focus takes the hover",
     {{"text_color_hover", a}, {"text_color_focus", "blue"}},
     {n, n, ca, ca, ca}},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    AttributeList values = c.attributes;
    // Added to every row, so that the normal colour is known and differs from those under test.
    values.emplace_back("text_color", normal);
    EXPECT_TRUE(rig.handler.OpenParamTextControl(MakeTextWidget(values)));
    auto* control = dynamic_cast<CGUIParamTextControl*>(LightWidget());
    ASSERT_NE(control, nullptr);
    for (int state = 0; state < 5; ++state)
      EXPECT_EQ(control->GetGraphics()->GetStateTextColor(state), c.colors[static_cast<std::size_t>(state)])
        << "state " << state;
    rig.handler.CloseWidget();
  }
}

// orientation must be exactly "horizontal"; any other spelling leaves the control vertical. A
// negative pixel_range counts as not given, while 0 is taken as it stands.
TEST_F(CSkinUITextElementsTest, TheTextControlTakesItsRangeAndOrientation)
{
  struct SCase
  {
    AttributeList attributes;
    bool horizontal;
    float pixelRange;
  };
  // A control made without the handler, from which the default range is read instead of being
  // written down here.
  CGUIParamTextControl plain(rig.skin.GetModel().GetNotFoundParam(), true);
  const float own = plain.GetUserMouseTarget().GetPixelRange();
  const std::vector<SCase> cases = {
    {{}, false, own},
    {{{"orientation", "horizontal"}, {"pixel_range", "250"}}, true, 250.0f},
    {{{"orientation", "Horizontal"}, {"pixel_range", "-1"}}, false, own},
    {{{"orientation", "vertical"}, {"pixel_range", "0"}}, false, 0.0f},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(&c - cases.data());
    EXPECT_TRUE(rig.handler.OpenParamTextControl(MakeTextWidget(c.attributes)));
    auto* control = dynamic_cast<CGUIParamTextControl*>(LightWidget());
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->GetUserMouseTarget().IsHorizontal(), c.horizontal);
    EXPECT_EQ(control->GetUserMouseTarget().GetPixelRange(), c.pixelRange);
    // The range has to reach both ways of editing, or the mouse and the keyboard would move the
    // value at different rates.
    EXPECT_EQ(control->GetUserKeyboardTarget().GetPixelRange(), c.pixelRange);
    rig.handler.CloseWidget();
  }
}

// Follows the elements from the parsed skin to the model and back: first the texts shown for the
// initial values, then what typing into the boxes does to the parameter and the string.
TEST_F(CSkinUITextElementsTest, ParsedElementsAreBoundToTheModelsObjects)
{
  // Keeps what the handler queues for opening, unopened.
  struct CRecordingOpenList : CSkinWidgetOpenList
  {
    void QueueOpen(GUI::IChildCreate* object, Core::ICommand* command) override
    {
      // The cast gives null for a queued object that is not an edit box, so each entry has to be
      // the expected kind before it is used.
      boxes.push_back(dynamic_cast<CTextEditBoxBase*>(object));
      // Passes the object on, so the list still behaves as the handler expects.
      CSkinWidgetOpenList::QueueOpen(object, command);
    }
    std::vector<CTextEditBoxBase*> boxes;
  } openList;
  // Set before the parse, because the boxes are queued as their elements are opened.
  rig.handler.SetWidgetOpenList(&openList);
  for (const char* name : {"gain", "title"})
    rig.skin.GetModel().GetExposure().DeclareReference(name);
  EXPECT_TRUE(rig.Parse(R"(<SKIN>
      <PARAM_TEXT param_id="gain" value_format=".2" content="{value}"/>
      <PARAM_TEXT_CONTROL param_id="gain" value_format=".1" content="{value}"/>
      <PARAM_TEXT_EDIT_BOX param_id="gain" value_format=".3" content="{value} dB"/>
      <TEXT_EDIT_BOX string_id="title"/>
      <PARAM_TEXT content="{value}"/><PARAM_TEXT_EDIT_BOX/><TEXT_EDIT_BOX/>
      <PARAM id="gain" min="0" max="10" default="4"/><STRING id="title" default="Phaser"/>
    </SKIN>)"));
  EXPECT_TRUE(rig.handler.BuildWidgets());
  for (const std::string& message : Messages(rig.log))
    EXPECT_NE(message.rfind("E: ", 0), 0u) << message;
  IParamObject* gain = Param("gain");
  IStringObject* title = String("title");
  ASSERT_NE(gain, nullptr);
  ASSERT_NE(title, nullptr);

  const std::vector<GUI::ILightWidget*> lights = HostedWidgets();
  // Only the three light elements are in the host; the edit boxes are full widgets and are found
  // through the open list.
  ASSERT_EQ(lights.size(), 3u);
  auto* text = dynamic_cast<CGUIParamTextWidget*>(lights[0]);
  auto* control = dynamic_cast<CGUIParamTextControl*>(lights[1]);
  ASSERT_NE(text, nullptr);
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(&control->GetControl().GetEditedParam(), gain);
  // In the order of the skin: the parameter box, the string box, then the two boxes without an
  // identifier.
  ASSERT_EQ(openList.boxes.size(), 4u);
  DataModel::TICaptureValue<const char*>* number = openList.boxes[0]->GetTextValue();
  DataModel::TICaptureValue<const char*>* name = openList.boxes[1]->GetTextValue();
  // The default of 4 passes through each element's own value_format and content: ".2" gives
  // "4.00", ".1" gives "4.0", and ".3" with "{value} dB" gives "4.000 dB".
  EXPECT_STREQ(text->GetViewer().GetValue(), "4.00");
  EXPECT_STREQ(control->GetViewer().GetValue(), "4.0");
  EXPECT_STREQ(number->GetValue(), "4.000 dB");
  EXPECT_STREQ(name->GetValue(), "Phaser");

  // What the boxes are given reaches the model, within the parameter's range.
  struct SCase
  {
    const char* typed;
    float value;
  };
  // The rows build on one another, so their order matters. "abc" and the empty text are no numbers
  // and leave the 7.5 of the first row. 1e9 is held to the maximum of 10 and -3 to the minimum of
  // 0, and nan must leave a value of 0 rather than reach the parameter.
  for (const SCase& c : {SCase{"7.5", 7.5f}, SCase{"abc", 7.5f}, SCase{"", 7.5f}, SCase{"1e9", 10.0f},
                         SCase{"-3", 0.0f}, SCase{"nan", 0.0f}})
  {
    SCOPED_TRACE(c.typed);
    number->SetValue(c.typed);
    EXPECT_EQ(gain->GetValue(), c.value);
  }
  // The text shares the parameter with the box, so it shows the last value set there, in its own
  // format.
  EXPECT_STREQ(text->GetViewer().GetValue(), "0.00");
  // Bytes that are not valid UTF-8 must reach the string unchanged.
  name->SetValue("Stereo \xff\xfe");
  EXPECT_STREQ(title->GetValue(), "Stereo \xff\xfe");

  // Without an identifier each keeps the model's not-found object.
  EXPECT_STREQ(openList.boxes[3]->GetTextValue()->GetValue(), rig.skin.GetModel().GetNotFoundString().GetValue());
  auto* unboundText = dynamic_cast<CGUIParamTextWidget*>(lights[2]);
  ASSERT_NE(unboundText, nullptr);
  EXPECT_STREQ(unboundText->GetViewer().GetValue(), "0.0");
}

} // namespace
} // namespace Tessel::SkinEngine
