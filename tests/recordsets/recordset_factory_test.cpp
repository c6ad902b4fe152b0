/*
 * Takes a recordset of each kind from one connection through its life: the exact class, a Close
 * refused before any Open, then a query, a read of the first row and a Close.
 */
#include <stdexcept>
#include <typeinfo>

#include <gtest/gtest.h>

#include "qvdb/detail/recordset_fb_rw.h"
#include "qvdb/detail/recordset_fo_ro.h"
#include "qvdb/detail/recordset_fo_rw.h"
#include "qvdb/detail/recordset_rfo_ro.h"
#include "tests/recordsets/recordset_fixture.h"
#include "tests/support/expect_failure.h"

using recordsettest::RecordsetTest;

// Each kind gives its own class, closed until it is opened.
TEST_F(RecordsetTest, FactoryMakesTheClassOfEachKind) {
    const struct {
        QVDB::RecordsetType kind;
        // A type_info cannot be copied, so each case refers to the typeid object, which lasts
        // until the program ends.
        const std::type_info& type;
    } cases[] = {
        {QVDB::FO_RO, typeid(QVDB::Recordset_FO_RO)},
        {QVDB::RFO_RO, typeid(QVDB::Recordset_RFO_RO)},
        {QVDB::FO_RW, typeid(QVDB::Recordset_FO_RW)},
        {QVDB::FB_RW, typeid(QVDB::Recordset_FB_RW)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const auto recordset = connection->CreateRecordset(c.kind);
        ASSERT_NE(recordset, nullptr);
        // Compares the runtime class exactly: a class derived from the expected one would fail
        // too.
        EXPECT_EQ(typeid(*recordset), c.type);
        ExpectFailure<std::runtime_error>([&] { recordset->Close(); },
                                          "This recordset is not opened");
        // The order by K makes row K = 1 current after Open, so B reads "one".
        recordset->Open("SELECT K, B FROM T ORDER BY K", "T", "K");
        EXPECT_EQ(recordset->Field("B").GetAsString(), "one");
        recordset->Close();
    }
}
