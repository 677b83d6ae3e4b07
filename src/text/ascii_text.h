#pragma once

// Small text helpers every layer shares. They work on bytes and know only the
// ASCII letters and blanks, which is what the names, keys and markers they are
// used for (SQL names, settings keys, HTTP fields, file extensions) are made of;
// other bytes, UTF-8 included, pass through unchanged.

#include <string>
#include <string_view>

namespace text {

// The blank of most formats: the space alone.
inline constexpr std::string_view kSpace = " ";
// Every ASCII blank of a text file's line: space, tab, carriage return, line feed.
inline constexpr std::string_view kLineBlanks = " \t\r\n";

// `value` without the leading and trailing characters found in `blanks`.
std::string_view trimmed(std::string_view value, std::string_view blanks = kSpace);

// True when `a` and `b` are equal but for the case of ASCII letters.
bool equal_ignoring_case(std::string_view a, std::string_view b);

// `value` with its ASCII letters in upper case.
std::string upper_case(std::string_view value);

// `value` with its ASCII letters in lower case.
std::string lower_case(std::string_view value);

}  // namespace text
