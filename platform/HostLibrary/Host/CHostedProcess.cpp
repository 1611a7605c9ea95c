/*
 * Runs one effect process on behalf of a host and checks what passes between them. Calls to the
 * process go through wrappers that test arguments, statuses, sizes and the guard bytes behind
 * buffers. Calls from the process arrive through the host interface and are stored in bounded
 * records, which the Take methods hand over and empty. Each rendered block queues MIDI input,
 * renders, and then collects MIDI output. Sent MIDI, host commands and the view rectangle share
 * one lock, automation has its own log, and records that find no room are counted.
 */
#include "platform/HostLibrary/Host/CHostedProcess.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <new>
#include <string>

#include "platform/HostLibrary/CCustomView.h"
#include "platform/HostLibrary/CEffectProcessMIDI.h"
#include "platform/HostLibrary/CEffectProcessRTAS.h"
#include "platform/HostLibrary/CEffectType.h"
#include "platform/HostLibrary/CMIDIInputNode.h"
#include "platform/HostLibrary/CMIDIOutputNode.h"
#include "platform/HostLibrary/CPluginControl.h"
#include "platform/HostLibrary/HostLibraryStatus.h"
#include "platform/HostLibrary/SChunkHeader.h"

namespace Tessel::Platform::HostLibrary {

namespace {

// A chunk type for messages: its four characters when printable, else hex.
std::string ChunkTypeText(uint32_t type)
{
  // Room for the longer form, ten characters of hex, and its terminator.
  char text[16];
  const unsigned char c[] = {static_cast<unsigned char>(type >> 24), static_cast<unsigned char>(type >> 16),
                             static_cast<unsigned char>(type >> 8), static_cast<unsigned char>(type)};
  if (std::all_of(std::begin(c), std::end(c), [](unsigned char x) { return x >= 0x20 && x <= 0x7E; }))
    std::snprintf(text, sizeof(text), "'%c%c%c%c'", c[0], c[1], c[2], c[3]);
  else
    std::snprintf(text, sizeof(text), "0x%08X", static_cast<unsigned>(type));
  return text;
}

// What a plug-in's answer to a chunk call means.
const char* StatusMeaning(int32_t status)
{
  switch (status)
  {
  case kErrBadArgument:
    return "it found the chunk malformed";
  case kErrUnknownChunk:
    return "the plug-in has no chunk of this type";
  case kErrNoHost:
    return "the plug-in has no host";
  default:
    return "a failure";
  }
}

// "Host library: chunk 'qrvn': set answered -3 (the plug-in has no chunk of
// this type)".
void ReportChunkAnswer(uint32_t type, const char* call, int32_t status)
{
  std::fprintf(stderr, "Host library: chunk %s: %s answered %d (%s)\n", ChunkTypeText(type).c_str(), call, status,
               StatusMeaning(status));
}

// Bytes behind every buffer handed to the plug-in, to catch writes past it.
constexpr std::size_t kGuardBytes = 16;
constexpr char kGuardByte = '\x5A';

bool GuardIntact(const std::vector<char>& buffer, std::size_t from)
{
  return std::all_of(buffer.begin() + static_cast<std::ptrdiff_t>(from), buffer.end(),
                     [](char c) { return c == kGuardByte; });
}

bool GuardIntact(const std::vector<uint8_t>& buffer, std::size_t from)
{
  return std::all_of(buffer.begin() + static_cast<std::ptrdiff_t>(from), buffer.end(),
                     [](uint8_t c) { return c == static_cast<uint8_t>(kGuardByte); });
}

// Lets write fill a buffer of length bytes, then reads the text back, or ""
// when it wrote past the buffer or left the text unterminated.
template <typename TWrite>
std::string ReadText(int32_t length, const char* what, int32_t number, TWrite write)
{
  // A negative length gives no room, yet write still receives the length as it was passed. With no
  // room the guard starts at the first byte, so any changed byte there is reported.
  const std::size_t room = length > 0 ? static_cast<std::size_t>(length) : 0;
  std::vector<char> buffer(room + kGuardBytes, kGuardByte);
  write(buffer.data(), length);
  // Checked before the text is read, since a control that overran its buffer gives no text at all,
  // even if a terminator lies within the room.
  if (!GuardIntact(buffer, room))
  {
    std::fprintf(stderr, "Host library: control %d wrote its %s past the %d bytes given\n", number, what, length);
    return std::string();
  }
  if (room == 0)
    return std::string();
  // The search stops at room, so the guard bytes are never taken for text.
  const void* end = std::memchr(buffer.data(), '\0', room);
  if (end == nullptr)
  {
    std::fprintf(stderr, "Host library: control %d left its %s unterminated in %d bytes\n", number, what, length);
    return std::string();
  }
  return std::string(static_cast<const char*>(buffer.data()), static_cast<const char*>(end));
}

int32_t ReadChunkSize(const std::vector<uint8_t>& record)
{
  // Copied out byte by byte, because a stored record is plain bytes with no header object in it.
  // The caller makes sure the record reaches past this field.
  int32_t size = 0;
  std::memcpy(&size, record.data() + offsetof(SChunkHeader, size), sizeof(size));
  return size;
}

uint32_t ReadChunkType(const std::vector<uint8_t>& record)
{
  uint32_t type = 0;
  std::memcpy(&type, record.data() + offsetof(SChunkHeader, type), sizeof(type));
  return type;
}

// A stored record as the process receives it: a working copy with a header
// object at its start.
SChunkHeader* PrepareRecord(const std::vector<uint8_t>& stored, std::vector<uint8_t>& copy)
{
  // The process works on the copy, so whatever it changes leaves the stored record alone. The
  // returned pointer leads into copy and is valid only while copy is neither resized nor
  // destroyed.
  copy = stored;
  SChunkHeader header;
  // The header is saved first because the placement new below starts a new object over the same
  // bytes and must give it the same contents.
  std::memcpy(&header, copy.data(), sizeof(header));
  return new (copy.data()) SChunkHeader(header);
}

// A stored record must hold its header and be exactly as long as it says.
bool IsWholeRecord(const std::vector<uint8_t>& chunk, const char* action)
{
  // The length test comes first, so the header is read only from a record that holds one. A
  // negative size turns into a huge unsigned number and cannot match.
  if (chunk.size() < static_cast<std::size_t>(kChunkHeaderSize) ||
      static_cast<std::size_t>(ReadChunkSize(chunk)) != chunk.size())
  {
    std::fprintf(stderr, "Host library: cannot %s a chunk of %zu bytes whose header says %d\n", action, chunk.size(),
                 chunk.size() >= sizeof(int32_t) ? ReadChunkSize(chunk) : 0);
    return false;
  }
  return true;
}

} // namespace

// The renderer and MIDI pointers are other views of the same process, null when it does not derive
// from that class; Render and the MIDI methods test them for that.
CHostedProcess::CHostedProcess(CEffectProcess* process, int32_t hostIdentifier, const CEffectType& type,
                               uint32_t manufacturerID, bool midiAvailable)
  : m_renderer(dynamic_cast<CEffectProcessRTAS*>(process)), m_midi(dynamic_cast<CEffectProcessMIDI*>(process)),
    m_type(type), m_manufacturerID(manufacturerID), m_process(process)
{
  // Reserved up front, so that appending up to the capacity later does not allocate.
  m_sentMIDI.reserve(kSentMIDICapacity);
  m_hostCommands.reserve(kHostCommandCapacity);
  // The host, the channel counts and the MIDI availability are in place before SetUpControls runs,
  // so the process can rely on them there. The controls are marked fixed only afterwards.
  m_process->AttachHost(this, hostIdentifier);
  m_process->m_inputChannels = static_cast<int16_t>(type.GetInputChannelCount());
  m_process->m_outputChannels = static_cast<int16_t>(type.GetOutputChannelCount());
  if (m_midi != nullptr)
    m_midi->m_available = midiAvailable;
  m_process->SetUpControls();
  m_process->m_controlsFixed = true;
}

CHostedProcess::~CHostedProcess()
{
  // A process whose view is still open gets its null port here, while it still exists.
  if (m_viewOpen)
    CloseView();
}

int32_t CHostedProcess::GetHostIdentifier() const
{
  return m_process->GetHostIdentifier();
}

int32_t CHostedProcess::GetControlCount() const
{
  return m_process->GetControlCount();
}

const CPluginControl* CHostedProcess::GetControl(int32_t number) const
{
  return m_process->GetControl(number);
}

std::string CHostedProcess::GetControlName(int32_t number, int32_t length) const
{
  const CPluginControl* control = GetControl(number);
  if (control == nullptr)
    return std::string();
  return ReadText(length, "name", number,
                  [control](char* buffer, int32_t size) { control->ControlName(buffer, size); });
}

std::string CHostedProcess::GetControlValueText(int32_t number, int32_t value, int32_t length) const
{
  const CPluginControl* control = GetControl(number);
  if (control == nullptr)
    return std::string();
  return ReadText(length, "value text", number,
                  [control, value](char* buffer, int32_t size) { control->ControlValueText(value, buffer, size); });
}

std::string CHostedProcess::GetControlUnitText(int32_t number, int32_t length) const
{
  const CPluginControl* control = GetControl(number);
  if (control == nullptr)
    return std::string();
  return ReadText(length, "unit", number,
                  [control](char* buffer, int32_t size) { control->ControlUnitText(buffer, size); });
}

bool CHostedProcess::TextToControlValue(int32_t number, const char* text, int32_t& value) const
{
  const CPluginControl* control = GetControl(number);
  if (control == nullptr)
  {
    std::fprintf(stderr, "Host library: no control %d to read a text for\n", number);
    return false;
  }
  // A null text reaches the control as an empty one, so a control's own handling of null is not
  // used on this path. Without a control, value is left untouched.
  value = control->TextToControlValue(text != nullptr ? text : "");
  return true;
}

int32_t CHostedProcess::GetControlValue(int32_t number) const
{
  return m_process->GetControlValue(number);
}

bool CHostedProcess::SetControlValue(int32_t number, int32_t value)
{
  // Tested here so that a bad number is logged; a refusal by the process itself gives false
  // without a message.
  if (GetControl(number) == nullptr)
  {
    std::fprintf(stderr, "Host library: no control %d to set\n", number);
    return false;
  }
  return m_process->SetControlValue(number, value) == kNoError;
}

int32_t CHostedProcess::GetMasterBypassControl() const
{
  return m_process->GetMasterBypassControl();
}

bool CHostedProcess::IsMasterBypassed() const
{
  return m_process->IsMasterBypassed();
}

std::vector<CHostedProcess::SAutomationEvent> CHostedProcess::TakeAutomationEvents()
{
  std::vector<SAutomationEvent> events;
  events.reserve(kAutomationLogCapacity);
  // Pops until the log is empty, oldest memory of room being reserved beforehand to spare repeated
  // growth.
  for (SAutomationEvent event{}; m_automation.Pop(event);)
    events.push_back(event);
  return events;
}

int32_t CHostedProcess::GetDroppedRecordCount() const
{
  // Relaxed order is enough, because the count does not announce any other data.
  return m_droppedRecords.load(std::memory_order_relaxed);
}

bool CHostedProcess::SetSampleRate(int32_t rate)
{
  if (rate <= 0)
  {
    std::fprintf(stderr, "Host library: sample rate %d refused\n", rate);
    return false;
  }
  return m_process->SetSampleRate(rate) == kNoError;
}

int32_t CHostedProcess::GetSampleRate() const
{
  return m_process->GetSampleRate();
}

bool CHostedProcess::ResetToDefaults()
{
  return m_process->ResetToDefaults() == kNoError;
}

bool CHostedProcess::GetFilterIntProperty(int32_t& value)
{
  // Set first, so value is 0 if the process answers without writing it.
  value = 0;
  return m_process->GetFilterIntProperty(&value) == kNoError;
}

int32_t CHostedProcess::GetInputChannelCount() const
{
  return m_process->GetInputChannelCount();
}

int32_t CHostedProcess::GetOutputChannelCount() const
{
  return m_process->GetOutputChannelCount();
}

bool CHostedProcess::Render(float** inputs, float** outputs, int32_t frames, const SMIDIEvent* events,
                            int32_t eventCount)
{
  if (m_renderer == nullptr)
  {
    std::fprintf(stderr, "Host library: instance %d cannot render\n", GetHostIdentifier());
    return false;
  }
  // A side without channels may have a null array; otherwise the array and the pointer of each
  // channel must be present.
  const auto buffersMissing = [](float** buffers, int32_t count) {
    if (count > 0 && buffers == nullptr)
      return true;
    for (int32_t i = 0; i < count; ++i)
    {
      if (buffers[i] == nullptr)
        return true;
    }
    return false;
  };
  // A block of 0 frames passes, but DeliverMIDI then refuses its events, since no offset lies
  // inside it.
  if (frames < 0 || eventCount < 0 || (eventCount > 0 && events == nullptr) ||
      buffersMissing(inputs, GetInputChannelCount()) || buffersMissing(outputs, GetOutputChannelCount()))
  {
    std::fprintf(stderr, "Host library: block of %d frames with %d MIDI events refused: missing buffers or events\n",
                 frames, eventCount);
    return false;
  }
  // The order matters: events must be queued before RenderAudio can read them, and the input
  // queues may be cleared only after it returns.
  const int32_t dropped = DeliverMIDI(events, eventCount, frames);
  m_renderer->RenderAudio(inputs, outputs, frames);
  CollectSentMIDI(dropped);
  return true;
}

bool CHostedProcess::SetMIDIChannel(int32_t channel)
{
  // 0 is accepted besides 1 to 16. The value is only stored for the process; DeliverMIDI filters
  // by each node's channel mask instead.
  if (m_midi == nullptr || channel < 0 || channel > 16)
  {
    std::fprintf(stderr, "Host library: MIDI channel %d refused\n", channel);
    return false;
  }
  m_midi->m_channel.store(channel, std::memory_order_relaxed);
  return true;
}

bool CHostedProcess::IsMIDIStarted() const
{
  return m_midi != nullptr && m_midi->IsMIDIStarted();
}

std::vector<SMIDIEvent> CHostedProcess::TakeSentMIDIEvents()
{
  std::vector<SMIDIEvent> events;
  // Allocated before the lock is taken, which keeps the lock short. The swap then leaves
  // m_sentMIDI empty but with its full capacity, so CollectSentMIDI can go on without allocating.
  events.reserve(kSentMIDICapacity);
  std::lock_guard<std::mutex> lock(m_recordsLock);
  events.swap(m_sentMIDI);
  return events;
}

std::vector<uint32_t> CHostedProcess::GetChunkTypes() const
{
  std::vector<uint32_t> types;
  for (int32_t i = 0; i < m_process->GetChunkDeclarationCount(); ++i)
    types.push_back(m_process->GetChunkDeclaration(i)->type);
  return types;
}

bool CHostedProcess::GetChunk(uint32_t type, std::vector<uint8_t>& chunk)
{
  int32_t size = 0;
  const int32_t sizeStatus = m_process->GetChunkSize(type, &size);
  // The announced size is checked before it is used to allocate, so a negative or oversized answer
  // never reaches the vector.
  if (sizeStatus != kNoError || size < kChunkHeaderSize || size > kMaxChunkSize)
  {
    std::fprintf(stderr, "Host library: chunk %s: size query answered %d (%s) with size %d\n",
                 ChunkTypeText(type).c_str(), sizeStatus,
                 sizeStatus == kNoError ? "success" : StatusMeaning(sizeStatus), size);
    return false;
  }
  std::vector<uint8_t> record(static_cast<std::size_t>(size) + kGuardBytes, static_cast<uint8_t>(kGuardByte));
  // The process receives a complete header and has to write only the actual size and its data.
  FillChunkHeader(record, type, size);
  const int32_t status = m_process->GetChunk(type, reinterpret_cast<SChunkHeader*>(record.data()));
  if (status != kNoError)
  {
    ReportChunkAnswer(type, "read", status);
    return false;
  }
  // Read again after the call, because the process may shorten the record. If it announced 100
  // bytes and wrote 80, the record is cut to 80, which also removes the guard; 101 would be
  // refused.
  const int32_t written = ReadChunkSize(record);
  if (!GuardIntact(record, static_cast<std::size_t>(size)) || written < kChunkHeaderSize || written > size ||
      ReadChunkType(record) != type)
  {
    std::fprintf(stderr, "Host library: chunk %s: the plug-in wrote %d bytes, or past the %d it announced\n",
                 ChunkTypeText(type).c_str(), written, size);
    return false;
  }
  record.resize(static_cast<std::size_t>(written));
  // The caller's chunk changes only here, so it keeps its old contents on every failure.
  chunk.swap(record);
  return true;
}

bool CHostedProcess::SetChunk(const std::vector<uint8_t>& chunk)
{
  if (!IsWholeRecord(chunk, "set"))
    return false;
  std::vector<uint8_t> copy;
  SChunkHeader* record = PrepareRecord(chunk, copy);
  const int32_t status = m_process->SetChunk(record->type, record);
  if (status != kNoError)
  {
    // The type comes from the stored chunk, since the process may have altered the header of its
    // copy.
    ReportChunkAnswer(ReadChunkType(chunk), "set", status);
    return false;
  }
  return true;
}

bool CHostedProcess::CompareChunk(const std::vector<uint8_t>& chunk, bool& isEqual)
{
  isEqual = false;
  if (!IsWholeRecord(chunk, "compare"))
    return false;
  std::vector<uint8_t> copy;
  SChunkHeader* record = PrepareRecord(chunk, copy);
  // A separate flag, so that isEqual stays false when the process sets it but then answers an
  // error.
  bool equal = false;
  const int32_t status = m_process->CompareChunk(record, &equal);
  if (status != kNoError)
  {
    ReportChunkAnswer(ReadChunkType(chunk), "compare", status);
    return false;
  }
  isEqual = equal;
  return true;
}

bool CHostedProcess::OpenView(void* port, SViewRect& rect)
{
  // The view is made first, so that the process's GetViewRect can already answer its rectangle.
  // The zero rectangle stands if that call writes nothing, and the port is set before the first
  // Draw.
  CCustomView* view = m_process->MakeView();
  rect = SViewRect{0, 0, 0, 0};
  m_process->GetViewRect(&rect);
  m_process->SetViewPort(port);
  // Set even when there is no view, because the port has been handed over either way. After a
  // false answer, CloseView or the destructor still takes it back.
  m_viewOpen = true;
  if (view == nullptr)
    return false;
  view->Draw(view->GetRect());
  return true;
}

void CHostedProcess::CloseView()
{
  // Only the port is withdrawn; the process keeps its view, and the next OpenView gets the same
  // one.
  m_process->SetViewPort(nullptr);
  m_viewOpen = false;
}

SViewRect CHostedProcess::GetViewRect() const
{
  // This is the rectangle last reported through ViewRectChanged, not the one OpenView returned.
  // The lock keeps a reader from seeing it half written.
  std::lock_guard<std::mutex> lock(m_recordsLock);
  return m_viewRect;
}

std::vector<SHostCommand> CHostedProcess::TakeHostCommands()
{
  std::vector<SHostCommand> commands;
  // As in TakeSentMIDIEvents, the new list is allocated outside the lock and takes the place of
  // the old one at full capacity.
  commands.reserve(kHostCommandCapacity);
  std::lock_guard<std::mutex> lock(m_recordsLock);
  commands.swap(m_hostCommands);
  return commands;
}

int32_t CHostedProcess::PostControlValue(int32_t number, int32_t value)
{
  // Recorded before the value is set, so the log holds the post even when the process refuses it;
  // the caller gets the process's status.
  Record({EAutomationKind::kPost, number, value});
  return m_process->SetControlValue(number, value);
}

int32_t CHostedProcess::TouchControl(int32_t number)
{
  Record({EAutomationKind::kTouch, number, 0});
  return kNoError;
}

int32_t CHostedProcess::ReleaseControl(int32_t number)
{
  Record({EAutomationKind::kRelease, number, 0});
  return kNoError;
}

int32_t CHostedProcess::SendHostCommand(const SHostCommand& command)
{
  // Once the list is full, new commands are dropped and the older ones stay. The sender gets
  // kNoError all the same, and only the dropped count shows the loss.
  std::lock_guard<std::mutex> lock(m_recordsLock);
  if (m_hostCommands.size() < static_cast<std::size_t>(kHostCommandCapacity))
    m_hostCommands.push_back(command);
  else
    ++m_droppedRecords;
  return kNoError;
}

void CHostedProcess::ViewRectChanged(const SViewRect& rect)
{
  std::lock_guard<std::mutex> lock(m_recordsLock);
  m_viewRect = rect;
}

void CHostedProcess::Record(const SAutomationEvent& event)
{
  // A refused event is counted and not retried, so the calling thread does not wait for room.
  if (!m_automation.Push(event))
    m_droppedRecords.fetch_add(1, std::memory_order_relaxed);
}

int32_t CHostedProcess::DeliverMIDI(const SMIDIEvent* events, int32_t eventCount, int32_t frames)
{
  // Counts each queue that refuses an event, so one event refused by two nodes adds 2. Malformed
  // events are logged but not counted.
  int32_t dropped = 0;
  for (int32_t i = 0; i < eventCount; ++i)
  {
    const SMIDIEvent& event = events[i];
    // An offset must fall inside the block: with 64 frames, 0 to 63 are accepted and 64 is
    // refused. The test precedes the MIDI check, so bad events are reported even for a process
    // without MIDI.
    if (event.offset < 0 || event.offset >= frames || event.length < 1 || event.length > kMIDIEventMaxLength)
    {
      std::fprintf(stderr, "Host library: MIDI event at offset %d of %d bytes refused in a block of %d frames\n",
                   event.offset, event.length, frames);
      continue;
    }
    if (m_midi == nullptr)
      continue;
    const int32_t channel = MIDIChannelOf(event);
    for (int32_t n = 0; n < m_midi->GetMIDIInputNodeCount(); ++n)
    {
      CMIDIInputNode& node = *m_midi->GetMIDIInputNode(n);
      // Channel n has bit n - 1 of the mask: channel 10 tests 1 << 9, or 0x200. Events with
      // channel 0 skip the test and go to every node, which also avoids a shift by -1.
      if (channel != 0 && (node.GetChannelMask() & (1u << (channel - 1))) == 0)
        continue;
      if (!node.Queue(event))
        ++dropped;
    }
  }
  return dropped;
}

void CHostedProcess::CollectSentMIDI(int32_t droppedInputs)
{
  // Nothing is lost by leaving here, as DeliverMIDI queues nothing without MIDI and so returns 0.
  if (m_midi == nullptr)
    return;
  // Emptied after each block, so that no event is delivered a second time in the next one.
  for (int32_t n = 0; n < m_midi->GetMIDIInputNodeCount(); ++n)
    m_midi->GetMIDIInputNode(n)->ClearQueue();
  // Held over all output nodes, so TakeSentMIDIEvents cannot take only part of what a block sent.
  std::lock_guard<std::mutex> lock(m_recordsLock);
  m_droppedRecords += droppedInputs;
  for (int32_t n = 0; n < m_midi->GetMIDIOutputNodeCount(); ++n)
  {
    CMIDIOutputNode& node = *m_midi->GetMIDIOutputNode(n);
    for (const SMIDIEvent& event : node.m_sent)
    {
      // Staying within the reserved capacity keeps push_back from allocating; events beyond it are
      // counted as dropped.
      if (m_sentMIDI.size() < static_cast<std::size_t>(kSentMIDICapacity))
        m_sentMIDI.push_back(event);
      else
        ++m_droppedRecords;
    }
    // Cleared even if some events found no room, so they are not collected again after the next
    // block.
    node.m_sent.clear();
  }
}

void CHostedProcess::FillChunkHeader(std::vector<uint8_t>& record, uint32_t type, int32_t size) const
{
  // Starts a zeroed header over the guard pattern that fills the record. The record must be at
  // least kChunkHeaderSize long, which GetChunk has checked.
  SChunkHeader* header = new (record.data()) SChunkHeader{};
  header->size = size;
  header->version = kChunkHeaderVersion;
  header->manufacturerID = m_manufacturerID;
  header->pluginID = m_type.GetPluginID();
  header->type = type;
  // A process that overrides the chunk calls may answer for an undeclared type; attributes and
  // name then stay zero.
  if (const CProcess::SChunkDeclaration* declaration = m_process->FindChunkDeclaration(type))
  {
    header->attributes = declaration->attributes;
    // The extra byte is the terminator. The copy fits because DeclareChunk cut the name to the
    // size of this field.
    std::memcpy(header->name, declaration->name.c_str(), declaration->name.size() + 1);
  }
}

} // namespace Tessel::Platform::HostLibrary
