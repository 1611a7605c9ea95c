#pragma once

// Objective-C++ only: where and how a tool tip shows. GNUstep puts its tip
// window 8 pixels right of the pointer and 15 below it, over what the
// control shows under itself (a slider's value written below it), and maps
// it as an ordinary window, which a window manager frames and places. Once
// installed, the tip window is override-redirect, as the tips of X toolkits
// are, and shows beside the pointer (ToolTipFrame); a shown tip still
// follows the pointer as it moves. A hidden tip is left alone, its X window
// made only as it first shows: GNUstep moves it and orders it out at the
// moves and leaves of a control whose tip is pending, which for a window
// the server knows are requests, some waiting on its reply. Nothing
// changes where GNUstep's tip window class is not found; the X part only
// with GNUstep's X back end.
//
// Threads: GUI thread only.
#import <AppKit/AppKit.h>

namespace Tessel::Platform::Cocoa {

// How far right of the pointer a tip starts: clear of an arrow cursor.
constexpr double kToolTipRightOfPointer = 16.0;
// How far left of the pointer a tip ends where the screen ends on the
// right (the arrow points up and left).
constexpr double kToolTipLeftOfPointer = 4.0;

// The frame (screen coordinates, y up) of a tip of that size for the
// pointer: right of the pointer, left of it where the screen ends; its top
// on the pointer's row, but moved up to stay within the rows of the area
// the tip tells of (its control, where the pointer rests), or centred on
// them where the tip is the taller; kept on the screen. An empty area
// leaves the tip's top on the pointer's row.
//
// Its size is whole pixels, the size asked for rounded up. GNUstep sizes
// the tip to its text's measure, which comes out a hair over whole pixels
// (a sum of glyph advances: 159.00000000000003), and lays the text out
// again in the tip's view, wrapping a line that does not fit. A tip whose
// window exists is given the frame's whole pixels only, cut down: the text
// lost the word that reached its box's right edge (to a line below the
// box), where the first tip, its window made only as it shows, kept the
// fraction and wrapped as measured.
NSRect ToolTipFrame(NSSize tip, NSPoint pointer, NSRect area, NSRect screen);

// The area (screen coordinates) the next tip shown tells of: the control
// whose text was just asked for. An empty rectangle for none.
void SetToolTipArea(NSRect area);

// Installs the placement once; later calls do nothing.
void InstallToolTipPlacement();

} // namespace Tessel::Platform::Cocoa
