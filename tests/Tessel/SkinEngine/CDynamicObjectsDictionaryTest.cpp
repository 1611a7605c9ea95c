/*
 * Tests a dictionary of dynamic objects by identifier: who deletes an object, what lookups find,
 * and which operations raise events. The last argument of AddObject sets the ownership: with 1 the
 * dictionary deletes the object, with 0 it only refers to it. CCounted makes deletions visible
 * through a counter in the test, and CEventRecorder notes the events while looking the entry up
 * from inside the callbacks. The remaining tests cover case-sensitive identifiers, the three kinds
 * of iterator and the exchange of the message log.
 */
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/Core/TArgCommand.h"
#include "foundation/CoreUtilities/CMemMessageLog.h"
#include "foundation/Runtime/CDynamicObject.h"
#include "Tessel/SkinEngine/CDynamicObjectsDictionary.h"

using namespace Tessel::SkinEngine;
using Tessel::CoreUtilities::CMemMessageLog;
using Tessel::Runtime::CDynamicObject;
using Tessel::Runtime::IDynamicObject;

namespace {

// A dynamic object that counts the live ones.
class CCounted : public CDynamicObject
{
public:
  explicit CCounted(int& alive) : m_alive(alive) { ++m_alive; }
  ~CCounted() override { --m_alive; }

private:
  int& m_alive;
};

// Records both events and, on removal, what FindObject still gives.
struct CEventRecorder
{
  explicit CEventRecorder(CDynamicObjectsDictionary& dictionary) : dictionary(dictionary)
  {
    // The dictionary is given the addresses of the two commands, so the recorder must stay in
    // place until its destructor removes them, and must go before the dictionary does.
    dictionary.GetObjectAddedEvent().AddListener(&added);
    dictionary.GetObjectRemovedEvent().AddListener(&removed);
  }
  ~CEventRecorder()
  {
    dictionary.GetObjectAddedEvent().RemoveListener(&added);
    dictionary.GetObjectRemovedEvent().RemoveListener(&removed);
  }
  void OnAdded(ISkinDynamicObjectsDictionary::Entry& entry)
  {
    events.push_back(std::string("+") + entry.identifier);
    EXPECT_EQ(entry.object, dictionary.FindObject(entry.identifier)) << "added after the insertion";
  }
  void OnRemoved(ISkinDynamicObjectsDictionary::Entry& entry)
  {
    // The identifier is copied into a string, because the entry is about to be erased.
    events.push_back(std::string("-") + entry.identifier);
    EXPECT_EQ(entry.object, dictionary.FindObject(entry.identifier)) << "removed before the erasure";
  }

  CDynamicObjectsDictionary& dictionary;
  std::vector<std::string> events;
  // Default member initializers run before the constructor's body, so both commands are bound to
  // this recorder when they are registered.
  Tessel::Core::TArgCommand<CEventRecorder, ISkinDynamicObjectsDictionary::Entry&> added{this, &CEventRecorder::OnAdded};
  Tessel::Core::TArgCommand<CEventRecorder, ISkinDynamicObjectsDictionary::Entry&> removed{this,
                                                                                       &CEventRecorder::OnRemoved};
};

TEST(CDynamicObjectsDictionary, ADuplicateIdentifierIsRefusedAndDisposedOf)
{
  for (const bool withLog : {true, false})
  {
    SCOPED_TRACE(withLog ? "with a log" : "without a log");
    CMemMessageLog log;
    CDynamicObjectsDictionary dictionary(withLog ? &log : nullptr);
    int alive = 0;
    auto* first = new CCounted(alive);
    EXPECT_TRUE(dictionary.AddObject("a", first, 1));
    // With 1, AddObject takes the object over even when it refuses it: alive rises to 2 as the
    // argument is made and is back at 1 after the call. The caller must not use or delete that
    // object.
    EXPECT_FALSE(dictionary.AddObject("a", new CCounted(alive), 1));
    EXPECT_EQ(1, alive) << "the refused owned object is deleted";
    EXPECT_EQ(first, dictionary.FindObject("a"));
    if (withLog)
    {
      ASSERT_EQ(1u, log.GetMessages().size());
      EXPECT_EQ(CMemMessageLog::kError, log.GetMessages()[0].kind);
      EXPECT_STREQ("'a' : this object identifier already exists, use another identifier.",
                   log.GetMessages()[0].text.GetString());
    }
    // A second registration of the very object stored never deletes it.
    EXPECT_FALSE(dictionary.AddObject("a", first, 1));
    // Deleting the refused object here would leave the stored entry pointing at a destroyed one.
    EXPECT_EQ(1, alive);
    EXPECT_EQ(first, dictionary.FindObject("a"));
  }
}

TEST(CDynamicObjectsDictionary, EmptyIdentifiersAndNullObjectsAreRefused)
{
  CMemMessageLog log;
  CDynamicObjectsDictionary dictionary(&log);
  int alive = 0;
  EXPECT_FALSE(dictionary.AddObject(nullptr, new CCounted(alive), 1));
  EXPECT_FALSE(dictionary.AddObject("", new CCounted(alive), 1));
  EXPECT_FALSE(dictionary.AddObject("x", nullptr, 1));
  EXPECT_EQ(0, alive);
  // Three calls were refused but two errors logged, so at least one refusal is silent.
  EXPECT_EQ(2, log.GetMessagesCountOfType(CMemMessageLog::kError));
  EXPECT_EQ(nullptr, dictionary.FindObject(""));
  EXPECT_EQ(nullptr, dictionary.FindObject(nullptr));
  EXPECT_EQ(nullptr, dictionary.FindObject("x"));
}

TEST(CDynamicObjectsDictionary, RemoveAndDeleteFollowTheOwnership)
{
  CDynamicObjectsDictionary dictionary;
  CEventRecorder recorder(dictionary);
  int alive = 0;
  CCounted kept(alive);
  ASSERT_TRUE(dictionary.AddObject("kept", &kept, 0));
  ASSERT_TRUE(dictionary.AddObject("owned", new CCounted(alive), 1));
  ASSERT_TRUE(dictionary.AddObject("removed", new CCounted(alive), 1));
  // The local object counts too: kept and the two owned ones make 3.
  EXPECT_EQ(3, alive);

  // This drops the entry without deleting the object, which is a local and must not be passed to
  // delete.
  dictionary.DeleteObject("kept");
  dictionary.DeleteObject("owned");
  EXPECT_EQ(2, alive) << "only the owned object is deleted";

  int owned = -1;
  // RemoveObject hands the object back undeleted and reports through the flag whether the
  // dictionary owned it. As it was added with 1, the caller now has to delete it, which the
  // unique_ptr does.
  std::unique_ptr<IDynamicObject> removed(dictionary.RemoveObject("removed", &owned));
  EXPECT_NE(nullptr, removed);
  EXPECT_EQ(1, owned);
  EXPECT_EQ(2, alive) << "a removed object survives";
  EXPECT_EQ(nullptr, dictionary.FindObject("removed"));

  // -1 is neither of the two ownership values used here, so a write to the flag by a failed
  // removal would show.
  owned = -1;
  EXPECT_EQ(nullptr, dictionary.RemoveObject("absent", &owned));
  EXPECT_EQ(nullptr, dictionary.RemoveObject(nullptr, &owned));
  EXPECT_EQ(-1, owned) << "the flag is untouched";
  dictionary.DeleteObject("absent");
  dictionary.DeleteObject(nullptr);
  // DeleteObject and RemoveObject both notify, whether the object was owned or not. The failed
  // calls on absent and null identifiers add nothing to the list.
  EXPECT_EQ((std::vector<std::string>{"+kept", "+owned", "+removed", "-kept", "-owned", "-removed"}),
            recorder.events);
}

TEST(CDynamicObjectsDictionary, ClearAndDestructionDeleteOwnedObjectsSilently)
{
  struct CCount
  {
    void On(ISkinDynamicObjectsDictionary::Entry&) { ++events; }
    int events = 0;
    Tessel::Core::TArgCommand<CCount, ISkinDynamicObjectsDictionary::Entry&> command{this, &CCount::On};
  } listener;
  // The counter, the kept object and the listener live outside the inner block, so they can still
  // be checked after the dictionary's destruction.
  int alive = 0;
  CCounted kept(alive);
  {
    CDynamicObjectsDictionary dictionary;
    dictionary.AddObject("a", new CCounted(alive), 1);
    dictionary.AddObject("b", &kept, 0);
    // The listener joins after the first two additions, so the single event counted below comes
    // from the AddObject after Clear. That also shows that Clear leaves the listeners registered.
    dictionary.GetObjectAddedEvent().AddListener(&listener.command);
    dictionary.GetObjectRemovedEvent().AddListener(&listener.command);
    dictionary.Clear();
    EXPECT_EQ(1, alive);
    EXPECT_EQ(nullptr, dictionary.FindObject("a"));
    EXPECT_EQ(nullptr, dictionary.FindObject("b"));
    EXPECT_TRUE(dictionary.AddObject("a", new CCounted(alive), 1)) << "usable after Clear";
    EXPECT_EQ(1, listener.events);
  }
  EXPECT_EQ(1, alive) << "destruction deletes the owned object only";
  EXPECT_EQ(1, listener.events) << "neither Clear nor destruction notifies";
}

TEST(CDynamicObjectsDictionary, IdentifiersDifferingInCaseAreDifferentEntries)
{
  CDynamicObjectsDictionary dictionary;
  CDynamicObject lower;
  CDynamicObject upper;
  EXPECT_TRUE(dictionary.AddObject("gain", &lower, 0));
  // Were case ignored, this second call would be refused as a duplicate.
  EXPECT_TRUE(dictionary.AddObject("Gain", &upper, 0));
  EXPECT_EQ(&lower, dictionary.FindObject("gain"));
  EXPECT_EQ(&upper, dictionary.FindObject("Gain"));
  EXPECT_EQ(nullptr, dictionary.FindObject("GAIN"));
}

TEST(CDynamicObjectsDictionary, IteratorsWalkEveryEntry)
{
  CDynamicObjectsDictionary dictionary;
  {
    std::unique_ptr<Tessel::Containers::TIConstValueIterator<const char*>> ids(dictionary.GetIdentifiers());
    EXPECT_TRUE(ids->IsAtEnd()) << "a new iterator stands at the end";
    ids->GoToFirst();
    EXPECT_TRUE(ids->IsAtEnd());
    std::unique_ptr<Tessel::Containers::TIIterator<IDynamicObject>> objects(dictionary.GetObjects());
    objects->First();
    EXPECT_TRUE(objects->IsDone());
    objects->Next();
    EXPECT_TRUE(objects->IsDone()) << "Next at the end stays there";
    std::unique_ptr<Tessel::Containers::TIConstIterator<IDynamicObject>> constObjects(dictionary.GetConstObjects());
    constObjects->First();
    EXPECT_TRUE(constObjects->IsDone());
  }

  CDynamicObject objects[300];
  std::map<std::string, const IDynamicObject*> expected;
  for (int i = 0; i < 300; ++i)
  {
    const std::string id = "id" + std::to_string(i);
    ASSERT_TRUE(dictionary.AddObject(id.c_str(), &objects[i], 0));
    expected[id] = &objects[i];
  }
  // Comparing maps checks that each identifier comes with its own object without relying on the
  // order of the walk. An entry skipped or visited twice in place of another would leave seen
  // smaller than expected.
  std::map<std::string, const IDynamicObject*> seen;
  std::unique_ptr<Tessel::Containers::TIConstValueIterator<const char*>> ids(dictionary.GetIdentifiers());
  std::unique_ptr<Tessel::Containers::TIIterator<IDynamicObject>> walk(dictionary.GetObjects());
  std::unique_ptr<Tessel::Containers::TIConstIterator<IDynamicObject>> constWalk(dictionary.GetConstObjects());
  // The three iterators move in step and must agree on the order, as the identifier of one is
  // paired with the object of another. Each has to be sent to the first entry, since a new
  // identifier iterator stands at the end. The ASSERTs keep Current from being called past the
  // end.
  for (ids->GoToFirst(), walk->First(), constWalk->First(); !ids->IsAtEnd(); ids->GoToNext(), walk->Next(),
       constWalk->Next())
  {
    ASSERT_FALSE(walk->IsDone());
    ASSERT_FALSE(constWalk->IsDone());
    EXPECT_EQ(&walk->Current(), &constWalk->Current());
    seen[ids->GetValue()] = &walk->Current();
  }
  // The identifiers ended the loop; the objects must end at the same step, or there were more
  // objects than identifiers.
  EXPECT_TRUE(walk->IsDone());
  EXPECT_EQ(expected, seen);
}

TEST(CDynamicObjectsDictionary, MessageLogCanBeReplaced)
{
  CMemMessageLog first;
  CMemMessageLog second;
  CDynamicObjectsDictionary dictionary(&first);
  // SetMessageLog returns the log it replaces, so a caller can put the earlier one back. Null is
  // accepted and leaves the dictionary without a log.
  EXPECT_EQ(&first, dictionary.SetMessageLog(&second));
  EXPECT_EQ(&second, dictionary.GetMessageLog());
  EXPECT_EQ(&second, dictionary.SetMessageLog(nullptr));
  EXPECT_EQ(nullptr, dictionary.GetMessageLog());
}

} // namespace
