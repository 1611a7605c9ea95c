#pragma once

#include <string>
#include <vector>

#include "datamodel/Objects/CAction.h"
#include "tests/support/CFunctionCommand.h"

namespace Tessel::Testing {

// A named action (as a menu shows it) that logs "<name> ran" at each run
// and "<name> deleted" at its deletion, so that a test reads what a menu
// chose and what it let go in one list. The log outlives the action.
class CLoggedAction : public DataModel::Objects::CAction
{
public:
  CLoggedAction(const char* name, std::vector<std::string>& log, bool enabled = true)
    : CAction(new CFunctionCommand([this] { m_log.push_back(m_name + " ran"); }), 1), m_name(name), m_log(log)
  {
    GetActionInfo().SetName(name);
    SetEnabled(enabled);
  }
  ~CLoggedAction() override { m_log.push_back(m_name + " deleted"); }

private:
  std::string m_name;
  std::vector<std::string>& m_log;
};

} // namespace Tessel::Testing
