/*
 * Binds an argument to a one-argument command so that it can run through the argument-free
 * ICommand interface. Each test builds a command on a CTarget, wraps it with a value, runs it and
 * then reads what the target recorded. The cases differ in how the argument is held: by value, by
 * reference or as a pointer.
 */
#include <gtest/gtest.h>

#include <vector>

#include "foundation/Core/TArgCommand.h"
#include "foundation/Core/TArgCommandWrapper.h"
#include "foundation/Core/TConstArgCommand.h"

using namespace Tessel::Core;

namespace {

struct CBox
{
  int value = 0;
};

class CTarget
{
public:
  void TakeFloat(float value) { floats.push_back(value); }
  // Keeps the address to prove identity and the value to show what the box held at the time of the
  // call.
  void TakeBox(CBox& box) { boxes.push_back(&box); seen.push_back(box.value); }
  void TakeText(const char* text) const { texts.push_back(text); }

  std::vector<float> floats;
  std::vector<CBox*> boxes;
  std::vector<int> seen;
  // Mutable so that the const TakeText can record its calls.
  mutable std::vector<const char*> texts;
};

} // namespace

TEST(TArgCommandWrapper, PassesTheStoredValueAtEveryRun)
{
  CTarget target;
  using Command = TArgCommand<CTarget, float>;
  TArgCommandWrapper<Command> wrapper(Command(&target, &CTarget::TakeFloat), 0.5f);
  ICommand& command = wrapper;
  command.Execute();
  command.Execute();
  EXPECT_EQ(target.floats, (std::vector<float>{0.5f, 0.5f}));
}

TEST(TArgCommandWrapper, ReferenceArgumentIsTheSameObjectNotACopy)
{
  CTarget target;
  CBox box;
  using Command = TArgCommand<CTarget, CBox&>;
  TArgCommandWrapper<Command> wrapper(Command(&target, &CTarget::TakeBox), box);
  wrapper.Execute();
  // Changed between the runs: a wrapper holding a copy would pass 0 twice, whereas the reference
  // makes the second run see 42.
  box.value = 42;
  wrapper.Execute();
  EXPECT_EQ(target.boxes, (std::vector<CBox*>{&box, &box}));
  EXPECT_EQ(target.seen, (std::vector<int>{0, 42}));
}

TEST(TArgCommandWrapper, WrapsConstArgumentCommands)
{
  CTarget target;
  const char* text = "text";
  using Command = TConstArgCommand<CTarget, const char*>;
  TArgCommandWrapper<Command> wrapper(Command(&target, &CTarget::TakeText), text);
  wrapper.Execute();
  ASSERT_EQ(target.texts.size(), 1u);
  EXPECT_EQ(target.texts[0], text); // the pointer, not a copy of the characters
}
