// UTF-8 read and written one character at a time, and the capitals of texts in several scripts.
#include <gtest/gtest.h>

#include <string>

#include "platform/utf8.h"

namespace {

TEST(Utf8, ReadsWellFormedCharactersAndNothingElse)
{
    struct Case {
        const char* bytes;
        std::optional<Utf8Character> expected;
    };
    const Case cases[] = {
        {"a", Utf8Character{U'a', 1}},
        {"\u00e9", Utf8Character{0xE9, 2}},
        {"\u20ac", Utf8Character{0x20AC, 3}},
        {"\U0001F600", Utf8Character{0x1F600, 4}},
        {"\x80", std::nullopt},              // a continuation byte alone
        {"\xc3", std::nullopt},              // cut short
        {"\xc3" "a", std::nullopt},          // no continuation
        {"\xc0\xaf", std::nullopt},          // overlong
        {"\xe0\x80\xaf", std::nullopt},      // overlong
        {"\xed\xa0\x80", std::nullopt},      // a surrogate
        {"\xf4\x90\x80\x80", std::nullopt},  // beyond U+10FFFF
        {"\xff", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<Utf8Character> read = DecodeUtf8At(c.bytes, 0);
        ASSERT_EQ(read.has_value(), c.expected.has_value()) << c.bytes;
        if (!read) continue;
        EXPECT_EQ(read->code, c.expected->code);
        EXPECT_EQ(read->length, c.expected->length);
        std::string written;
        AppendUtf8(written, read->code);
        EXPECT_EQ(written, c.bytes) << "written back";
    }
    std::string replaced;
    AppendUtf8(replaced, 0xD800);
    AppendUtf8(replaced, 0x110000);
    EXPECT_EQ(replaced, "\ufffd\ufffd");
}

TEST(Utf8, UpperCaseTextGivesEveryScriptItsCapitals)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"abc xyz 0:09 @[`{", "ABC XYZ 0:09 @[`{"},
        {"\u00e0\u00e9\u00ee\u00f6\u00f8\u00fe", "\u00c0\u00c9\u00ce\u00d6\u00d8\u00de"},        // àéîöøþ
        {"\u00f7 \u00df", "\u00f7 \u00df"},                                                        // ÷, and ß has no single capital
        {"\u00ff", "\u0178"},                                                                        // ÿ
        {"\u0142\u017a\u0119\u015b\u0107\u017c\u0144\u0151", "\u0141\u0179\u0118\u015a\u0106\u017b\u0143\u0150"},  // łźęśćżńő
        {"\u0101\u0137\u013a\u0148\u014b\u0177\u017e", "\u0100\u0136\u0139\u0147\u014a\u0176\u017d"},
        {"\u0131\u017f", "IS"},                                                                      // dotless i, long s
        {"\u0138\u0149\u0130\u0178", "\u0138\u0149\u0130\u0178"},                                    // no capital, or one already
        {"\u01c6\u0180\u1e01", "\u01c4\u0243\u1e00"},                                                // Latin beyond Extended-A
        // Greek, accents and the final sigma included.
        {"\u03ba\u03ce\u03b4\u03b9\u03ba\u03b1\u03c2 \u03ba\u03b1\u03b9 \u03c3\u03c7\u03ad\u03b4\u03b9\u03bf",
         "\u039a\u038f\u0394\u0399\u039a\u0391\u03a3 \u039a\u0391\u0399 \u03a3\u03a7\u0388\u0394\u0399\u039f"},
        {"\u00b5", "\u039c"},                                                                        // the micro sign's capital
        // Cyrillic.
        {"\u0443\u0447\u0430\u0441\u0442\u043d\u0438\u043a\u0438 \u0451\u0436\u0438\u043a",
         "\u0423\u0427\u0410\u0421\u0422\u041d\u0418\u041a\u0418 \u0401\u0416\u0418\u041a"},
        {"\u0457\u0491\u045e", "\u0407\u0490\u040e"},                                                // Ukrainian, Belarusian
        {"\u20ac\U0001F600\u4e2d", "\u20ac\U0001F600\u4e2d"},                                        // no case at all
        {"\U00010428", "\U00010400"},                                                                // beyond the first plane
        {"BRACKENWOLD Game", "BRACKENWOLD GAME"},
        {"a\xff" "b\xc3", "A\xff" "B\xc3"},                                                          // broken bytes kept
    };
    for (const auto& [text, capitals] : cases) EXPECT_EQ(UpperCaseText(text), capitals) << text;
}

}  // namespace
