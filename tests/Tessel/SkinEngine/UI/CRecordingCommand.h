#pragma once

#include <string>
#include <utility>

#include "foundation/Core/ICommand.h"
#include "tests/binding/GUI/COpenJournal.h"

namespace Tessel::Testing {

// A command that records its runs ("run <name>") and its deletion
// ("delete <name>") in the journal.
class CRecordingCommand : public Core::ICommand
{
public:
  CRecordingCommand(CJournal& journal, std::string name) : m_journal(journal), m_name(std::move(name)) {}
  ~CRecordingCommand() override { m_journal.calls.push_back("delete " + m_name); }
  void Execute() override { m_journal.calls.push_back("run " + m_name); }

private:
  CJournal& m_journal;
  std::string m_name;
};

} // namespace Tessel::Testing
