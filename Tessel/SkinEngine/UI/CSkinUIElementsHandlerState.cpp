/*
 * Gives the inherited skin context its starting font and its assignment, which is written out by
 * hand because the font goes through CopyFrom.
 */
#include "Tessel/SkinEngine/UI/CSkinUIElementsHandlerState.h"

#include "graphics/CFontManager.h"
#include "graphics/SystemFonts.h"

namespace Tessel::SkinEngine {

CSkinUIElementsHandlerState::CSkinUIElementsHandlerState()
  : font(Graphics::CFontManager::GetInstance(), Graphics::GetDefaultFontDescription())
{
  // Set whatever the default description says.
  font.SetWeight(400);
  font.SetUnderline(false);
}

// A field added to the struct must be added here too, or an assigned context keeps its old value.
CSkinUIElementsHandlerState& CSkinUIElementsHandlerState::operator=(const CSkinUIElementsHandlerState& other)
{
  container = other.container;
  containerCell = other.containerCell;
  cellLink = other.cellLink;
  table = other.table;
  tableRow = other.tableRow;
  rowLink = other.rowLink;
  nativeParent = other.nativeParent;
  lightHost = other.lightHost;
  previousSibling = other.previousSibling;
  parent3D = other.parent3D;
  font.CopyFrom(other.font);
  textColor = other.textColor;
  lightMode = other.lightMode;
  return *this;
}

} // namespace Tessel::SkinEngine
