/*
 * Keeps a process's declared chunk types, its view and its link to the host, and supplies default
 * answers for the chunk and view calls. The chunk defaults rest on FindChunkDeclaration, so a type
 * has to pass through DeclareChunk before they accept it. The host is attached first; the view is
 * made later, on demand, and receives the host pointer at that moment.
 */
#include "platform/HostLibrary/CProcess.h"

#include <cstdio>

#include "platform/HostLibrary/CCustomView.h"
#include "platform/HostLibrary/HostLibraryStatus.h"
#include "platform/HostLibrary/IProcessHost.h"
#include "platform/HostLibrary/NameBuffers.h"

namespace Tessel::Platform::HostLibrary {

CProcess::CProcess() = default;

CProcess::~CProcess() = default;

int32_t CProcess::GetChunkSize(uint32_t type, int32_t* size)
{
  if (size == nullptr)
    return kErrBadArgument;
  if (FindChunkDeclaration(type) == nullptr)
    return kErrUnknownChunk;
  *size = kChunkHeaderSize;
  return kNoError;
}

int32_t CProcess::GetChunk(uint32_t type, SChunkHeader* chunk)
{
  if (chunk == nullptr)
    return kErrBadArgument;
  if (FindChunkDeclaration(type) == nullptr)
    return kErrUnknownChunk;
  // Only the size is written, so the other header fields stay as the caller filled them.
  chunk->size = kChunkHeaderSize;
  return kNoError;
}

int32_t CProcess::SetChunk(uint32_t type, SChunkHeader* chunk)
{
  // The size is tested before the type, so a short chunk gives kErrBadArgument even when its type
  // is undeclared.
  if (chunk == nullptr || chunk->size < kChunkHeaderSize)
    return kErrBadArgument;
  if (FindChunkDeclaration(type) == nullptr)
    return kErrUnknownChunk;
  return kNoError;
}

int32_t CProcess::CompareChunk(SChunkHeader* chunk, bool* isEqual)
{
  // Only a missing result pointer is an error; a null, short or undeclared chunk gives kNoError
  // with *isEqual false.
  if (isEqual == nullptr)
    return kErrBadArgument;
  *isEqual = chunk != nullptr && chunk->size >= kChunkHeaderSize && FindChunkDeclaration(chunk->type) != nullptr;
  return kNoError;
}

int32_t CProcess::GetViewRect(SViewRect* rect)
{
  if (rect == nullptr)
    return kErrBadArgument;
  *rect = m_view != nullptr ? m_view->GetRect() : SViewRect{0, 0, 0, 0};
  return kNoError;
}

CCustomView* CProcess::CreateView()
{
  return nullptr;
}

int32_t CProcess::SetViewPort(void* port)
{
  m_viewPort = port;
  return kNoError;
}

const CProcess::SChunkDeclaration* CProcess::GetChunkDeclaration(int32_t index) const
{
  if (index < 0 || index >= GetChunkDeclarationCount())
    return nullptr;
  // The pointer leads into the vector, so a later DeclareChunk may invalidate it.
  return &m_chunks[static_cast<std::size_t>(index)];
}

const CProcess::SChunkDeclaration* CProcess::FindChunkDeclaration(uint32_t type) const
{
  for (const SChunkDeclaration& chunk : m_chunks)
  {
    if (chunk.type == type)
      return &chunk;
  }
  return nullptr;
}

int32_t CProcess::SendHostCommand(const SHostCommand& command)
{
  if (m_host == nullptr)
    return kErrNoHost;
  return m_host->SendHostCommand(command);
}

int32_t CProcess::DeclareChunk(uint32_t type, const char* name, int32_t attributes)
{
  if (FindChunkDeclaration(type) != nullptr)
  {
    std::fprintf(stderr, "Host library: chunk type %08X declared twice; the second declaration is ignored\n",
                 static_cast<unsigned>(type));
    return kErrAlreadyDefined;
  }
  // The name is cut to the size of the header's field here, so that it fits with its terminator
  // when copied into a chunk header.
  char text[sizeof(SChunkHeader::name)];
  CopyTextToBuffer(name, text, static_cast<int32_t>(sizeof(text)));
  m_chunks.push_back({type, text, attributes});
  return kNoError;
}

void CProcess::AttachHost(IProcessHost* host, int32_t hostIdentifier)
{
  m_host = host;
  m_hostIdentifier = hostIdentifier;
}

CCustomView* CProcess::MakeView()
{
  if (m_view == nullptr)
  {
    // The process owns the view from here on. A null answer is not remembered, so the next call
    // asks CreateView again.
    m_view.reset(CreateView());
    if (m_view != nullptr)
      m_view->m_host = m_host;
  }
  return m_view.get();
}

} // namespace Tessel::Platform::HostLibrary
