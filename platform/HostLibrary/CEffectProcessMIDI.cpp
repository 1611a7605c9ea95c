/*
 * Tracks which MIDI nodes are attached to a process, without owning them. A registered node
 * appears in one of the two lists and points back here through m_process, so registration,
 * shut-down and node destruction have to change both sides together. StartMIDI must succeed before
 * a node can be registered, and ShutDownMIDI returns to the state before it.
 */
#include "platform/HostLibrary/CEffectProcessMIDI.h"

#include <algorithm>

#include "platform/HostLibrary/CMIDIInputNode.h"
#include "platform/HostLibrary/CMIDIOutputNode.h"
#include "platform/HostLibrary/HostLibraryStatus.h"

namespace Tessel::Platform::HostLibrary {

namespace {

template <typename TNode>
TNode* NodeAt(const std::vector<TNode*>& nodes, int32_t index)
{
  return index >= 0 && index < static_cast<int32_t>(nodes.size()) ? nodes[static_cast<std::size_t>(index)] : nullptr;
}

// Compares addresses only, and leaves a list that does not hold the node unchanged.
template <typename TNode>
void Remove(std::vector<TNode*>& nodes, const CMIDINode* node)
{
  nodes.erase(std::remove(nodes.begin(), nodes.end(), node), nodes.end());
}

} // namespace

CEffectProcessMIDI::CEffectProcessMIDI() = default;

CEffectProcessMIDI::~CEffectProcessMIDI()
{
  // Nodes outliving the process must not reach back into it.
  for (CMIDINode* node : m_inputs)
    node->m_process = nullptr;
  for (CMIDINode* node : m_outputs)
    node->m_process = nullptr;
}

int32_t CEffectProcessMIDI::StartMIDI()
{
  if (!m_available)
    return kErrMIDIUnavailable;
  // A second start succeeds as well and keeps the nodes registered so far.
  m_started = true;
  return kNoError;
}

int32_t CEffectProcessMIDI::ShutDownMIDI()
{
  if (!m_started)
    return kErrMIDIUnavailable;
  // The lists are the only way to reach the nodes, so the back pointers are reset before the lists
  // are cleared. A node that kept its pointer would still count as registered and be refused by a
  // later Register.
  for (CMIDINode* node : m_inputs)
    node->m_process = nullptr;
  for (CMIDINode* node : m_outputs)
    node->m_process = nullptr;
  m_inputs.clear();
  m_outputs.clear();
  m_started = false;
  return kNoError;
}

int32_t CEffectProcessMIDI::RegisterMIDIInputNode(CMIDIInputNode* node, uint16_t channelMask, int32_t flags)
{
  const int32_t status = Register(node, channelMask, flags);
  if (status == kNoError)
    m_inputs.push_back(node);
  return status;
}

int32_t CEffectProcessMIDI::RegisterMIDIOutputNode(CMIDIOutputNode* node, uint16_t channelMask)
{
  const int32_t status = Register(node, channelMask, 0);
  if (status == kNoError)
    m_outputs.push_back(node);
  return status;
}

CMIDIInputNode* CEffectProcessMIDI::GetMIDIInputNode(int32_t index) const
{
  return NodeAt(m_inputs, index);
}

CMIDIOutputNode* CEffectProcessMIDI::GetMIDIOutputNode(int32_t index) const
{
  return NodeAt(m_outputs, index);
}

int32_t CEffectProcessMIDI::Register(CMIDINode* node, uint16_t channelMask, int32_t flags)
{
  if (!m_started)
    return kErrMIDIUnavailable;
  // IsRegistered is also true for a node held by another process, so a node cannot end up in two
  // lists.
  if (node == nullptr || channelMask == 0 || node->IsRegistered())
    return kErrBadArgument;
  node->m_process = this;
  node->m_channelMask = channelMask;
  node->m_flags = flags;
  return kNoError;
}

// Called from a node's destructor, which does not say whether it was an input or an output, so
// both lists are searched.
void CEffectProcessMIDI::ForgetNode(CMIDINode* node)
{
  Remove(m_inputs, node);
  Remove(m_outputs, node);
  node->m_process = nullptr;
}

} // namespace Tessel::Platform::HostLibrary
