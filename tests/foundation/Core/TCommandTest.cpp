/*
 * Calls member functions through the command templates and their abstract interfaces, covering
 * plain, const, argument-taking and value-returning members. One class pair tells virtual dispatch
 * from a direct call, and CCommandTarget logs or counts its calls so that the tests can compare
 * order, arguments and results. Commands hold a target and a member pointer, so each target is
 * declared before the commands that use it.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/Core/TArgCommand.h"
#include "foundation/Core/TArgReturnCommand.h"
#include "foundation/Core/TCommand.h"
#include "foundation/Core/TConstArgCommand.h"
#include "foundation/Core/TConstCommand.h"
#include "foundation/Core/TReturnCommand.h"

using namespace Tessel::Core;

namespace {

class CBase
{
public:
  virtual ~CBase() = default;
  virtual std::string Name(int tag) { return "base" + std::to_string(tag); }
  std::string Plain(int tag) { return "plain" + std::to_string(tag); }
};

class CDerived : public CBase
{
public:
  std::string Name(int tag) override { return "derived" + std::to_string(tag); }
  // Hides CBase::Plain instead of overriding it, so a call through a CBase member pointer never
  // arrives here.
  std::string Plain(int tag) { return "hidden" + std::to_string(tag); }
};

class CCommandTarget
{
public:
  void Touch() { m_log += "touch;"; }
  void Look() const { m_log += "look;"; }
  void Take(float value) { m_log += "take" + std::to_string(value) + ";"; }
  void See(const std::string& text) const { m_log += "see" + text + ";"; }
  // Alternates, true on odd calls and false on even ones, so a result reused from an earlier run
  // would show.
  bool Answer() { ++m_answers; return m_answers % 2 == 1; }

  mutable std::string m_log;
  int m_answers = 0;
};

} // namespace

TEST(TCommand, MemberPointerDispatch)
{
  CDerived derived;
  // A pointer to a virtual member reaches the override of the target's
  // dynamic type; a pointer to a non-virtual member calls exactly that member.
  TArgReturnCommand<CBase, std::string, int> virtualCommand(&derived, &CBase::Name);
  TArgReturnCommand<CBase, std::string, int> plainCommand(&derived, &CBase::Plain);
  // Running through the interface checks the command's own virtual Execute as well as the member
  // pointer inside it.
  TIArgReturnCommand<std::string, int>& viaVirtual = virtualCommand;
  TIArgReturnCommand<std::string, int>& viaPlain = plainCommand;
  EXPECT_EQ(viaVirtual.Execute(7), "derived7");
  EXPECT_EQ(viaPlain.Execute(3), "plain3");
}

TEST(TCommand, ReturnCommandReturnsEachRunsResult)
{
  CCommandTarget target;
  TReturnCommand<CCommandTarget, bool> command(&target, &CCommandTarget::Answer);
  TIReturnCommand<bool>& run = command;
  EXPECT_TRUE(run.Execute());
  EXPECT_FALSE(run.Execute());
  EXPECT_EQ(target.m_answers, 2);
}

TEST(TCommand, EachTemplateCallsItsMemberWithTheArgument)
{
  CCommandTarget target;
  // The const reference makes the const templates prove that they accept a target they may not
  // modify.
  const CCommandTarget& constTarget = target;
  TCommand<CCommandTarget> touch(&target, &CCommandTarget::Touch);
  TConstCommand<CCommandTarget> look(&constTarget, &CCommandTarget::Look);
  TArgCommand<CCommandTarget, float> take(&target, &CCommandTarget::Take);
  TConstArgCommand<CCommandTarget, const std::string&> see(&constTarget, &CCommandTarget::See);

  ICommand* plain[] = {&touch, &look};
  for (ICommand* command : plain)
    command->Execute();
  static_cast<TIArgCommand<float>&>(take).Execute(0.5f);
  static_cast<TIArgCommand<const std::string&>&>(see).Execute("x");
  // std::to_string writes six decimals for a float, hence 0.500000.
  EXPECT_EQ(target.m_log, "touch;look;take0.500000;seex;");
}
