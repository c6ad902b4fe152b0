// The value of one column, statement parameter or SQL literal: a tagged value
// with conversions that never cross type families, and change tracking (the
// modified flag and the value held before the first change).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <wx/datetime.h>
#include <wx/string.h>

#include "qvdb/datetime.h"

namespace QVDB {

enum VariantType : int32_t {
    vtNull = 0,
    vtString = 1,
    vtFloat = 2,
    vtDouble = 3,
    vtShort = 4,
    vtLong = 5,
    vtLargeInt = 6,
    vtTimestamp = 7,
    vtBlob = 8,
};

class Variant {
public:
    Variant();
    Variant(const Variant& other);
    Variant& operator=(const Variant& other);
    ~Variant();

    // The accessors of the flags are inline: they are asked for every value
    // of every row.
    VariantType GetType() const { return current.type; }
    bool IsNull() const { return GetType() == vtNull; }
    bool IsModified() const { return modified; }
    bool GetKeepOldValue() const { return keepOldValue; }
    bool EqualsString(const std::string& text) const;

    std::string GetAsString() const;
    // GetAsString without the copy, valid until the value changes.
    const std::string& Text() const;
    float GetAsFloat() const;
    double GetAsDouble() const;
    int16_t GetAsShort() const;
    int32_t GetAsLong() const;
    int64_t GetAsLargeInt() const;
    Timestamp GetAsTimestamp() const;
    // A view of the Variant's own buffer, valid until the value next changes.
    void GetAsBlob(const unsigned char*& data, uint32_t& length) const;
    bool GetAsBool() const;
    wxString GetAsWxString() const;
    wxDateTime GetAsWxDateTime() const;

    void SetString(std::string text, bool compareTrimmed);
    void SetFloat(float value);
    void SetDouble(double value);
    void SetShort(int16_t value);
    void SetLong(int32_t value);
    void SetLargeInt(int64_t value);
    void SetTimestamp(const Timestamp& value);
    // Takes ownership of a buffer allocated with new unsigned char[length].
    void SetBlob(unsigned char* data, uint32_t length);
    void SetBool(bool value);
    void SetNull();
    void SetWxString(const wxString& text);
    void SetWxDateTime(const wxDateTime& value);

    Variant& operator=(const std::string& text);
    Variant& operator=(const char* text);
    Variant& operator=(float value);
    Variant& operator=(double value);
    Variant& operator=(int16_t value);
    Variant& operator=(int32_t value);
    Variant& operator=(int64_t value);
    Variant& operator=(const Timestamp& value);
    Variant& operator=(bool value);
    Variant& operator=(const wxString& text);
    Variant& operator=(const wxDateTime& value);

    void ClearModified() { modified = false; }
    // NULL and not modified, as SetNull and ClearModified leave it, without
    // keeping the value replaced: each column of a new row starts so.
    void Clear();
    void RestoreOldValue();
    void SetKeepOldValue(bool keep) { keepOldValue = keep; }

private:
    // One value of any type. Only the members of the current type are
    // meaningful; copies are deep.
    struct Value {
        VariantType type = vtNull;
        float floatValue = 0;
        double doubleValue = 0;
        int64_t integerValue = 0;  // vtShort, vtLong and vtLargeInt, sign-extended
        std::string text;          // empty unless vtString
        std::unique_ptr<unsigned char[]> buffer;
        uint32_t length = 0;
        int32_t dayNumber = Date::NullDay;  // vtTimestamp, kept unchecked
        int32_t timeCount = 0;

        Value() = default;
        Value(const Value& other);
        Value& operator=(const Value& other);
        Value(Value&&) noexcept = default;
        Value& operator=(Value&&) noexcept = default;
        ~Value() = default;

        // NULL, with the text and the buffer, which only their own types
        // may hold, emptied.
        void Empty();
    };

    // The current value, emptied and of the given type, for a setter to
    // fill in; the value it held is kept as the old one where it must be.
    Value& Replace(VariantType type, bool isChange);
    void KeepAsOld();

    Value current;
    Value old;  // meaningful only while modified and keepOldValue
    bool modified = false;
    bool keepOldValue = true;
};

}  // namespace QVDB
