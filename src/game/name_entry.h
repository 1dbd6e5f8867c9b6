// Editing the name typed for a new best time.
#pragma once

#include <cstddef>
#include <string>

// Longest typed name, in characters.
constexpr size_t kMaxTypedName = 30;

// Backspace: the last character removed. False when the name was empty.
bool EraseLastCharacter(std::u32string& name);
// A typed character appended while the name is shorter than 30 characters; codes below 32 never
// belong to a name. False when the name stayed as it was.
bool AppendNameCharacter(std::u32string& name, char32_t character);
