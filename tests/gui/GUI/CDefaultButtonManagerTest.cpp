#include <gtest/gtest.h>

#include <vector>

#include "gui/GUI/CDefaultButtonManager.h"
#include "tests/gui/GUI/CRecordingButton.h"

namespace Tessel::GUI {
namespace {

using Tessel::Testing::CRecordingButton;
using Calls = std::vector<bool>;

TEST(CDefaultButtonManagerTest, TheLastButtonMadeDefaultIsTheDefault)
{
  CRecordingButton a;
  CRecordingButton b;
  CDefaultButtonManager manager;
  EXPECT_EQ(manager.GetDefaultButton(), nullptr);

  manager.SetDefaultButton(&a);
  manager.SetDefaultButton(&b);
  EXPECT_EQ(manager.GetDefaultButton(), &b);
  EXPECT_EQ(a.defaults, (Calls{true, false}));
  EXPECT_EQ(b.defaults, Calls{true});

  // A later focus change of A, gained or lost, makes A default again.
  a.focusChanged.Notify();
  EXPECT_EQ(manager.GetDefaultButton(), &a);
  EXPECT_EQ(a.defaults, (Calls{true, false, true}));
  EXPECT_EQ(b.defaults, (Calls{true, false}));

  // The default made default again: both calls repeated on it.
  manager.SetDefaultButton(&a);
  EXPECT_EQ(a.defaults, (Calls{true, false, true, false, true}));
}

TEST(CDefaultButtonManagerTest, NullForgetsTheDefaultWithoutTellingIt)
{
  CRecordingButton b;
  CDefaultButtonManager manager;
  manager.SetDefaultButton(&b);
  manager.SetDefaultButton(nullptr);
  EXPECT_EQ(manager.GetDefaultButton(), nullptr);
  EXPECT_EQ(b.defaults, Calls{true});

  // Still registered: focus makes it default again, with no one to clear.
  b.focusChanged.Notify();
  EXPECT_EQ(manager.GetDefaultButton(), &b);
  EXPECT_EQ(b.defaults, (Calls{true, true}));
}

TEST(CDefaultButtonManagerTest, ARegisteredButtonHasOneCommandHoweverOftenMadeDefault)
{
  CRecordingButton a;
  CRecordingButton b;
  CDefaultButtonManager manager;
  for (int i = 0; i < 3; ++i)
  {
    manager.SetDefaultButton(&a);
    manager.SetDefaultButton(&b);
  }
  a.defaults.clear();
  b.defaults.clear();
  a.focusChanged.Notify();
  EXPECT_EQ(a.defaults, Calls{true});
  EXPECT_EQ(b.defaults, Calls{false});
}

TEST(CDefaultButtonManagerTest, DestructionRemovesTheCommandFromEveryButton)
{
  CRecordingButton a;
  CRecordingButton b;
  CRecordingButton never;
  {
    CDefaultButtonManager manager;
    manager.SetDefaultButton(&a);
    manager.SetDefaultButton(&b);
  }
  a.defaults.clear();
  b.defaults.clear();
  // A command left behind would call into the destroyed manager.
  a.focusChanged.Notify();
  b.focusChanged.Notify();
  never.focusChanged.Notify();
  EXPECT_TRUE(a.defaults.empty());
  EXPECT_TRUE(b.defaults.empty());
}

} // namespace
} // namespace Tessel::GUI
