/*
 * Tests how a Variant tracks changes. A setter compares the new value with the held one, stores it
 * in either case, and marks the Variant modified if it counts them as different; the first such
 * change also saves the previous value. RestoreOldValue goes back to that saved value, while
 * ClearModified and Clear start a new base. The helpers describe a Variant as text, either its
 * value or its whole state with flags and old value, so one string comparison covers them
 * together. Copying, self-assignment and buffer ownership are tested as well.
 */
#include <functional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "qvdb/errors.h"
#include "qvdb/variant.h"
#include "tests/support/expect_failure.h"
#include "tests/values/variant_description.h"

using QVDB::Timestamp;
using QVDB::Variant;

namespace {

// Raised when the text and bool setters meet a held number, timestamp or blob.
const char* const TypeError = "Attempt to read an incompatible data type from a Variant variable";

using Setter = std::function<void(Variant&)>;

// A Variant holding a value as if just loaded: not modified.
Variant Loaded(const Setter& set) {
    Variant value;
    set(value);
    // Without this the setter above would leave the Variant modified, with the old NULL saved as
    // its base.
    value.ClearModified();
    return value;
}

struct ChangeCase {
    const char* description;
    Setter initial;
    Setter change;
    // Expected IsModified; the type and value in after are those of the new value even where this
    // is false.
    bool isChange;
    std::string after;
};

}  // namespace

// Trimmed comparison ignores blanks at the end of the held text but not of the new one: "abc" over
// "abc  " is no change, "abc " over "abc" is. It also takes NULL and the empty text as equal,
// which the exact comparison does not. A bool is stored as T or F, and true over "T  " is no
// change, yet false over NULL is one.
TEST(VariantChangeTest, EachSetterDecidesWhetherTheValueChanged) {
    // Integers are compared by value, not by low bits: 70000 and 4464 differ by 65536, and
    // 4294967301 is 2^32 + 5. A short over an int64_t, or a number over one of the other family
    // (1.0f over 1), counts as a change even when equal. Floats are compared as doubles, so 0.1f
    // differs from 0.1 while 2.5f equals 2.5. SetNull counts as a change even on NULL.
    const ChangeCase cases[] = {
        {"same text", [](Variant& v) { v = "abc"; }, [](Variant& v) { v.SetString("abc", false); },
         false, "string 'abc'"},
        {"text with blanks, exact", [](Variant& v) { v = "abc  "; },
         [](Variant& v) { v.SetString("abc", false); }, true, "string 'abc'"},
        {"empty text on null, exact", [](Variant&) {}, [](Variant& v) { v.SetString("", false); },
         true, "string ''"},
        {"text with blanks, trimmed", [](Variant& v) { v = "abc  "; },
         [](Variant& v) { v.SetString("abc", true); }, false, "string 'abc'"},
        {"new text with blanks, trimmed", [](Variant& v) { v = "abc"; },
         [](Variant& v) { v.SetString("abc ", true); }, true, "string 'abc '"},
        {"other case, trimmed", [](Variant& v) { v = "ABC"; },
         [](Variant& v) { v.SetString("abc", true); }, true, "string 'abc'"},
        {"empty text on null, trimmed", [](Variant&) {}, [](Variant& v) { v.SetString("", true); },
         false, "string ''"},
        {"same float", [](Variant& v) { v = 1.5f; }, [](Variant& v) { v.SetFloat(1.5f); }, false,
         "float 1.5"},
        {"float equal to a double only once narrowed", [](Variant& v) { v = 0.1; },
         [](Variant& v) { v.SetFloat(0.1f); }, true, "float 0.100000001"},
        {"float equal to a double", [](Variant& v) { v = 2.5; },
         [](Variant& v) { v.SetFloat(2.5f); }, false, "float 2.5"},
        {"float on an integer", [](Variant& v) { v = int32_t{1}; },
         [](Variant& v) { v.SetFloat(1.0f); }, true, "float 1"},
        {"double equal to a widened float", [](Variant& v) { v = 2.5f; },
         [](Variant& v) { v.SetDouble(2.5); }, false, "double 2.5"},
        {"double unequal to a widened float", [](Variant& v) { v = 0.1f; },
         [](Variant& v) { v.SetDouble(0.1); }, true, "double 0.10000000000000001"},
        {"short on a short", [](Variant& v) { v = int16_t{7}; }, [](Variant& v) { v.SetShort(7); },
         false, "short 7"},
        {"short on a long of the same value", [](Variant& v) { v = int32_t{-7}; },
         [](Variant& v) { v.SetShort(-7); }, false, "short -7"},
        {"short on a long with the same low bits", [](Variant& v) { v = int32_t{70000}; },
         [](Variant& v) { v.SetShort(4464); }, true, "short 4464"},
        {"short on a largeint", [](Variant& v) { v = int64_t{7}; },
         [](Variant& v) { v.SetShort(7); }, true, "short 7"},
        {"long on a largeint", [](Variant& v) { v = int64_t{7}; }, [](Variant& v) { v.SetLong(7); },
         false, "long 7"},
        {"long on a largeint with the same low bits", [](Variant& v) { v = int64_t{4294967301}; },
         [](Variant& v) { v.SetLong(5); }, true, "long 5"},
        {"long on a short", [](Variant& v) { v = int16_t{-7}; }, [](Variant& v) { v.SetLong(-7); },
         false, "long -7"},
        {"long on a double", [](Variant& v) { v = 7.0; }, [](Variant& v) { v.SetLong(7); }, true,
         "long 7"},
        {"largeint on a long", [](Variant& v) { v = int32_t{-9}; },
         [](Variant& v) { v.SetLargeInt(-9); }, false, "largeint -9"},
        {"largeint of another value", [](Variant& v) { v = int32_t{5}; },
         [](Variant& v) { v.SetLargeInt(4294967301); }, true, "largeint 4294967301"},
        {"same timestamp", [](Variant& v) { v = Timestamp(2024, 1, 2, 3, 4, 5, 6); },
         [](Variant& v) { v = Timestamp(2024, 1, 2, 3, 4, 5, 6); }, false,
         "timestamp 45292/110450006"},
        {"other time of day", [](Variant& v) { v = Timestamp(2024, 1, 2, 3, 4, 5, 6); },
         [](Variant& v) { v = Timestamp(2024, 1, 2, 3, 4, 5, 7); }, true,
         "timestamp 45292/110450007"},
        {"timestamp on text", [](Variant& v) { v = "2024"; },
         [](Variant& v) { v = Timestamp(2024, 1, 2, 0, 0, 0, 0); }, true, "timestamp 45292/0"},
        {"same bytes",
         [](Variant& v) {
             v.SetBlob(NewBuffer({1, 2}), 2);
         },
         [](Variant& v) {
             v.SetBlob(NewBuffer({1, 2}), 2);
         },
         false, "blob 1 2"},
        {"other bytes",
         [](Variant& v) {
             v.SetBlob(NewBuffer({1, 2}), 2);
         },
         [](Variant& v) {
             v.SetBlob(NewBuffer({1, 3}), 2);
         },
         true, "blob 1 3"},
        {"longer bytes",
         [](Variant& v) {
             v.SetBlob(NewBuffer({1, 2}), 2);
         },
         [](Variant& v) {
             // The extra byte is zero, so a comparison limited to the first two bytes, or one that
             // takes missing bytes as zero, would miss the change.
             v.SetBlob(NewBuffer({1, 2, 0}), 3);
         },
         true, "blob 1 2 0"},
        {"empty blob on empty blob", [](Variant& v) { v.SetBlob(NewBuffer({}), 0); },
         [](Variant& v) { v.SetBlob(NewBuffer({}), 0); }, false, "blob"},
        {"blob on null", [](Variant&) {}, [](Variant& v) { v.SetBlob(NewBuffer({}), 0); }, true,
         "blob"},
        {"true on T", [](Variant& v) { v = "T"; }, [](Variant& v) { v = true; }, false,
         "string 'T'"},
        {"true on T and blanks", [](Variant& v) { v = "T  "; }, [](Variant& v) { v = true; }, false,
         "string 'T'"},
        {"true on F", [](Variant& v) { v = "F"; }, [](Variant& v) { v = true; }, true,
         "string 'T'"},
        {"false on null", [](Variant&) {}, [](Variant& v) { v = false; }, true, "string 'F'"},
        {"null on null", [](Variant&) {}, [](Variant& v) { v.SetNull(); }, true, "null"},
        {"null on text", [](Variant& v) { v = "x"; }, [](Variant& v) { v.SetNull(); }, true,
         "null"},
        {"same text through the toolkit", [](Variant& v) { v = "citt\xC3\xA0"; },
         [](Variant& v) { v = wxString::FromUTF8("citt\xC3\xA0"); }, false,
         "string 'citt\xC3\xA0'"},
        {"invalid date-time on null", [](Variant&) {}, [](Variant& v) { v = wxDefaultDateTime; },
         true, "null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        Variant value = Loaded(c.initial);
        c.change(value);
        EXPECT_EQ(value.IsModified(), c.isChange);
        EXPECT_EQ(DescribeValue(value), c.after);
    }
}

// The text and bool setters read the held value as text to compare it, and that read fails for the
// seven holders here. The failure has to come before anything is stored or flagged.
TEST(VariantChangeTest, AFailedSetterLeavesTheVariantAsItWas) {
    const Setter holders[] = {
        [](Variant& v) { v = 1.5f; },
        [](Variant& v) { v = 2.5; },
        [](Variant& v) { v = int16_t{3}; },
        [](Variant& v) { v = int32_t{4}; },
        [](Variant& v) { v = int64_t{5}; },
        [](Variant& v) { v = Timestamp(2024, 1, 2, 3, 4, 5, 6); },
        [](Variant& v) { v.SetBlob(NewBuffer({9}), 1); },
    };
    const Setter textSetters[] = {
        [](Variant& v) { v.SetBool(true); },
        [](Variant& v) { v = false; },
        [](Variant& v) { v.SetString("x", true); },
    };
    for (const auto& hold : holders) {
        for (const auto& set : textSetters) {
            // modified once already, so that the old value is visible too
            Variant value = Loaded([](Variant& v) { v = "old"; });
            hold(value);
            // Covers the flags and the saved "old" as well as the value, so a setter that fails
            // half way would show.
            const std::string before = DescribeState(value);
            ExpectFailure<std::runtime_error>([&] { set(value); }, TypeError);
            EXPECT_EQ(DescribeState(value), before);
        }
    }
}

TEST(VariantChangeTest, AStoredInvalidTimestampRefusesTheComparison) {
    // Storing a null timestamp over NULL works; it is comparing it with the next timestamp that is
    // refused.
    Variant value = Loaded([](Variant& v) { v = Timestamp(); });
    const std::string before = DescribeState(value);
    ExpectFailure<QVDB::LogicExceptionImpl>([&] { value = Timestamp(2024, 1, 1, 0, 0, 0, 0); },
                                            "Date::SetDate - Out of range");
    EXPECT_EQ(DescribeState(value), before);
}

TEST(VariantTrackingTest, TheFirstChangeSavesTheOldValue) {
    Variant value;
    EXPECT_EQ(DescribeState(value), "null, not modified, keeps old");
    // From here the base is NULL: the change to 5 saves it, and the later changes to 6 and to text
    // must not overwrite it.
    value.SetLong(5);
    EXPECT_EQ(DescribeState(value), "long 5, modified, keeps old, old null");
    value.SetLong(5);
    value.SetLong(6);
    value = "text";
    EXPECT_EQ(DescribeState(value), "string 'text', modified, keeps old, old null");
    value.RestoreOldValue();
    EXPECT_EQ(DescribeState(value), "null, not modified, keeps old");
    // Nothing is modified any more, so a second restore has no effect.
    value.RestoreOldValue();
    EXPECT_EQ(DescribeState(value), "null, not modified, keeps old");
}

TEST(VariantTrackingTest, ClearLeavesANullNotModifiedThatIsTheBaseOfTheNextChange) {
    Variant value;
    value = "text";
    // Clear also drops the saved value and the modified flag, unlike SetNull, which marks the
    // Variant modified even when it was NULL.
    value.Clear();
    EXPECT_EQ(DescribeState(value), "null, not modified, keeps old");
    value.RestoreOldValue();
    EXPECT_EQ(DescribeState(value), "null, not modified, keeps old");
    value = int32_t{2};
    EXPECT_EQ(DescribeState(value), "long 2, modified, keeps old, old null");
    value.Clear();
    EXPECT_EQ(DescribeState(value), "null, not modified, keeps old");
}

TEST(VariantTrackingTest, ClearModifiedMakesTheCurrentValueTheBaseOfTheNextChange) {
    Variant value;
    value = int32_t{1};
    // Accepts 1 as the base; the changes to 2 and 3 then keep 1 as the old value, not the 2 in
    // between.
    value.ClearModified();
    EXPECT_EQ(DescribeState(value), "long 1, not modified, keeps old");
    value = int32_t{2};
    value = int32_t{3};
    EXPECT_EQ(DescribeState(value), "long 3, modified, keeps old, old long 1");
}

// A NULL as the base of a change is the old value that the change saves,
// whatever an earlier change had saved.
TEST(VariantTrackingTest, ANullBaseIsTheOldValueOfTheNextChange) {
    const Setter toNull[] = {
        [](Variant& v) {
            v.SetNull();
            v.ClearModified();
        },
        [](Variant& v) { v.Clear(); },
    };
    for (const auto& makeNull : toNull) {
        Variant value = Loaded([](Variant& v) { v = "first"; });
        // Saves "first" as the old value, which the change to "third" below must not bring back
        // once the base is NULL.
        value = "second";
        makeNull(value);
        EXPECT_EQ(value.GetAsString(), "");  // a NULL reads as the empty text
        value = "third";
        EXPECT_EQ(DescribeState(value), "string 'third', modified, keeps old, old null");
        value.RestoreOldValue();
        EXPECT_EQ(DescribeState(value), "null, not modified, keeps old");
    }
}

TEST(VariantTrackingTest, WithoutKeepOldValueNothingIsSavedOrRestored) {
    Variant value = Loaded([](Variant& v) { v = "loaded"; });
    value.SetKeepOldValue(false);
    value = int32_t{8};
    EXPECT_TRUE(value.IsModified());
    // With nothing saved, the call leaves both the value and the modified flag alone.
    value.RestoreOldValue();
    EXPECT_EQ(DescribeState(value), "long 8, modified, keeps no old");

    // switched back on, the next change after loading saves its old value again
    value.SetKeepOldValue(true);
    // Needed because the Variant is still modified by the 8; otherwise the change to 9 would not
    // be the first one and would save nothing.
    value.ClearModified();
    value = int32_t{9};
    value.RestoreOldValue();
    EXPECT_EQ(DescribeState(value), "long 8, not modified, keeps old");
}

TEST(VariantTrackingTest, OldBuffersAndTextsAreOwnCopies) {
    Variant value = Loaded([](Variant& v) { v.SetBlob(NewBuffer({1, 2, 3}), 3); });
    // The bytes 1 2 3 become the old value here; SetNull then discards the current 4, and the
    // restore must still find them.
    value.SetBlob(NewBuffer({4}), 1);
    value.SetNull();
    value.RestoreOldValue();
    EXPECT_EQ(DescribeState(value), "blob 1 2 3, not modified, keeps old");

    value = Loaded([](Variant& v) { v = "first"; });
    value = "second";
    value.RestoreOldValue();
    EXPECT_EQ(DescribeState(value), "string 'first', not modified, keeps old");
}

TEST(VariantCopyTest, CopiesTakeFlagsValueAndTheOldValueOfAModifiedSource) {
    Variant modified = Loaded([](Variant& v) { v = int32_t{1}; });
    modified = int32_t{2};
    Variant unmodified = Loaded([](Variant& v) { v = "same"; });
    // Makes the flags differ from the defaults, so a copy that skipped them would show.
    unmodified.SetKeepOldValue(false);

    const Variant copiedModified(modified);
    EXPECT_EQ(DescribeState(copiedModified), "long 2, modified, keeps old, old long 1");
    const Variant copiedUnmodified(unmodified);
    EXPECT_EQ(DescribeState(copiedUnmodified), "string 'same', not modified, keeps no old");

    Variant target = Loaded([](Variant& v) { v = 7.5; });
    // Gives the target a modified flag and an old 7.5 of its own, both of which the assignment
    // must replace.
    target = "changed";
    target = unmodified;
    EXPECT_EQ(DescribeState(target), "string 'same', not modified, keeps no old");
    target = modified;
    EXPECT_EQ(DescribeState(target), "long 2, modified, keeps old, old long 1");
}

TEST(VariantCopyTest, SelfAssignmentChangesNothing) {
    Variant value = Loaded([](Variant& v) { v.SetBlob(NewBuffer({5, 6}), 2); });
    // Now there is a current text and an old blob; an assignment that freed its target before
    // copying would lose both.
    value = "now text";
    const std::string before = DescribeState(value);
    Variant& alias = value;
    value = alias;
    EXPECT_EQ(DescribeState(value), before);
}

TEST(VariantCopyTest, CopiesOwnTheirTextAndBytes) {
    Variant source = Loaded([](Variant& v) { v.SetBlob(NewBuffer({1, 2, 3}), 3); });
    source.SetBlob(NewBuffer({4, 5}), 2);
    Variant copy(source);
    Variant assigned;
    assigned = source;

    const unsigned char* sourceBytes = nullptr;
    const unsigned char* copyBytes = nullptr;
    uint32_t length = 0;
    source.GetAsBlob(sourceBytes, length);
    copy.GetAsBlob(copyBytes, length);
    // GetAsBlob hands out the Variant's own buffer, so equal pointers would mean that copy and
    // source share memory.
    EXPECT_NE(sourceBytes, copyBytes);

    source.SetNull();  // frees the source's buffers
    // Ends the source's modified state as well, so the copies cannot lean on its old blob.
    source.ClearModified();
    for (Variant* value : {&copy, &assigned}) {
        EXPECT_EQ(DescribeState(*value), "blob 4 5, modified, keeps old, old blob 1 2 3");
    }

    Variant text = Loaded([](Variant& v) { v = "original"; });
    Variant textCopy(text);
    text = "other";
    EXPECT_EQ(DescribeValue(textCopy), "string 'original'");
}

// SetBlob takes over the buffer it is given, and the caller must not free it. Equal bytes leave
// the modified flag clear, but the new buffer still replaces the held one, as the pointer
// comparison proves.
TEST(VariantBlobTest, SameBytesStillReplaceTheBuffer) {
    Variant value = Loaded([](Variant& v) { v.SetBlob(NewBuffer({7, 8}), 2); });
    unsigned char* replacement = NewBuffer({7, 8});
    value.SetBlob(replacement, 2);

    const unsigned char* data = nullptr;
    uint32_t length = 0;
    value.GetAsBlob(data, length);
    EXPECT_EQ(data, replacement);
    EXPECT_EQ(length, 2u);
    EXPECT_FALSE(value.IsModified());
}
