#pragma once

#include "foundation/Core/C2DSize.h"
#include "foundation/Core/IEventProvider.h"
#include "foundation/Serialization/IDeSerialize.h"
#include "foundation/Serialization/ISerialize.h"
#include "foundation/System/IIdleListener.h"

namespace Tessel::GUI {
struct SNativeView;
} // namespace Tessel::GUI

namespace Tessel::Audio::Plugin {

class IPluginGUIConnections;

// The plug-in editor object that a plug-in instance owns. The plug-in core
// connects it to the instance (Connect) and stores its state inside the
// plug-in state; the host adaptor shows it in a native view of the host's
// window (Open), takes it out again (Close), and follows its size and
// opacity. Views are the toolkit's opaque handles: nothing here needs the
// GUI toolkit.
//
// Threads: everything but Serialize and DeSerialize on the GUI thread, whose
// events fire there; those two may come from any thread (the editor hands
// its work to the GUI thread and waits).
class IPluginGUI : public virtual System::IIdleListener,
                   public virtual Serialization::ISerialize,
                   public virtual Serialization::IDeSerialize
{
public:
  // A rectangle in the parent view's pixels.
  struct SBounds
  {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
  };

  // Takes the instance's connection block (not owned; the editor copies its
  // pointers, which stay valid until the next call), creating the undo and
  // redo actions when the block has a history; null drops the block.
  virtual void Connect(IPluginGUIConnections* connections) = 0;
  // Places the editor in the native view, loading its skin the first time;
  // false, and nothing changed, for a null view.
  virtual bool Open(GUI::SNativeView* parent) = 0;
  // Takes the editor out of its view; its state stays.
  virtual void Close() = 0;
  // Shows or hides the editor; nothing when unchanged.
  virtual void SetVisible(bool visible) = 0;
  // Moves the editor to (left, top) and sizes it (right - left) x
  // (bottom - top).
  virtual void SetBounds(const SBounds& bounds) = 0;
  virtual void Invalidate() = 0;
  // The editor's current size in pixels.
  virtual Core::C2DSize GetSize() = 0;
  virtual const char* GetText() = 0;
  // The editor's own view; null while it is not open.
  virtual GUI::SNativeView* GetNativeView() = 0;
  virtual Core::IEventProvider& GetSizeChangedEvent() = 0;
  // The plug-in state changed through the editor.
  virtual Core::IEventProvider& GetStateChangedEvent() = 0;
  // The opacity of the editor's window, 0 to 1.
  virtual float GetOpacity() = 0;
  virtual Core::IEventProvider& GetOpacityChangedEvent() = 0;
  ~IPluginGUI() override = default;
};

} // namespace Tessel::Audio::Plugin
