/*
 * Reads and writes UTF-8 one character at a time, and builds whole-text decoding, upper-casing,
 * cutting and counting on that. DecodeUtf8At is the one well-formedness check that both DecodeUtf8
 * and UpperCaseText step through. On a malformed byte, the first drops it and the second copies it
 * unchanged; both then move on by one byte. LeadingCharacters and CharacterCount never decode:
 * they count every byte that is not a continuation byte.
 */
#include "platform/utf8.h"

#include <locale.h>
#include <wctype.h>

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The C library's "C.UTF-8" locale knows the case pairs of the whole of Unicode. It is made once
// and only read, for the case mapping alone: the program's own locale stays "C". Without it
// only a to z have capitals.
locale_t CaseLocale()
{
    // Made once, even with several threads. If newlocale fails, the null result is kept for the
    // whole run, so CapitalOf falls back on every call.
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    return locale;
}

char32_t CapitalOf(char32_t code)
{
    const locale_t locale = CaseLocale();
    // Fallback for ASCII letters only, e.g. 'a' (0x61) - 0x20 = 'A' (0x41).
    if (locale == static_cast<locale_t>(0)) return code >= U'a' && code <= U'z' ? code - 0x20 : code;
    return static_cast<char32_t>(towupper_l(static_cast<wint_t>(code), locale));
}

}  // namespace

std::optional<Utf8Character> DecodeUtf8At(std::string_view utf8, size_t at)
{
    if (at >= utf8.size()) return std::nullopt;
    const auto lead = static_cast<unsigned char>(utf8[at]);
    if (lead < 0x80) return Utf8Character{lead, 1};
    size_t length = 0;
    char32_t code = 0;
    char32_t smallest = 0;  // below this the form is overlong
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms. Leads above 0xF4
    // would pass U+10FFFF. Example: C3 A9 gives 0x03, then (0x03 << 6) | 0x29 = 0xE9.
    if (lead >= 0xC2 && lead <= 0xDF) length = 2, code = lead & 0x1F, smallest = 0x80;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3, code = lead & 0x0F, smallest = 0x800;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4, code = lead & 0x07, smallest = 0x10000;
    else return std::nullopt;
    // Written as size - at, which cannot wrap, because at < size was checked above.
    if (utf8.size() - at < length) return std::nullopt;
    for (size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(utf8[at + i]);
        if (!IsContinuation(byte)) return std::nullopt;
        code = (code << 6) | (byte & 0x3F);
    }
    // Catches overlong forms the lead ranges let through, e.g. E0 80 80 decodes to 0, below 0x800.
    if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
    return Utf8Character{code, length};
}

std::u32string DecodeUtf8(std::string_view utf8)
{
    std::u32string codes;
    for (size_t at = 0; at < utf8.size();) {
        const std::optional<Utf8Character> character = DecodeUtf8At(utf8, at);
        if (!character) {
            // Step one byte only, so a good character right after a broken one is still found.
            ++at;
            continue;
        }
        codes += character->code;
        at += character->length;
    }
    return codes;
}

void AppendUtf8(std::string& out, char32_t code)
{
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::string UpperCaseText(std::string_view utf8)
{
    std::string out;
    // Only a guess: a capital's encoding can be longer or shorter than its small letter's.
    out.reserve(utf8.size());
    for (size_t at = 0; at < utf8.size();) {
        const std::optional<Utf8Character> character = DecodeUtf8At(utf8, at);
        if (!character) {
            out += utf8[at++];
            continue;
        }
        AppendUtf8(out, CapitalOf(character->code));
        at += character->length;
    }
    return out;
}

std::string_view LeadingCharacters(std::string_view utf8, size_t maxCharacters)
{
    size_t characters = 0;
    for (size_t i = 0; i < utf8.size(); ++i) {
        // Cuts at the start of character number maxCharacters + 1. Example: "aé b" with 2 counts
        // starts at bytes 0, 1 and 3, and returns "aé". A limit of 0 returns an empty view.
        if (!IsContinuation(static_cast<unsigned char>(utf8[i])) && characters++ == maxCharacters) {
            return utf8.substr(0, i);
        }
    }
    return utf8;
}

size_t CharacterCount(std::string_view utf8)
{
    size_t characters = 0;
    for (const char c : utf8) characters += IsContinuation(static_cast<unsigned char>(c)) ? 0 : 1;
    return characters;
}
