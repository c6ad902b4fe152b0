/*
 * Reads a Firebird database into plain text and compares two such readings. ReadArchive lists the
 * tables and sequences in the system catalogue and passes the values of each row through Describe;
 * Differences then matches both readings by name and returns a report that is empty when it finds
 * no difference. Values are compared as text, so the form Describe gives them decides what counts
 * as equal. DescribedBytes goes the other way, from a described string to its bytes.
 */
#include "tests/import/archive_content.h"

#include <cstdarg>
#include <cstdio>
#include <sstream>
#include <stdexcept>

#include "qvdb/recordset_base.h"
#include "tests/support/test_database.h"

namespace importtest {

namespace {

using QVDB::Variant;

std::string QuoteBytes(const std::string& bytes) {
    std::string text = "'";
    // Unsigned, because a negative char would be widened with its sign and print eight hex digits
    // instead of two.
    for (unsigned char c : bytes) {
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            text += static_cast<char>(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            text += escaped;
        }
    }
    return text + "'";
}

// The attribute lets the compiler check the arguments against the format; GCC takes it in this
// place on a declaration, not on a definition.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
    // Anything past 127 characters is cut off, so only numbers and timestamps go through here;
    // strings and blobs of open length are put together outside.
    char buffer[128];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    return buffer;
}

std::string DescribeTimestamp(const QVDB::Timestamp& t) {
    return Format("timestamp %04d-%02d-%02d %02d:%02d:%02d.%04d", t.Year(), t.Month(), t.Day(),
                  t.Hours(), t.Minutes(), t.Seconds(), t.SubSeconds());
}

std::string DescribeBlob(const Variant& value) {
    const unsigned char* data = nullptr;
    uint32_t length = 0;
    value.GetAsBlob(data, length);
    // An empty blob gives "blob " with no digits and so stays distinct from NULL.
    std::string text = "blob ";
    for (uint32_t i = 0; i < length; ++i) text += Format("%02x", data[i]);
    return text;
}

// Runs a query whose one column is text and returns its values.
std::vector<std::string> TextColumn(QVDB::DatabaseBase& database, const std::string& query) {
    const auto recordset = database.CreateRecordset(QVDB::FO_RO);
    recordset->Open(query, "", "");
    std::vector<std::string> values;
    for (; !recordset->IsEOF(); recordset->MoveNext())
        values.push_back(recordset->Field("NAME").GetAsString());
    recordset->Close();
    return values;
}

// The room of a column from its catalogue entry: CHAR (14) and VARCHAR (37)
// of the sets NONE (0) and OCTETS (1) count bytes, of any other set
// characters.
ColumnRoom RoomOf(QVDB::RecordsetBase& column) {
    const int16_t type = column.Field("TYPE").GetAsShort();
    if (type != 14 && type != 37) return {};
    const Variant& set = column.Field("CHARACTER_SET");
    // A missing set counts as bytes too. A VARCHAR(4) of set UTF8 takes 16 bytes in the catalogue,
    // but its room is 4 characters, so the byte length would be the wrong limit there.
    if (set.IsNull() || set.GetAsShort() <= 1)
        return {static_cast<std::size_t>(column.Field("BYTES").GetAsShort()), true};
    return {static_cast<std::size_t>(column.Field("CHARACTERS").GetAsShort()), false};
}

// The table's columns in order, but those of arrays.
void ReadColumns(QVDB::DatabaseBase& database, const std::string& table, TableContent& content) {
    const auto columns = database.CreateRecordset(QVDB::FO_RO);
    columns->Open(
        "SELECT TRIM(R.RDB$FIELD_NAME) AS NAME, F.RDB$FIELD_TYPE AS TYPE, "
        "F.RDB$CHARACTER_SET_ID AS CHARACTER_SET, F.RDB$CHARACTER_LENGTH AS CHARACTERS, "
        "F.RDB$FIELD_LENGTH AS BYTES, F.RDB$DIMENSIONS AS DIMENSIONS FROM RDB$RELATION_FIELDS R "
        "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
        "WHERE R.RDB$RELATION_NAME = '" +
            table + "' ORDER BY R.RDB$FIELD_POSITION",
        "", "");
    for (; !columns->IsEOF(); columns->MoveNext()) {
        // No value of the database layer holds an array.
        if (!columns->Field("DIMENSIONS").IsNull()) continue;
        // Names and rooms are added together, so one index serves both vectors.
        content.columns.push_back(columns->Field("NAME").GetAsString());
        content.rooms.push_back(RoomOf(*columns));
    }
    columns->Close();
}

TableContent ReadTable(QVDB::DatabaseBase& database, const std::string& table) {
    TableContent content;
    // Has to come first: the rows below are built from the column names it finds.
    ReadColumns(database, table, content);
    const auto recordset = database.CreateRecordset(QVDB::FO_RO);
    // CompareTable pairs rows by position, so the first column should tell the rows apart; the
    // order among equal values isn't fixed.
    recordset->Open("SELECT * FROM " + table + " ORDER BY 1", "", "");
    for (; !recordset->IsEOF(); recordset->MoveNext()) {
        std::vector<std::string> row;
        // Fields are fetched by name, as SELECT * also returns the array columns left out of the
        // list.
        for (const std::string& column : content.columns)
            row.push_back(Describe(recordset->Field(column)));
        content.rows.push_back(row);
    }
    recordset->Close();
    return content;
}

void CompareTable(const std::string& name, const TableContent& expected, const TableContent& actual,
                  std::ostringstream& report) {
    // The order of the columns counts as well. Once they differ, cells can't be paired, so the
    // rows aren't compared.
    if (expected.columns != actual.columns) {
        report << name << ": different columns\n";
        return;
    }
    if (expected.rows.size() != actual.rows.size())
        report << name << ": " << expected.rows.size() << " rows expected, " << actual.rows.size()
               << " found\n";
    // Only the positions both sides have are compared. After a row missing in the middle the rest
    // is shifted: with 1, 2, 3 expected and 1, 3 found, row 2 is compared with row 3.
    for (std::size_t r = 0; r < expected.rows.size() && r < actual.rows.size(); ++r)
        for (std::size_t c = 0; c < expected.columns.size(); ++c)
            if (expected.rows[r][c] != actual.rows[r][c])
                report << name << " row " << expected.rows[r][0] << " column "
                       << expected.columns[c] << ": expected " << expected.rows[r][c] << ", found "
                       << actual.rows[r][c] << "\n";
}

}  // namespace

// The type is part of the text for numbers, so smallint 1 and integer 1 count as different. Nine
// significant digits for a float and seventeen for a double are enough to tell any two unequal
// values apart.
std::string Describe(const Variant& value) {
    switch (value.GetType()) {
        case QVDB::vtNull:
            return "NULL";
        case QVDB::vtString:
            return QuoteBytes(value.GetAsString());
        case QVDB::vtFloat:
            return Format("float %.9g", value.GetAsFloat());
        case QVDB::vtDouble:
            return Format("double %.17g", value.GetAsDouble());
        case QVDB::vtShort:
            return Format("smallint %d", value.GetAsShort());
        case QVDB::vtLong:
            return Format("integer %d", value.GetAsLong());
        case QVDB::vtLargeInt:
            return Format("bigint %lld", static_cast<long long>(value.GetAsLargeInt()));
        case QVDB::vtTimestamp:
            return DescribeTimestamp(value.GetAsTimestamp());
        case QVDB::vtBlob:
            return DescribeBlob(value);
    }
    return "?";
}

// Undoes QuoteBytes and takes only its output: the first and last characters are dropped unseen,
// so "NULL" would give "UL". For 'a\x5C' it copies the a, reads 5C as one byte, and moves on by
// four characters, three here and one by the loop.
std::string DescribedBytes(const std::string& described) {
    std::string bytes;
    for (std::size_t i = 1; i + 1 < described.size(); ++i) {
        if (described.compare(i, 2, "\\x") == 0) {
            bytes += static_cast<char>(std::stoi(described.substr(i + 2, 2), nullptr, 16));
            i += 3;
        } else {
            bytes += described[i];
        }
    }
    return bytes;
}

// The index fits rooms and the cells of each row as well. Array columns aren't listed, so asking
// for one throws.
std::size_t TableContent::ColumnIndex(const std::string& column) const {
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i] == column) return i;
    throw std::invalid_argument("no column " + column);
}

// With a UTF8 attachment, text from a column of a declared character set arrives as UTF-8,
// whichever set it is stored in.
std::shared_ptr<QVDB::DatabaseFirebird> Connect(const std::string& path) {
    auto database = QVDB::CreateFirebirdDatabase("", path, testsupport::TestUser,
                                                 testsupport::TestPassword, "UTF8");
    database->Connect();
    return database;
}

ArchiveContent ReadArchive(const std::string& path) {
    const auto database = Connect(path);
    ArchiveContent content;
    // A null system flag counts as 0, a user's table. Views are recognised by their stored
    // definition and left out.
    for (const std::string& table :
         TextColumn(*database,
                    "SELECT TRIM(RDB$RELATION_NAME) AS NAME FROM RDB$RELATIONS "
                    "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL ORDER BY 1"))
        content.tables[table] = ReadTable(*database, table);
    // GEN_ID with a step of 0 returns the current value without advancing the sequence, so reading
    // doesn't alter the archive.
    for (const std::string& sequence :
         TextColumn(*database,
                    "SELECT TRIM(RDB$GENERATOR_NAME) AS NAME FROM RDB$GENERATORS "
                    "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1"))
        content.sequences[sequence] =
            database->ExecuteScalarLong("SELECT GEN_ID(" + sequence + ", 0) FROM RDB$DATABASE");
    database->Disconnect();
    return content;
}

// Tables are checked in both directions, sequences from the expected side only, so a sequence
// found just in actual isn't reported.
std::string Differences(const ArchiveContent& expected, const ArchiveContent& actual) {
    std::ostringstream report;
    for (const auto& [name, table] : expected.tables) {
        const auto found = actual.tables.find(name);
        if (found == actual.tables.end())
            report << name << ": table missing\n";
        else
            CompareTable(name, table, found->second, report);
    }
    for (const auto& [name, table] : actual.tables)
        if (expected.tables.count(name) == 0) report << name << ": table not expected\n";
    for (const auto& [name, value] : expected.sequences) {
        const auto found = actual.sequences.find(name);
        if (found == actual.sequences.end() || found->second != value)
            report << "sequence " << name << ": expected " << value << ", found "
                   << (found == actual.sequences.end() ? std::string("nothing")
                                                       : std::to_string(found->second))
                   << "\n";
    }
    return report.str();
}

}  // namespace importtest
