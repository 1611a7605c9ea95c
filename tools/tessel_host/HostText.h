#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Texts the host reads from its command line and writes in its reports.
//
// Threads: any; the functions keep no state and read no locale.
namespace HostText {

// A four-character code as its characters when they are printable, else in
// hexadecimal.
std::string CodeText(uint32_t code);

const char* YesNo(bool value);

// The whole text as a number, read in the C locale.
bool ParseNumber(const std::string& text, double& value);

bool ParseInteger(const std::string& text, int32_t low, int32_t high, int32_t& value);

std::vector<std::string> Split(const std::string& text, char separator);

// "a, b or c".
std::string ListText(const std::vector<std::string>& items, const char* last);

bool EqualsIgnoringCase(const std::string& a, const std::string& b);

// The text as it is where it is printable UTF-8, each other byte as \xNN
// (a new line as \n): a control character's, C1 ones (U+0080 to U+009F,
// CSI among them) as C0 ones, and one of no character. A path or a value
// in a line of its own.
std::string Shown(const std::string& text);

// The text Shown in quotes, whole when it holds at most longest bytes; else
// its first and last bytes, longest in all, cut between characters, with
// "..." between and a note of what was left out after the quotes:
// "abc...xyz" (100000 bytes, the 99800 in the middle left out).
std::string Quoted(const std::string& text, std::size_t longest);

} // namespace HostText
