#pragma once

#include "datamodel/Objects/CActionInfo.h"
#include "datamodel/Objects/IConstAction.h"
#include "foundation/Core/CEnable.h"

namespace Tessel::Testing {

// Counts its runs whatever its enabled state, so that only the button can
// keep a disabled action from running.
class CCountedAction : public Core::CEnable, public virtual DataModel::Objects::IConstAction
{
public:
  DataModel::Objects::IConstActionInfo& GetInfo() override { return m_info; }
  void Execute() override { ++runs; }

  int runs = 0;

private:
  DataModel::Objects::CActionInfo m_info;
};

} // namespace Tessel::Testing
