/*
 * Groups identifiers that can reach one another along link edges and reports the groups that two
 * or more links hold together. AddLink numbers each identifier on first sight and stores an edge
 * per source and target pair, tagged with the link's number. FindLoops then splits the nodes into
 * components and compares the tags of the edges that stay inside one. It changes nothing stored,
 * so more links can be added and the search run again.
 */
#include "Tessel/SkinEngine/CLinkLoopFinder.h"

#include <algorithm>
#include <cstddef>

namespace Tessel::SkinEngine {

void CLinkLoopFinder::AddLink(const std::vector<std::string>& sources, const std::vector<std::string>& targets)
{
  const int link = m_links++;
  for (const std::string& source : sources)
  {
    const int from = NodeOf(source);
    for (const std::string& target : targets)
    {
      const int to = NodeOf(target);
      m_edges[static_cast<std::size_t>(from)].push_back(CEdge{to, link});
    }
  }
}

int CLinkLoopFinder::NodeOf(const std::string& id)
{
  const auto found = m_nodes.find(id);
  if (found != m_nodes.end())
    return found->second;
  // Ids and edge lists grow together, so a node's number indexes both.
  const int node = static_cast<int>(m_ids.size());
  m_nodes.emplace(id, node);
  m_ids.push_back(id);
  m_edges.emplace_back();
  return node;
}

std::vector<int> CLinkLoopFinder::FindComponents(int& count) const
{
  const int nodes = static_cast<int>(m_ids.size());
  std::vector<int> index(static_cast<std::size_t>(nodes), -1);
  std::vector<int> low(static_cast<std::size_t>(nodes), 0);
  std::vector<bool> onStack(static_cast<std::size_t>(nodes), false);
  std::vector<int> component(static_cast<std::size_t>(nodes), -1);
  std::vector<int> stack;
  // The depth-first walk: a node and the next of its edges to follow.
  std::vector<std::pair<int, std::size_t>> walk;
  int next = 0;
  count = 0;
  for (int root = 0; root < nodes; ++root)
  {
    if (index[static_cast<std::size_t>(root)] >= 0)
      continue;
    walk.emplace_back(root, 0);
    while (!walk.empty())
    {
      const int node = walk.back().first;
      const auto n = static_cast<std::size_t>(node);
      // Adding to walk can move its entries and leave this reference dangling, so the edge is
      // advanced before the push and the loop then starts afresh.
      std::size_t& edge = walk.back().second;
      if (edge == 0 && index[n] < 0)
      {
        index[n] = low[n] = next++;
        stack.push_back(node);
        onStack[n] = true;
      }
      if (edge < m_edges[n].size())
      {
        const auto to = static_cast<std::size_t>(m_edges[n][edge++].to);
        if (index[to] < 0)
          walk.emplace_back(static_cast<int>(to), 0);
        else if (onStack[to])
          low[n] = std::min(low[n], index[to]);
        continue;
      }
      walk.pop_back();
      if (!walk.empty())
      {
        const auto parent = static_cast<std::size_t>(walk.back().first);
        // Does what a return from recursion would; a child that closes its own component has a low
        // above the parent's index and changes nothing.
        low[parent] = std::min(low[parent], low[n]);
      }
      // Only the first visited node of a component keeps low equal to its index; the others stay
      // on the stack until that node closes the component.
      if (low[n] != index[n])
        continue;
      int member = -1;
      do
      {
        member = stack.back();
        stack.pop_back();
        onStack[static_cast<std::size_t>(member)] = false;
        component[static_cast<std::size_t>(member)] = count;
      } while (member != node);
      ++count;
    }
  }
  return component;
}

std::vector<std::vector<std::string>> CLinkLoopFinder::FindLoops() const
{
  int count = 0;
  const std::vector<int> component = FindComponents(count);
  // The links whose edges stay inside each component: a loop needs two.
  std::vector<int> firstLink(static_cast<std::size_t>(count), -1);
  std::vector<bool> loops(static_cast<std::size_t>(count), false);
  // Link 0 from a to b and link 1 from b to a put both in one component with two tags, a loop; a
  // single link from {a, b} to {a, b} leaves one tag and no loop.
  for (std::size_t from = 0; from < m_edges.size(); ++from)
    for (const CEdge& edge : m_edges[from])
    {
      const auto c = static_cast<std::size_t>(component[from]);
      if (component[static_cast<std::size_t>(edge.to)] != component[from])
        continue;
      if (firstLink[c] < 0)
        firstLink[c] = edge.link;
      else if (firstLink[c] != edge.link)
        loops[c] = true;
    }
  std::vector<std::vector<std::string>> result;
  // Where each component's loop sits in result, -1 until its first node comes.
  std::vector<int> slot(static_cast<std::size_t>(count), -1);
  for (std::size_t node = 0; node < m_ids.size(); ++node)
  {
    const auto c = static_cast<std::size_t>(component[node]);
    if (!loops[c])
      continue;
    if (slot[c] < 0)
    {
      slot[c] = static_cast<int>(result.size());
      result.emplace_back();
    }
    result[static_cast<std::size_t>(slot[c])].push_back(m_ids[node]);
  }
  return result;
}

void CLinkLoopFinder::Clear()
{
  m_nodes.clear();
  m_ids.clear();
  m_edges.clear();
  m_links = 0;
}

} // namespace Tessel::SkinEngine
