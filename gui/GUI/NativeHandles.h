#pragma once

namespace Tessel::GUI {

// The platform's objects as the toolkit sees them: opaque pointers that only
// the platform side (gui/cocoa) looks into. Views, windows and cursors;
// the run time's objects, classes and selectors; the platform's own event
// object behind a native event.
struct SNativeView;
struct SNativeWindow;
struct SNativeCursor;
struct SNativeObject;
struct SNativeClass;
struct SNativeSelector;
struct SNativeEventObject;

using NativeViewHandle = SNativeView*;
using NativeWindowHandle = SNativeWindow*;
using NativeCursorHandle = SNativeCursor*;
using NativeObjectHandle = SNativeObject*;
using NativeClassHandle = SNativeClass*;
using NativeSelectorHandle = SNativeSelector*;
using NativeEventObjectHandle = SNativeEventObject*;

} // namespace Tessel::GUI
