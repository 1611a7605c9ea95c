#include "Tessel/SkinEngine/CFormulaSyntaxTree.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

// Last: it defines a macro per token type.
#include "Tessel/SkinEngine/FormulaParser.h"

namespace {

using Tessel::SkinEngine::CFormulaSyntaxTree;

// Formulas are compiled on the GUI thread and on the model's message-loop
// thread at once; the recognisers share only constant tables.
TEST(CFormulaSyntaxTreeThreads, ParsesOnSeveralThreadsAtOnce)
{
  struct SCase
  {
    const char* formula;
    ANTLR3_UINT32 rootType; // 0: no tree
  };
  static const SCase cases[] = {
    {"1 + 2 * 3", PLUS},
    {"max(a, -b) ^ 2", POW},
    {"not (x or y)", NOT},
    {"1 + ?2", PLUS},
    {"a & b", 0},
    {"(1", 0},
  };
  std::atomic<int> mismatches{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 25; ++i)
        for (const SCase& c : cases)
        {
          CFormulaSyntaxTree tree(c.formula);
          pANTLR3_BASE_TREE root = tree.GetRoot();
          const ANTLR3_UINT32 type = root != nullptr ? root->getType(root) : 0;
          if (type != c.rootType)
            ++mismatches;
        }
    });
  for (std::thread& thread : threads)
    thread.join();
  EXPECT_EQ(mismatches.load(), 0);
}

} // namespace
