#include <gtest/gtest.h>

#include <string>

#include "gui/cocoa/CLockedObjectList.h"
#include "gui/cocoa/IObjectAdapter.h"

namespace Tessel::GUI {
namespace {

// An adapter that writes what happens to it into a journal and leaves its
// list when it is deleted, as the widget adapters do; it may take another
// adapter down with it.
class CJournalAdapter : public IObjectAdapter
{
public:
  CJournalAdapter(char name, std::string& journal, CLockedObjectList& list)
    : m_name(name), m_journal(journal), m_list(list)
  {
    m_list.Add(this);
  }
  ~CJournalAdapter() override
  {
    m_journal += std::string("~") + m_name;
    m_list.Remove(this);
    delete m_companion;
  }

  void DetachView() override { m_journal += std::string("d") + m_name; }

  CJournalAdapter* m_companion = nullptr;

private:
  char m_name;
  std::string& m_journal;
  CLockedObjectList& m_list;
};

TEST(CLockedObjectListTest, DetachAndDeleteAllDetachesThenDeletesEachInOrder)
{
  std::string journal;
  {
    CLockedObjectList list;
    new CJournalAdapter('a', journal, list);
    auto* b = new CJournalAdapter('b', journal, list);
    // Deleting b deletes c, which leaves the list before its turn.
    b->m_companion = new CJournalAdapter('c', journal, list);
    new CJournalAdapter('d', journal, list);
    EXPECT_EQ(4, list.GetCount());
    EXPECT_TRUE(list.Contains(b));
    list.DetachAndDeleteAll();
    EXPECT_EQ("da~adb~b~cdd~d", journal);
    EXPECT_EQ(0, list.GetCount());

    // What is left at the list's end goes the same way.
    journal.clear();
    new CJournalAdapter('e', journal, list);
  }
  EXPECT_EQ("de~e", journal);
}

TEST(CLockedObjectListTest, RemoveTakesOutEveryEntryOfTheObject)
{
  std::string journal;
  CLockedObjectList list;
  CJournalAdapter* a = new CJournalAdapter('a', journal, list);
  list.Add(a);
  list.Add(nullptr);
  EXPECT_EQ(3, list.GetCount());
  list.Remove(a);
  EXPECT_FALSE(list.Contains(a));
  EXPECT_EQ(1, list.GetCount());
  delete a;
  list.DetachAndDeleteAll();
  EXPECT_EQ("~a", journal);
}

} // namespace
} // namespace Tessel::GUI
