/*
 * Checks that opens queued for widgets and windows run later, in queue order, and that the list
 * owns the commands it holds. The fakes write what happens to them into a shared journal, so
 * comparing its calls proves order as well as count. The first test queues through the helper
 * functions; the second puts commands straight into the list to follow when each is run and
 * deleted.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Tessel/SkinEngine/UI/CSkinWidgetOpenList.h"
#include "Tessel/SkinEngine/UI/QueueOpenCommands.h"
#include "tests/Tessel/SkinEngine/UI/CRecordingCommand.h"
#include "tests/binding/GUI/COpenJournal.h"

namespace Tessel::SkinEngine {
namespace {

using Tessel::Testing::CCreatableWidget;
using Tessel::Testing::CJournal;
using Tessel::Testing::CLightParent;
using Tessel::Testing::CWidgetParent;
using Tessel::Testing::CRecordingChild;
using Tessel::Testing::CRecordingCommand;

TEST(CSkinWidgetOpenListTest, OpensInQueueOrderWhatHasAContainerAndEmpties)
{
  // As a builder queues a document: an enclosing widget, a widget inside it
  // placed above a sibling, a light widget's child and a tool tip.
  CJournal journal;
  CWidgetParent root;
  CLightParent light;
  CCreatableWidget outer(journal, "outer");
  CCreatableWidget sibling(journal, "sibling");
  CCreatableWidget inner(journal, "inner");
  CCreatableWidget lightChild(journal, "lightChild");
  CRecordingChild tip(journal, "tip");
  CCreatableWidget orphan(journal, "orphan");
  CRecordingChild orphanTip(journal, "orphanTip");
  CSkinWidgetOpenList list;
  // The result tells whether an entry was queued: a widget parent or a light parent is needed, and
  // either one will do.
  EXPECT_TRUE(QueueWidgetOpen(list, outer, &root, nullptr, nullptr));
  EXPECT_TRUE(QueueWidgetOpen(list, sibling, &outer, nullptr, nullptr));
  // Without a container nothing is queued.
  EXPECT_FALSE(QueueWidgetOpen(list, orphan, nullptr, nullptr, &sibling));
  EXPECT_FALSE(QueueWindowOpen(list, orphanTip, nullptr, nullptr));
  // Queued after sibling, so sibling has already opened when inner opens and is placed above it.
  EXPECT_TRUE(QueueWidgetOpen(list, inner, &outer, nullptr, &sibling));
  EXPECT_TRUE(QueueWidgetOpen(list, lightChild, nullptr, &light, nullptr));
  EXPECT_TRUE(QueueWindowOpen(list, tip, &inner, nullptr));

  list.OpenAll();

  EXPECT_EQ((std::vector<std::string>{"outer in widget", "sibling in widget", "inner in widget",
                                      "inner above sibling", "lightChild in light", "tip in widget"}),
            journal.calls);
  EXPECT_EQ(&outer, inner.widgetParent);
  EXPECT_TRUE(list.IsEmpty());
  journal.calls.clear();
  list.OpenAll();
  EXPECT_TRUE(journal.calls.empty());
}

TEST(CSkinWidgetOpenListTest, RemovedEntriesAreDeletedOnceAndNeverRun)
{
  CJournal journal;
  CRecordingChild a(journal, "a");
  CRecordingChild b(journal, "b");
  CRecordingChild stranger(journal, "stranger");
  {
    // The inner scope ends the list while the journal still lives, so a deletion made by the
    // destructor can be read afterwards.
    CSkinWidgetOpenList list;
    list.QueueOpen(&a, new CRecordingCommand(journal, "a1"));
    list.QueueOpen(&b, new CRecordingCommand(journal, "b"));
    // With b's entry between the two of a, the run order below shows that removal takes the
    // earlier one and leaves the later in its place.
    list.QueueOpen(&a, new CRecordingCommand(journal, "a2"));

    list.RemoveOpen(&a);         // the first entry of a only
    list.RemoveOpen(&stranger);  // not queued: nothing
    EXPECT_EQ((std::vector<std::string>{"delete a1"}), journal.calls);

    // A command is deleted right after its own run, before the next one starts.
    list.OpenAll();
    EXPECT_EQ((std::vector<std::string>{"delete a1", "run b", "delete b", "run a2", "delete a2"}), journal.calls);

    // Queued after the run and never opened: the list deletes it.
    journal.calls.clear();
    list.QueueOpen(&b, new CRecordingCommand(journal, "late"));
  }
  EXPECT_EQ((std::vector<std::string>{"delete late"}), journal.calls);
}

} // namespace
} // namespace Tessel::SkinEngine
