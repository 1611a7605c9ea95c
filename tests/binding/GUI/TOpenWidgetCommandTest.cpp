#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "binding/GUI/TOpenWidgetCommand.h"
#include "binding/GUI/TOpenWindowCommand.h"
#include "gui/GUI/CLightWidget.h"
#include "gui/GUI/CWidgetRoot.h"
#include "tests/binding/GUI/COpenJournal.h"

namespace {

using Tessel::GUI::ILightWidget;
using Tessel::GUI::IWidget;
using Tessel::Testing::CCreatableWidget;
using Tessel::Testing::CJournal;
using Tessel::Testing::CLightParent;
using Tessel::Testing::CWidgetParent;
using Tessel::Testing::CWindowDouble;

TEST(TOpenWidgetCommand, CreatesThroughTheOperationOfTheParentKind)
{
  CJournal journal;
  CWidgetParent widgetParent;
  CLightParent lightParent;
  CCreatableWidget inWidget(journal, "a");
  CCreatableWidget inLight(journal, "b");

  TOpenWidgetCommand<IWidget>(inWidget, widgetParent).Execute();
  TOpenWidgetCommand<ILightWidget>(inLight, lightParent).Execute();

  EXPECT_EQ((std::vector<std::string>{"a in widget", "b in light"}), journal.calls);
  EXPECT_EQ(&widgetParent, inWidget.widgetParent);
  EXPECT_EQ(&lightParent, inLight.lightParent);
}

TEST(TOpenWidgetCommand, PlacesTheViewAboveTheReferenceAfterCreating)
{
  CJournal journal;
  CWidgetParent parent;
  CCreatableWidget reference(journal, "ref");
  CCreatableWidget widget(journal, "w");

  TOpenWidgetCommand<IWidget>(widget, parent, &reference).Execute();

  EXPECT_EQ((std::vector<std::string>{"w in widget", "w above ref"}), journal.calls);
}

TEST(TOpenWindowCommand, CreatesThroughTheOperationOfTheParentKindAndNothingElse)
{
  CJournal journal;
  CWidgetParent widgetParent;
  CLightParent lightParent;
  CWindowDouble inWidget(journal, "tip");
  CWindowDouble inLight(journal, "window");

  TOpenWindowCommand<IWidget>(inWidget, widgetParent).Execute();
  TOpenWindowCommand<ILightWidget>(inLight, lightParent).Execute();

  EXPECT_EQ((std::vector<std::string>{"tip in widget", "window in light"}), journal.calls);
}

} // namespace
