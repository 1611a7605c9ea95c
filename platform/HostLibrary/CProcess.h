#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/HostLibrary/SChunkHeader.h"
#include "platform/HostLibrary/SHostCommand.h"
#include "platform/HostLibrary/SViewRect.h"

namespace Tessel::Platform::HostLibrary {

class CCustomView;
class IProcessHost;

// The root of every process: one plug-in instance as its host sees it, with
// its state chunks, its view and its line to the host. Plug-ins derive from
// CEffectProcessRTAS and, for MIDI, CEffectProcessMIDI, which share this as a
// virtual base.
//
// Operations that return int32_t answer kNoError or a negative status
// (HostLibraryStatus.h).
class CProcess
{
public:
  // A chunk type the process declared.
  struct SChunkDeclaration
  {
    uint32_t type;
    std::string name;
    int32_t attributes;
  };

  CProcess();
  virtual ~CProcess();
  CProcess(const CProcess&) = delete;
  CProcess& operator=(const CProcess&) = delete;

  // State chunks. The library's own answers know the declared types only,
  // and hold no data of their own: the size of a bare header, an empty
  // chunk, any stored chunk of the type accepted, and equal to it.
  virtual int32_t GetChunkSize(uint32_t type, int32_t* size);
  // chunk arrives with its header filled by the host, size being what the
  // last GetChunkSize answered; the process writes the actual size (never
  // more) and the data behind the header.
  virtual int32_t GetChunk(uint32_t type, SChunkHeader* chunk);
  virtual int32_t SetChunk(uint32_t type, SChunkHeader* chunk);
  virtual int32_t CompareChunk(SChunkHeader* chunk, bool* isEqual);

  // View. The library's GetViewRect answers the view's rectangle (all 0
  // without a view); its CreateView makes none; its SetViewPort keeps the
  // port, null when the host closes the view.
  virtual int32_t GetViewRect(SViewRect* rect);
  virtual CCustomView* CreateView();
  virtual int32_t SetViewPort(void* port);

  int32_t GetChunkDeclarationCount() const { return static_cast<int32_t>(m_chunks.size()); }
  const SChunkDeclaration* GetChunkDeclaration(int32_t index) const;
  const SChunkDeclaration* FindChunkDeclaration(uint32_t type) const;

  // The view made by CreateView when the host first opened one; null before
  // and for a process without a view.
  CCustomView* GetPluginView() const { return m_view.get(); }
  void* GetViewPort() const { return m_viewPort; }

  // Given by the host when it adopted the process; 0 before.
  int32_t GetHostIdentifier() const { return m_hostIdentifier; }
  // Hands a request to the host; answers the host's result, or kErrNoHost.
  int32_t SendHostCommand(const SHostCommand& command);

protected:
  // Declares a chunk type, normally from the constructor. The name is cut to
  // 31 bytes; attributes is stored in the headers of the type's chunks.
  // kErrAlreadyDefined when the type was declared before.
  int32_t DeclareChunk(uint32_t type, const char* name, int32_t attributes);

  IProcessHost* GetHost() const { return m_host; }

private:
  friend class CHostedProcess;

  void AttachHost(IProcessHost* host, int32_t hostIdentifier);
  CCustomView* MakeView();

  IProcessHost* m_host = nullptr;
  int32_t m_hostIdentifier = 0;
  std::vector<SChunkDeclaration> m_chunks;
  std::unique_ptr<CCustomView> m_view;
  void* m_viewPort = nullptr;
};

} // namespace Tessel::Platform::HostLibrary
