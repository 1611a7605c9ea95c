#pragma once

#include "platform/gfx/Context.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Geometry.h"

namespace Tessel::Platform::Gfx {

// One line of text in one font, colour and underline, laid out once. Text
// space is y-up with the baseline on y = 0 and the line starting at x = 0.
// Reference-counted.
//
// Threads: lines may be made, measured, drawn and released on any thread;
// the layer serialises its use of Pango.
struct Line;
using LineRef = Line*;

// Null (logged) for a null text, text that is not UTF-8, a null font, or a
// text too wide for one line (past about a million pixels, near the limit
// of Pango's glyph positions). Line breaks do not break the line.
LineRef LineCreateWithText(const char* text, FontRef font, const Color& color, bool underline);

// Retain answers its argument. Both ignore null.
LineRef LineRetain(LineRef line);
void LineRelease(LineRef line);

// Answers the width and, where asked, the ascent (above the baseline), the
// descent (below it) and the leading (the gap the font puts between lines);
// all 0 for an empty line (and, logged, for null).
double LineGetTypographicBounds(LineRef line, double* ascent, double* descent, double* leading);

// The box of the inked pixels in text space, moved by the context's text
// position (context may be null); a rect of zero size for a line without ink.
Rect LineGetImageBounds(LineRef line, ContextRef context);

// Draws the line with its baseline origin at the context's text position,
// through the text matrix and then the CTM, antialiased as the context says.
// So in a context flipped to y-down with the text matrix (1, 0, 0, -1) the
// glyphs stand upright, and with the identity they come out mirrored.
void LineDraw(LineRef line, ContextRef context);

} // namespace Tessel::Platform::Gfx
