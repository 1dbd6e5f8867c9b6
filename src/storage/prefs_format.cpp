/*
 * Parses and writes a simple line-based format: groups in square brackets, "key = value" lines and
 * comments after ';'. ParsePrefs turns bytes into a PrefsDocument of groups in file order, each
 * holding its keys in order. SelectGroup and the Read functions look names up ignoring ASCII case,
 * take the first match and return a fallback when there is none. Writing appends CRLF-ended lines
 * to a PrefsWriter's bytes, starting with a byte order mark, so the file is read back as UTF-8.
 */
#include "storage/prefs_format.h"

#include <algorithm>
#include <limits>

#include "platform/files.h"
#include "platform/utf8.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Preferences and language files are small; anything past this is not ours to read.
constexpr uint64_t kMaxPrefsFileBytes = 1 << 20;

std::string Latin1ToUtf8(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size());
    // Each byte becomes the code point of the same number, so any byte from 128 up turns into two
    // UTF-8 bytes.
    for (const char c : bytes) AppendUtf8(text, static_cast<unsigned char>(c));  // Latin-1 is Unicode's first 256
    return text;
}

bool IsSpaceOrTab(char c) { return c == ' ' || c == '\t'; }

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameNameIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return LowerAscii(x) == LowerAscii(y);
           });
}

void ParseLine(std::string_view line, PrefsDocument& document, bool& inGroup)
{
    while (!line.empty() && IsSpaceOrTab(line.front())) line.remove_prefix(1);
    // Blank lines, and lines whose first character after leading blanks is ';', are skipped.
    if (line.empty() || line.front() == ';') return;
    if (line.front() == '[') {
        line.remove_prefix(1);
        // The name runs to the first ']', or to the line's end if there is none, and anything
        // after ']' is dropped. A repeated name adds a second group that SelectGroup never finds.
        document.groups.push_back({std::string(line.substr(0, line.find(']'))), {}});
        inGroup = true;
        return;
    }
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos || !inGroup) return;  // not a key line, or outside every group
    std::string_view key = line.substr(0, equals);
    while (!key.empty() && IsSpaceOrTab(key.back())) key.remove_suffix(1);
    std::string_view value = line.substr(equals + 1);
    while (!value.empty() && IsSpaceOrTab(value.front())) value.remove_prefix(1);
    // The value's trailing blanks are kept here and removed by ReadText. A repeated key is stored
    // again, but FindKey returns only the first.
    document.groups.back().keys.push_back({std::string(key), std::string(value)});
}

const PrefsKey* FindKey(const PrefsGroup* group, std::string_view key)
{
    if (!group) return nullptr;
    for (const PrefsKey& entry : group->keys) {
        if (SameNameIgnoringCase(entry.name, key)) return &entry;
    }
    return nullptr;
}

void WriteLine(PrefsWriter& writer, std::string_view line)
{
    writer.bytes += line;
    writer.bytes += "\r\n";
}

}  // namespace

PrefsDocument ParsePrefs(std::string_view bytes)
{
    // With the three-byte mark at the start, the rest is taken as UTF-8 unchanged; anything else
    // is converted from Latin-1.
    const std::string text = bytes.size() > 2 && bytes.starts_with(kByteOrderMark)
                                 ? std::string(bytes.substr(kByteOrderMark.size()))
                                 : Latin1ToUtf8(bytes);
    PrefsDocument document;
    bool inGroup = false;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        ParseLine(std::string_view(text).substr(start, end - start), document, inGroup);
        // A "\r\n" pair is one break and a lone '\r' or '\n' is one each, so "a\n\rb" gives "a",
        // an empty line and "b". At the last line end equals the size, and the step past it ends
        // the loop.
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return document;
}

std::optional<PrefsDocument> ReadPrefsFile(const std::string& path)
{
    // The read is bounded by kMaxPrefsFileBytes. When the file cannot be read the result is
    // nullopt, which LoadPreferences reports as false.
    const std::optional<std::string> bytes = ReadFileStart(path, kMaxPrefsFileBytes);
    if (!bytes) return std::nullopt;
    return ParsePrefs(*bytes);
}

const PrefsGroup* SelectGroup(const PrefsDocument& document, std::string_view name)
{
    for (const PrefsGroup& group : document.groups) {
        if (SameNameIgnoringCase(group.name, name)) return &group;
    }
    return nullptr;
}

std::string TrimSpacesAndTabs(std::string_view text)
{
    while (!text.empty() && IsSpaceOrTab(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpaceOrTab(text.back())) text.remove_suffix(1);
    return std::string(text);
}

std::string ReadText(const PrefsGroup* group, std::string_view key, std::string_view fallback)
{
    const PrefsKey* entry = FindKey(group, key);
    return entry ? TrimSpacesAndTabs(entry->value) : std::string(fallback);
}

int64_t ParseLeadingInteger(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    constexpr int64_t kLimit = std::numeric_limits<int64_t>::max();
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const int digit = text[i] - '0';
        // The test is made before multiplying, so the value saturates at the int64 maximum instead
        // of overflowing; twenty nines stay at the maximum.
        value = value > (kLimit - digit) / 10 ? kLimit : value * 10 + digit;
    }
    return negative ? -value : value;
}

int32_t ReadInteger(const PrefsGroup* group, std::string_view key, int32_t fallback)
{
    const PrefsKey* entry = FindKey(group, key);
    if (!entry) return fallback;
    // Clamped to the int32 range, so "99999999999" reads as 2147483647 and "-99999999999" as
    // -2147483648.
    return static_cast<int32_t>(std::clamp<int64_t>(ParseLeadingInteger(entry->value),
                                                    std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

PrefsWriter BeginPrefs()
{
    PrefsWriter writer;
    // WriteLine ends the mark with CRLF, so the mark stands alone on the first line, which
    // ParsePrefs then reads as an empty line.
    WriteLine(writer, kByteOrderMark);
    return writer;
}

void WriteComment(PrefsWriter& writer, std::string_view text) { WriteLine(writer, "; " + std::string(text)); }

void WriteGroup(PrefsWriter& writer, std::string_view name) { WriteLine(writer, "[" + std::string(name) + "]"); }

void WriteText(PrefsWriter& writer, std::string_view key, std::string_view value)
{
    std::string line = std::string(key) + " = " + std::string(value);
    // A line break inside a value would split the line and corrupt the file.
    std::erase_if(line, [](char c) { return c == '\r' || c == '\n'; });
    WriteLine(writer, line);
}

void WriteInteger(PrefsWriter& writer, std::string_view key, int64_t value)
{
    // Written in decimal so that ParseLeadingInteger reads it back. A value outside the int32
    // range is clamped when it is read.
    WriteText(writer, key, std::to_string(value));
}
