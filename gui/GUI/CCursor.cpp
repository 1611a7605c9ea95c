/*
 * Keeps a native cursor in a heap holder whose count starts at 1. Clone adds one, Release takes
 * one away, and the release that reaches zero gives back the native cursor and deletes the holder.
 */
#include "gui/GUI/CCursor.h"

#include "gui/GUI/NativeCursors.h"

namespace Tessel::GUI {

CCursor::CCursor(NativeCursorHandle cursor) : m_holder(new SHolder{cursor, 1}) {}

CCursor::~CCursor()
{
  Release();
}

CCursor* CCursor::CreateSystemCursor(int kind)
{
  NativeCursorHandle cursor = NativeCursors::CreateRetainedSystemCursor(kind);
  return cursor != nullptr ? new CCursor(cursor) : nullptr;
}

CCursor* CCursor::CreateFromFile(const char* path)
{
  NativeCursorHandle cursor = NativeCursors::CreateRetainedFileCursor(path);
  return cursor != nullptr ? new CCursor(cursor) : nullptr;
}

NativeCursorHandle CCursor::GetNativeCursor() const
{
  return m_holder != nullptr ? m_holder->cursor : nullptr;
}

NativeCursorHandle CCursor::GetNativeCursor()
{
  return m_holder != nullptr ? m_holder->cursor : nullptr;
}

ICursor* CCursor::Clone() const
{
  if (m_holder == nullptr)
    return new CCursor(nullptr);
  // Counted here, because the constructor that shares a holder adds nothing.
  ++m_holder->count;
  return new CCursor(*m_holder);
}

ICursor* CCursor::Clone()
{
  return static_cast<const CCursor*>(this)->Clone();
}

void CCursor::SetNativeCursor(NativeCursorHandle cursor)
{
  // Drops only this object's share; clones still counted on the old holder keep it alive.
  Release();
  m_holder = new SHolder{cursor, 1};
}

void CCursor::Release()
{
  if (m_holder == nullptr)
    return;
  if (--m_holder->count == 0)
  {
    NativeCursors::Release(m_holder->cursor);
    delete m_holder;
  }
  // Cleared even when clones remain, so that a second Release takes no further count.
  m_holder = nullptr;
}

} // namespace Tessel::GUI
