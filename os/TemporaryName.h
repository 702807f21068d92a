#pragma once
// The names of the program's temporary files, which the platform's replace step uses too.

#include <cstdint>
#include <string>

// The names of the program's temporary files ("~vk..."); prefix "~vo" names a replaced file that
// the replace step moved aside for a moment, and "~vn" new content kept after a failed replace.
// None of them is ever removed for its name.
inline constexpr const char* TemporaryPrefix = "~vk";
inline constexpr const char* AsidePrefix = "~vo";
inline constexpr const char* KeptPrefix = "~vn";
// The letters or digits after the prefix.
inline constexpr uint32_t kTemporaryNameDigits = 3;
std::string TemporaryName(const char* prefix, uint32_t number);
// Whether a file name is one TemporaryName gives with TemporaryPrefix: "~vk" and three lower-case
// letters or digits.
bool IsTemporaryName(const std::string& name);
