#pragma once

#include "tests/binding/GUI/COpenJournal.h"

namespace Tessel::Testing {

// A native widget for a skin to own: records its creation as its base does,
// and its deletion ("delete <name>").
class CRecordingNativeWidget : public CRecordingChild
{
public:
  using CRecordingChild::CRecordingChild;
  ~CRecordingNativeWidget() override { m_journal.calls.push_back("delete " + m_name); }
};

} // namespace Tessel::Testing
