/*
 * Connects to an archive that already exists and fills it group by group, through one shared state
 * and a single transaction.
 */
#include "tools/genera_archivi_campione/riempimento_olmero.h"

namespace campione {

void RiempiOlmero(const std::string& percorso, const Quantita& quantita, const std::string& utente,
                  const std::string& password) {
    OlmeroInRiempimento olmero;
    olmero.quantita = quantita;
    olmero.database = IBPP::DatabaseFactory("", percorso, utente, password, "", "", "");
    olmero.database->Connect();
    olmero.transazione = IBPP::TransactionFactory(olmero.database);
    olmero.transazione->Start();
    // The order follows the keys: the stock tables draw from the lists that the two groups before
    // them leave in olmero.
    RiempiTabelleDiBase(olmero);
    RiempiClientiFornitori(olmero);
    RiempiMagazzino(olmero);
    RiempiStampeEDatiDitta(olmero);
    olmero.transazione->Commit();
    olmero.database->Disconnect();
}

}  // namespace campione
