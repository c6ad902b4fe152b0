// Readable descriptions of Variants for the value tests: the current value
// with its type, and the whole observable state (flags and old value).
#pragma once

#include <cstdio>
#include <exception>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "qvdb/variant.h"

// Makes a buffer the way SetBlob expects it (new unsigned char[]).
inline unsigned char* NewBuffer(const std::vector<unsigned char>& bytes) {
    // The array form of new means that whoever ends up owning the buffer must release it with
    // delete[].
    auto* buffer = new unsigned char[bytes.size()];
    std::copy(bytes.begin(), bytes.end(), buffer);
    return buffer;
}

// Picks the getter that matches the stored type, so no conversion takes part in the description.
// Floating-point values get enough digits to make different values give different texts.
inline std::string DescribeValue(const QVDB::Variant& value) {
    std::ostringstream out;
    switch (value.GetType()) {
        case QVDB::vtNull:
            return "null";
        case QVDB::vtString:
            return "string '" + value.GetAsString() + "'";
        case QVDB::vtFloat:
            out << "float " << std::setprecision(9) << value.GetAsFloat();
            break;
        case QVDB::vtDouble:
            out << "double " << std::setprecision(17) << value.GetAsDouble();
            break;
        case QVDB::vtShort:
            out << "short " << value.GetAsShort();
            break;
        case QVDB::vtLong:
            out << "long " << value.GetAsLong();
            break;
        case QVDB::vtLargeInt:
            out << "largeint " << value.GetAsLargeInt();
            break;
        case QVDB::vtTimestamp:
            // A timestamp may be stored and still fail on reading; its message then becomes part
            // of the description instead of ending the caller's test.
            try {
                const QVDB::Timestamp stamp = value.GetAsTimestamp();
                out << "timestamp " << stamp.GetDate() << "/" << stamp.GetTime();
            } catch (const std::exception& error) {
                out << "timestamp (" << error.what() << ")";
            }
            break;
        case QVDB::vtBlob: {
            const unsigned char* data = nullptr;
            uint32_t length = 0;
            value.GetAsBlob(data, length);
            out << "blob";
            // The conversion to int makes the stream print numbers instead of characters: 'a', 0,
            // 'b' gives "blob 97 0 98".
            for (uint32_t index = 0; index < length; ++index) out << " " << int{data[index]};
            break;
        }
    }
    return out.str();
}

// Flags, current value and, while it is meaningful, the old value.
inline std::string DescribeState(const QVDB::Variant& value) {
    std::string text = DescribeValue(value);
    text += value.IsModified() ? ", modified" : ", not modified";
    text += value.GetKeepOldValue() ? ", keeps old" : ", keeps no old";
    if (value.IsModified() && value.GetKeepOldValue()) {
        // RestoreOldValue() changes its object, so it runs on a copy and the described variant
        // stays as it was. This relies on the copy carrying the old value along. A null set over a
        // timestamp gives "null, modified, keeps old, old timestamp 45291/0".
        QVDB::Variant restored(value);
        restored.RestoreOldValue();
        text += ", old " + DescribeValue(restored);
    }
    return text;
}
