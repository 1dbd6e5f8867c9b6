/*
 * Edits the typed best-time name one character at a time; each function returns whether the name
 * changed.
 */
#include "game/name_entry.h"

bool EraseLastCharacter(std::u32string& name)
{
    if (name.empty()) return false;
    name.pop_back();
    return true;
}

bool AppendNameCharacter(std::u32string& name, char32_t character)
{
    if (character < 32 || name.size() >= kMaxTypedName) return false;
    name.push_back(character);
    return true;
}
