#include "ui/detail/cartella_di_rete.h"

#include "ui/testo_tradotto.h"

bool CartellaDiRete([[maybe_unused]] const wxString& cartella) {
#ifdef __WXMSW__
    const auto separatore = [&](size_t posizione) {
        return cartella.length() > posizione &&
               (cartella[posizione] == '\\' || cartella[posizione] == '/');
    };
    return separatore(0) && separatore(1);
#else
    return false;
#endif
}

wxString MessaggioCartellaDiRete(const wxString& prodotto) {
    return TestoTradotto("La cartella degli archivi di ") + prodotto +
           TestoTradotto(
               " è una cartella di rete: gli archivi devono trovarsi su un disco di questo "
               "computer o su un'unità di rete collegata a una lettera (ad esempio Z:). Indicare "
               "la cartella con la lettera dell'unità, o copiare gli archivi su questo computer, "
               "e ripetere.");
}
