/*
 * Builds the script of two triggers that work together through a context variable of the
 * transaction: the first marks the transaction when a row enters CLI_FOR, and the second, at
 * commit, spins until its deadline if it finds the mark.
 */
#include "tests/import/conferma_lenta.h"

namespace importtest {

// The wait reads the clock anew at each turn ('NOW'), which CURRENT_TIMESTAMP,
// fixed for the whole trigger, would not.
std::string ConfermaLenta(int millisecondi, const std::string& avviso) {
    // Its place before the deadline is computed keeps the time spent opening the file from
    // shortening the wait; without avviso the trigger has no external statement.
    const std::string apriAvviso =
        avviso.empty() ? std::string()
                       : "    EXECUTE STATEMENT 'SELECT 1 FROM RDB$DATABASE' ON EXTERNAL '" +
                             avviso + "' INTO :UNO;\n";
    return "SET TERM ^ ;\n"
           "CREATE TRIGGER CLI_FOR_SCRITTI FOR CLI_FOR AFTER INSERT AS\n"
           "DECLARE PRIMA VARCHAR(255);\n"
           "BEGIN\n"
           "  PRIMA = RDB$SET_CONTEXT('USER_TRANSACTION', 'CLI_FOR_SCRITTI', '1');\n"
           "END^\n"
           "CREATE TRIGGER CONFERMA_LENTA ON TRANSACTION COMMIT AS\n"
           "DECLARE FINE TIMESTAMP;\n"
           "DECLARE UNO INTEGER;\n"
           "BEGIN\n"
           "  IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'CLI_FOR_SCRITTI') = '1') THEN\n"
           "  BEGIN\n" +
           apriAvviso + "    FINE = DATEADD(" + std::to_string(millisecondi) +
           " MILLISECOND TO CAST('NOW' AS TIMESTAMP));\n"
           "    WHILE (CAST('NOW' AS TIMESTAMP) < FINE) DO FINE = FINE;\n"
           "  END\n"
           "END^\n"
           "SET TERM ; ^\n";
}

}  // namespace importtest
