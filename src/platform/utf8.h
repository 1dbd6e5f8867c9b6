// UTF-8, the form of every text the program holds: one character read or written, and the
// capitals of a text.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

struct Utf8Character {
    char32_t code = 0;
    size_t length = 0;  // in bytes
};

// The character that starts at byte `at`; nothing where the bytes there are no well-formed
// character (a stray continuation byte, a cut or overlong sequence, a surrogate, beyond U+10FFFF).
std::optional<Utf8Character> DecodeUtf8At(std::string_view utf8, size_t at);
// Every well-formed character of the text in order; malformed bytes are skipped.
std::u32string DecodeUtf8(std::string_view utf8);
// Appends the character's UTF-8 form; a surrogate or a code beyond Unicode becomes U+FFFD.
void AppendUtf8(std::string& out, char32_t code);
// Every character that has a capital of its own (Unicode's one-to-one case mapping, in every
// script) turned into it; characters without one, ß among them, and bytes that are no
// well-formed UTF-8 stay as they are.
std::string UpperCaseText(std::string_view utf8);
// Counting characters, where every byte that is no continuation byte starts one (so a malformed
// byte counts as one, and a text is never cut inside a character): the text up to its
// maxCharacters-th character, and how many characters a text has.
std::string_view LeadingCharacters(std::string_view utf8, size_t maxCharacters);
size_t CharacterCount(std::string_view utf8);
