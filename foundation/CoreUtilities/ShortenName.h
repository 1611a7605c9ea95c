#pragma once

#include <vector>

#include "foundation/Core/CCharString.h"

namespace Tessel::CoreUtilities {

// Shortens a display name to at most maxLength bytes while keeping it
// readable: spaces go first (the rightmost first), then, word by word from
// the last word, punctuation, lower-case vowels, doubled letters and inner
// lower-case letters; only then is the end cut. Only ASCII characters are
// dropped and the cut never splits a UTF-8 character, so a name that holds
// other characters can come out shorter than maxLength.
Core::CCharString ShortenName(const Core::CCharString& name, int maxLength);

// The passes that ShortenName runs. Each word pass walks the word from its
// last character to its first, drops characters while excess (the number
// still to remove) is positive and returns the new excess.

// Drops the rightmost spaces until the name fits, keeping the others.
Core::CCharString RemoveSpacesFromEnd(const Core::CCharString& name, int maxLength);
// The non-empty space-separated words of text, in order.
void SplitWords(const Core::CCharString& text, std::vector<Core::CCharString>& words);
// Punctuation other than '(' and ')'.
int RemovePunctuation(Core::CCharString& word, int excess);
// 'a', 'e', 'i', 'o', 'u' and 'y', except as the first character.
int RemoveLowerVowels(Core::CCharString& word, int excess);
// A character equal to the one before it, so that a run keeps its first.
int RemoveDoubledLetters(Core::CCharString& word, int excess);
// Lower-case letters and punctuation other than '(' and ')', inner ones
// before the last character; the first character stays.
int RemoveInnerLowerCase(Core::CCharString& word, int excess);

} // namespace Tessel::CoreUtilities
