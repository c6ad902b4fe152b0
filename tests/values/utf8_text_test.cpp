// Well-formed UTF-8, character counts and the room of a text column.
#include <cstddef>
#include <string>

#include <gtest/gtest.h>

#include "qvdb/text_capacity.h"
#include "qvdb/utf8_text.h"

namespace {

struct Utf8Case {
    const char* description;
    // Holds its length, so the zero byte row keeps all three bytes.
    std::string text;
    bool valid;
};

// The rows sit on the edges of the encoding: F4 8F BF BF is U+10FFFF and F4 90 80 80 would be the
// next number; E0 9F BF would spell U+07FF in three bytes where two are enough. The long ASCII
// rows put the end, or the broken byte, beyond the first eight bytes.
const Utf8Case utf8Cases[] = {
    {"empty", "", true},
    {"ASCII longer than a word", "Citta di Castello, via Roma 1", true},
    {"zero byte", std::string("a\0b", 3), true},
    {"two bytes", "citt\xC3\xA0", true},
    {"three bytes", "\xE2\x82\xAC 10", true},
    {"four bytes", "\xF0\x9F\x98\x80", true},
    {"last code point", "\xF4\x8F\xBF\xBF", true},
    {"noncharacter", "\xEF\xBF\xBE", true},
    {"Windows-1252", "citt\xE0", false},
    {"lone continuation", "\x80 10", false},
    {"cut at the end", "ab\xE2\x82", false},
    {"cut after ASCII words", "ABCDEFGHIJKLMNOP\xC3", false},
    {"overlong zero", "\xC0\x80", false},
    {"overlong three bytes", "\xE0\x9F\xBF", false},
    {"overlong four bytes", "\xF0\x8F\xBF\xBF", false},
    {"surrogate", "\xED\xA0\x80", false},
    {"past U+10FFFF", "\xF4\x90\x80\x80", false},
    {"no lead byte F5", "\xF5\x80\x80\x80", false},
    {"bad second continuation", "\xE2\x82\x41", false},
};

// As the engine's UTF8 takes it (it answers "Malformed string" to every
// invalid case).
TEST(Utf8Text, WellFormedAsTheEngineTakesIt) {
    for (const Utf8Case& c : utf8Cases)
        EXPECT_EQ(c.valid, QVDB::IsValidUtf8(c.text)) << c.description;
}

TEST(Utf8Text, LengthCountsCharacters) {
    EXPECT_EQ(0u, QVDB::Utf8Length(""));
    EXPECT_EQ(5u, QVDB::Utf8Length("citt\xC3\xA0"));
    EXPECT_EQ(4u, QVDB::Utf8Length("\xE2\x82\xAC 10"));
    EXPECT_EQ(1u, QVDB::Utf8Length("\xF0\x9F\x98\x80"));
}

// Cut and read by whole characters, those of four bytes included.
TEST(Utf8Text, PrefixesAndCharactersAreWholeCharacters) {
    // Characters of 1, 2, 3, 4 and 1 bytes, so they start at offsets 0, 1, 3, 6 and 10 of 11.
    const std::string text = "a\xC3\xA0\xE2\x82\xAC\xF0\x9F\x98\x80z";
    const struct {
        std::size_t characters, size;
        char32_t codePoint;
    } cases[] = {{0, 0, U'a'}, {1, 1, 0xE0}, {2, 3, 0x20AC}, {3, 6, 0x1F600}, {4, 10, U'z'}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.characters);
        EXPECT_EQ(c.size, QVDB::Utf8PrefixSize(text, c.characters));
        EXPECT_EQ(c.codePoint, QVDB::Utf8CharacterAt(text, c.size).codePoint);
        // The distance to the next prefix must equal the character's own size, for example 6 - 3 =
        // 3 for U+20AC.
        EXPECT_EQ(QVDB::Utf8PrefixSize(text, c.characters + 1) - c.size,
                  QVDB::Utf8CharacterAt(text, c.size).size);
    }
    // Asking for more characters than the five present gives the whole text.
    EXPECT_EQ(text.size(), QVDB::Utf8PrefixSize(text, 60));
}

TEST(TextCapacity, BytesOrCharactersAsTheColumnCounts) {
    using Unit = QVDB::TextCapacity::Unit;
    // The same limit of 5 counted two ways: "citt" plus C3 A0 has 6 bytes but 5 characters, and
    // five euro signs fill 15 bytes yet still fit by characters.
    const QVDB::TextCapacity bytes{Unit::Bytes, 5};
    const QVDB::TextCapacity characters{Unit::Characters, 5};
    EXPECT_TRUE(bytes.Holds("citta"));
    EXPECT_FALSE(bytes.Holds("citt\xC3\xA0"));
    EXPECT_TRUE(characters.Holds("citt\xC3\xA0"));
    EXPECT_TRUE(characters.Holds("\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC"));
    EXPECT_FALSE(characters.Holds("citt\xC3\xA0!"));
    EXPECT_TRUE(bytes.Holds(""));
}

}  // namespace
