#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/Core/CCharString.h"
#include "gui/GUI/NativeHandles.h"

namespace Tessel::GUI::OpenGL {

// The OpenGL context of one view: made from the best pixel format the
// system offers, bound to the view lazily, and the driver's vendor, renderer
// and version strings, read the first time it is current on the view.
//
// GNUstep's GLX contexts draw through an X subwindow of the window their
// view lay in when they were bound: binding a view outside a window, or
// making current or updating a context whose view has left its window, ends
// the process. So every operation that needs the drawable checks that the
// view is still in the window it was bound in and does nothing otherwise; a
// view in another window (or back in one) is bound anew. The context keeps
// no reference to its view: whoever binds it detaches it before the view
// goes. Without a context (no pixel format could be made) every operation
// does nothing and the strings stay empty.
//
// Threads: the GUI thread.
class COSXOpenGLContext
{
public:
  // One pixel format's attribute list (named attributes and their values),
  // without the terminating 0.
  using Attributes = std::vector<std::uint32_t>;
  // Test seam: asked before each pixel format is made; a format it refuses
  // counts as one the system cannot make. Null (the default) refuses none.
  using PixelFormatFilter = std::function<bool(const Attributes&)>;
  static void SetPixelFormatFilter(PixelFormatFilter filter);

  // The formats tried in order: 4-sample multisampling, 2 samples, then a
  // plain double-buffered format with recovery allowed.
  static const std::vector<Attributes>& PixelFormats();

  COSXOpenGLContext() = default;
  ~COSXOpenGLContext();
  COSXOpenGLContext(const COSXOpenGLContext&) = delete;
  COSXOpenGLContext& operator=(const COSXOpenGLContext&) = delete;

  // Makes the context from the first pixel format that can be made (a
  // previous context is released first); false, and no context, when none.
  bool Create();
  bool Exists() const { return m_context != nullptr; }

  // Binds the context to the view when it is bound to another view, to
  // none, or to this one in another window; true when it did. A view
  // outside a window, or without area, is not bound.
  bool Attach(NativeViewHandle view);
  // Unbinds the context from its view (clearDrawable), which may be gone
  // from its window.
  void Detach();
  // The view the context draws into; null when unbound or without context.
  NativeViewHandle GetView() const;
  // Whether the context is bound to a view that lies in the window it was
  // bound in, the condition for making it current, updating and flushing.
  bool IsDrawable() const;

  // Makes the context current when it is drawable; the answer says whether
  // it did. The first time, the three strings are read.
  bool MakeCurrent();
  // No context is current on this thread afterwards.
  static void ClearCurrent();
  // Follows the view's new size or position when drawable.
  void Update();
  // Shows the frame drawn (swaps the double buffer) when drawable.
  void Flush();

  const char* GetVendor() const { return m_vendor; }
  const char* GetRenderer() const { return m_renderer; }
  const char* GetVersion() const { return m_version; }

  // Makes the context current for its scope and clears it at the end, so
  // that no context stays current between events. IsCurrent tells whether
  // the scope may issue GL calls.
  class CCurrent
  {
  public:
    explicit CCurrent(COSXOpenGLContext& context) : m_current(context.MakeCurrent()) {}
    ~CCurrent()
    {
      if (m_current)
        ClearCurrent();
    }
    CCurrent(const CCurrent&) = delete;
    CCurrent& operator=(const CCurrent&) = delete;
    bool IsCurrent() const { return m_current; }

  private:
    const bool m_current;
  };

private:
  void Release();
  void ReadStrings();

  NativeObjectHandle m_context = nullptr;
  // The window of the view at binding; compared only, never sent messages.
  NativeWindowHandle m_window = nullptr;
  bool m_stringsRead = false;
  Core::CCharString m_vendor;
  Core::CCharString m_version;
  Core::CCharString m_renderer;
};

} // namespace Tessel::GUI::OpenGL
