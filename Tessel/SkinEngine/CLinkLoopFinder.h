#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace Tessel::SkinEngine {

// Finds the loops that a model's links make between its objects, by
// identifier, so that the factory can warn about them: each link feeds its
// targets from its sources, and a loop is a group of objects that feed one
// another through two links or more (a link that writes one of its own
// sources guards itself and alone makes no loop).
class CLinkLoopFinder
{
public:
  // The link feeds every target from every source.
  void AddLink(const std::vector<std::string>& sources, const std::vector<std::string>& targets);

  // Each loop's objects, in the order they were first named; loops in the
  // order of their first object.
  std::vector<std::vector<std::string>> FindLoops() const;

  void Clear();

private:
  struct CEdge
  {
    int to;
    int link;
  };

  int NodeOf(const std::string& id);
  // The strongly connected component of every node (Tarjan's algorithm,
  // without recursion: a long chain of links must not exhaust the stack).
  std::vector<int> FindComponents(int& count) const;

  std::unordered_map<std::string, int> m_nodes;
  std::vector<std::string> m_ids;
  std::vector<std::vector<CEdge>> m_edges;
  int m_links = 0;
};

} // namespace Tessel::SkinEngine
