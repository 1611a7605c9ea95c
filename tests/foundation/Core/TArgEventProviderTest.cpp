/*
 * Sends an int argument through event providers, both to listeners directly and from one provider
 * to another. CListener logs its name with each value it receives and can notify a provider again
 * from inside its own run, so the log shows the order of nested calls.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/Core/TArgCommand.h"
#include "foundation/Core/TArgEventProvider.h"
#include "foundation/Core/TConstArgCommand.h"

using namespace Tessel::Core;

namespace {

struct CListener
{
  CListener(std::string& log, char name) : log(log), name(name) {}
  void Run(const int& value)
  {
    log += name + std::to_string(value) + " ";
    // The value test ends the recursion: 1 triggers a nested notification with 2, which triggers
    // no other.
    if (renotify && value == 1)
      renotify->Notify(value + 1);
  }

  std::string& log;
  char name;
  const TArgEventProvider<const int&>* renotify = nullptr;
  // Bound to this object's address, so a copied listener would carry a command that still calls
  // the original.
  TArgCommand<CListener, const int&> command{this, &CListener::Run};
};

} // namespace

TEST(TArgEventProvider, HandsTheArgumentToListenersWithTheSameReentrancyRules)
{
  TArgEventProvider<const int&> provider;
  std::string log;
  CListener a(log, 'A'), b(log, 'B'), c(log, 'C');
  b.renotify = &provider;
  provider.AddListener(&a.command);
  provider.AddListener(b.command);
  provider.AddListener(&c.command);
  provider.Notify(1);
  // B renotifies with 2 while it is running, so the nested pass reaches A and C but skips B; the
  // outer pass then goes on to C with 1.
  EXPECT_EQ(log, "A1 B1 A2 C2 C1 ");

  log.clear();
  provider.RemoveListener(&a.command);
  provider.Notify(5);
  EXPECT_EQ(log, "B5 C5 ");
}

TEST(TArgEventProvider, ForwardsThroughAConstArgumentCommandAndDeletesOnRequest)
{
  TArgEventProvider<const int&> upstream;
  TArgEventProvider<const int&> downstream;
  std::string log;
  CListener d(log, 'D');
  downstream.AddListener(&d.command);
  TIArgCommand<const int&>* forward =
    new TConstArgCommand<TIArgNotify<const int&>, const int&>(&downstream, &TIArgNotify<const int&>::Notify);
  upstream.AddListener(forward);
  upstream.Notify(3);
  EXPECT_EQ(log, "D3 ");

  // The pointer is passed by reference, which lets the call reset it to null after the deletion.
  upstream.RemoveListener(forward, true); // ASan reports a leak if not deleted
  EXPECT_EQ(forward, nullptr);
  upstream.Notify(4);
  EXPECT_EQ(log, "D3 ");
}
