#pragma once

#include "Tessel/SkinEngine/CSkinModel.h"
#include "foundation/Core/ICommand.h"
#include "foundation/Core/IConstCapture.h"
#include "foundation/Core/IDisconnect.h"
#include "gui/GUI/IChildCreate.h"
#include "gui/GUI/ILightWidget.h"
#include "gui/Layout/ILayoutCell.h"
#include "gui/Layout/ITableLayoutRow.h"
#include "gui/OpenGL/I3DObject.h"

namespace Tessel::SkinEngine {

// The data of one running skin as its builder sees it: everything the
// builder makes is registered here, so that the skin is disconnected
// (Disconnect) and destroyed in one go; the gestures of all the skin's
// controls make one capture state (IConstCapture).
//
// A null pointer handed to a register or add operation is ignored.
//
// Threads: the GUI thread.
class ISkinUI : public virtual Core::IConstCapture, public virtual Core::IDisconnect
{
public:
  ~ISkinUI() override = default;

  // The font file to unload when the skin is cleared.
  virtual void AddFontFile(const char* fileName) = 0;
  // Owned from now on: a light-widget host, a tool tip, a native control.
  virtual void RegisterNativeWidget(GUI::IChildCreate* widget) = 0;
  // Owned from now on; detached from its host when the skin is disconnected.
  virtual void RegisterLightWidget(GUI::ILightWidget* widget) = 0;
  // A top-level cell of the skin, owned from now on; switched off and
  // detached when the skin is disconnected.
  virtual void AddRootCell(Layout::ILayoutCell* cell) = 0;
  // A row the skin added to a table it does not own; removed from its table
  // when the skin is cleared, so the table must outlive that.
  virtual void AddTableRow(Layout::ITableLayoutRow* row) = 0;
  // A 3D object the skin hung under a parent it does not own (a collection
  // item's in a view of the skin around it): taken off its parent and
  // deleted when the skin is cleared, so the parent must outlive that.
  virtual void Add3DObject(GUI::OpenGL::I3DObject* parent, GUI::OpenGL::I3DObject* object) = 0;
  // Owned; run once and deleted when the skin is disconnected.
  virtual void AddDisconnectCommand(Core::ICommand* command) = 0;
  // Follows the object's gestures until it is disconnected or the skin is
  // cleared; the object must stay alive until then.
  virtual void ConnectCaptureObject(Core::IConstCapture* object) = 0;
  // Stops following the object; a gesture it had under way stays counted.
  virtual void DisconnectCaptureObject(Core::IConstCapture* object) = 0;
  // 0 none, 1 normal, 2 high.
  virtual int GetRefreshPriority() const = 0;
  virtual void SetRefreshPriority(int priority) = 0;
  virtual CSkinModel& GetModel() = 0;
};

} // namespace Tessel::SkinEngine
