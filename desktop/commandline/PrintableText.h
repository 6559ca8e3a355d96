// desktop/PrintableText.h -- for the desktop program's error lines: outside text (an option's
// value, a line of a script file) shown so that it cannot break the line or the terminal.
#pragma once

#include <cstddef>
#include <string>

// The text with every byte outside printable ASCII written as \xNN (a backslash as \\), cut to
// about maxLength characters with "..." when longer.
std::string printableText(const std::string& text, std::size_t maxLength = 80);
