#pragma once

#include "Tessel/SkinEngine/ISkinCollectionItem.h"
#include "Tessel/SkinEngine/UI/CGUISkinData.h"

namespace Tessel::SkinEngine {

// An item of a collection in a skin's user interface: skin data of its own
// (a model, widgets and cells) built by a handler of its own, whose model
// objects join the parent skin's model and whose gestures count as the
// parent's.
//
// Threads: the GUI thread.
class CSkinUICollectionItem : public virtual ISkinCollectionItem
{
public:
  // The parent (not owned) outlives the item; it follows the item's capture
  // state from now on.
  explicit CSkinUICollectionItem(ISkinUI& parent);
  // Disconnects, then destroys the item's skin data with all it built.
  ~CSkinUICollectionItem() override;
  CSkinUICollectionItem(const CSkinUICollectionItem&) = delete;
  CSkinUICollectionItem& operator=(const CSkinUICollectionItem&) = delete;

  // The parent stops following the item, the item's objects leave the
  // parent's model, then the skin data lets go of everything.
  void Disconnect() override;

  CGUISkinData& GetSkinData() { return m_skinData; }

private:
  ISkinUI& m_parent;
  CGUISkinData m_skinData;
};

} // namespace Tessel::SkinEngine
