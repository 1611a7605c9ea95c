#pragma once

// A screen test's row: a desktop of its own, with the window manager as
// installed or without one (the row's parameter, or a suite's one choice),
// and a user at the host's editor held open on it (`user`: eyes and a
// hand). A row opens the editor first.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/rtas/CScreenUser.h"

namespace Tessel::Testing {

class CScreenFixture : public ::testing::TestWithParam<bool>
{
public:
  // Names a row's parameter in the test's name.
  static std::string WindowManagerName(const ::testing::TestParamInfo<bool>& info)
  {
    return info.param ? "Openbox" : "NoWindowManager";
  }

protected:
  CScreenFixture() : CScreenFixture(GetParam()) {}
  // For a suite whose rows run on one kind of desktop only.
  explicit CScreenFixture(bool windowManager) : desktop(windowManager) {}

  // Starts the host's editor on the desktop (with the extra arguments, on
  // the module, with the variables in its environment) and waits until the
  // editor's window shows.
  ::testing::AssertionResult Open(const std::vector<std::string>& arguments = {},
                                  const std::filesystem::path& module = kScreenModule,
                                  const std::vector<std::string>& environment = {})
  {
    if (!desktop.IsReady())
      return ::testing::AssertionFailure() << "the desktop did not start";
    if (!desktop.Open(arguments, module, environment))
      return ::testing::AssertionFailure() << "no editor showed: " << desktop.HostErrors();
    return ::testing::AssertionSuccess();
  }

  // Named as a row tells its story: a desktop, a user at the editor shown
  // on it.
  CDesktop desktop;
  CScreenUser user{desktop};
};

} // namespace Tessel::Testing
