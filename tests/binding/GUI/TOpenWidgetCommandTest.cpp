/*
 * Runs the open commands against doubles that write their calls to a shared journal instead of
 * making a view. A command is built as a temporary around a child and a parent and executed at
 * once. The journal then shows which operation ran and in what order, and the child's stored
 * pointer shows which parent it was given.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "binding/GUI/TOpenWidgetCommand.h"
#include "binding/GUI/TOpenWindowCommand.h"
#include "tests/binding/GUI/COpenJournal.h"

namespace {

using Tessel::GUI::ILightWidget;
using Tessel::GUI::IWidget;
using Tessel::Testing::CCreatableWidget;
using Tessel::Testing::CJournal;
using Tessel::Testing::CLightParent;
using Tessel::Testing::CRecordingChild;
using Tessel::Testing::CWidgetParent;

TEST(TOpenCommands, CreateThroughTheOperationOfTheParentKind)
{
  CJournal journal;
  CWidgetParent widgetParent;
  CLightParent lightParent;
  CCreatableWidget inWidget(journal, "a");
  CCreatableWidget inLight(journal, "b");
  CRecordingChild tip(journal, "tip");
  CRecordingChild window(journal, "window");

  // The template argument names the parent kind and so picks the operation: IWidget must end in
  // CreateInWidget, ILightWidget in CreateInLightWidget.
  TOpenWidgetCommand<IWidget>(inWidget, widgetParent).Execute();
  TOpenWidgetCommand<ILightWidget>(inLight, lightParent).Execute();
  TOpenWindowCommand<IWidget>(tip, widgetParent).Execute();
  TOpenWindowCommand<ILightWidget>(window, lightParent).Execute();

  EXPECT_EQ((std::vector<std::string>{"a in widget", "b in light", "tip in widget", "window in light"}),
            journal.calls);
  EXPECT_EQ(&widgetParent, inWidget.widgetParent);
  EXPECT_EQ(&lightParent, inLight.lightParent);
  EXPECT_EQ(&widgetParent, tip.widgetParent);
  EXPECT_EQ(&lightParent, window.lightParent);
}

TEST(TOpenWidgetCommand, PlacesTheViewAboveTheReferenceAfterCreating)
{
  CJournal journal;
  CWidgetParent parent;
  CCreatableWidget reference(journal, "ref");
  CCreatableWidget widget(journal, "w");

  TOpenWidgetCommand<IWidget>(widget, parent, &reference).Execute();

  // The journal keeps the call order, so placing before creating would fail here.
  EXPECT_EQ((std::vector<std::string>{"w in widget", "w above ref"}), journal.calls);
}

} // namespace
