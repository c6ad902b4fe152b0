#include "import/detail/descrizione_valore.h"

#include <charconv>
#include <cstdint>
#include <new>
#include <string>

#include <wx/strconv.h>

namespace QVImport {

namespace {

using QVDB::Variant;

wxString ShownCharacter(wxUniChar character) {
    switch (character.GetValue()) {
        case '\n':
            return "\\n";
        case '\r':
            return "\\r";
        case '\t':
            return "\\t";
        default:
            return wxString(character);
    }
}

wxString DescribeText(const std::string& bytes) {
    const wxString text = DecodeText(bytes);
    wxString shown = "'";
    std::size_t count = 0;
    for (const wxUniChar character : text) {
        if (count++ == LongestTextShown) break;
        shown += ShownCharacter(character);
    }
    shown += "'";
    if (text.length() > LongestTextShown)
        shown.insert(shown.length() - 1, "...") << " (" << text.length() << " caratteri)";
    return shown;
}

// The shortest decimal text that reads back as the same number.
template <typename Floating>
wxString DescribeFloating(Floating value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return wxString::FromAscii(buffer, static_cast<std::size_t>(result.ptr - buffer));
}

wxString DescribeTimestamp(const QVDB::Timestamp& value) {
    wxString text = wxString::Format("%04d-%02d-%02d %02d:%02d:%02d", value.Year(), value.Month(),
                                     value.Day(), value.Hours(), value.Minutes(), value.Seconds());
    if (value.SubSeconds() != 0) text << wxString::Format(".%04d", value.SubSeconds());
    return text;
}

wxString DescribeBlob(const Variant& value) {
    const unsigned char* data = nullptr;
    uint32_t length = 0;
    value.GetAsBlob(data, length);
    return wxString::Format("dati binari di %u byte", static_cast<unsigned>(length));
}

wxString DescribeKnownValue(const Variant& value) {
    switch (value.GetType()) {
        case QVDB::vtNull:
            return "NULL";
        case QVDB::vtString:
            return DescribeText(value.GetAsString());
        case QVDB::vtFloat:
            return DescribeFloating(value.GetAsFloat());
        case QVDB::vtDouble:
            return DescribeFloating(value.GetAsDouble());
        case QVDB::vtShort:
        case QVDB::vtLong:
        case QVDB::vtLargeInt:
            return std::to_string(value.GetAsLargeInt());
        case QVDB::vtTimestamp:
            return DescribeTimestamp(value.GetAsTimestamp());
        case QVDB::vtBlob:
            return DescribeBlob(value);
    }
    return wxString();
}

}  // namespace

wxString DecodeText(const std::string& bytes) {
    if (bytes.empty()) return wxString();
    wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
    if (text.empty()) text = wxString(bytes.data(), wxCSConv(wxFONTENCODING_CP1252), bytes.size());
    if (text.empty()) text = wxString(bytes.data(), wxConvISO8859_1, bytes.size());
    return text;
}

wxString DescribeValue(const Variant& value) {
    try {
        return DescribeKnownValue(value);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception&) {
        return "?";
    }
}

}  // namespace QVImport
