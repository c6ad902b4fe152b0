#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "import/avanzamento_importazione.h"
#include "tests/ui/controlli.h"
#include "ui/detail/dlg_avanzamento_importazione.h"

namespace {

using QVImport::FaseImportazione;
using QVImport::StatoImportazione;

StatoImportazione Copia(int64_t righe, int64_t totale) {
    StatoImportazione stato;
    stato.fase = FaseImportazione::Copia;
    stato.titolo = "Clienti e fornitori";
    stato.righeTabella = stato.righe = righe;
    stato.totaleTabella = stato.totale = totale;
    return stato;
}

wxString Testo(wxWindow& finestra, const char* nome) {
    return PerNome<wxStaticText>(finestra, nome).GetLabel();
}

// Once the copy has gone on long enough for an estimate: a run with no rows
// has no pace to go by, and one that has copied every row still has its
// commit to come, so neither reads as nothing left.
TEST(FinestraAvanzamento, TheTimeLeftNeverReadsAsNothingLeftNorComesFromNoRows) {
    struct Caso {
        int64_t righe, totale;
        const char* atteso;
    };
    const Caso casi[] = {
        {0, 0, "Tempo rimanente: in calcolo"},
        {0, 1000, "Tempo rimanente: in calcolo"},
        {1000, 1000, "Tempo rimanente: circa 0:01"},
    };
    auto* finestra = new CDlgAvanzamentoImportazione(nullptr);
    finestra->Avanza(Copia(0, 0));
    wxMilliSleep(3100);
    for (const Caso& caso : casi) {
        SCOPED_TRACE(std::to_string(caso.righe) + " of " + std::to_string(caso.totale));
        EXPECT_TRUE(finestra->Avanza(Copia(caso.righe, caso.totale)));
        EXPECT_EQ(caso.atteso, Testo(*finestra, "rimanente"));
    }
    // Half the rows in about 3 s: about as long again, in whole seconds up.
    finestra->Avanza(Copia(500, 1000));
    const wxString mezzo = Testo(*finestra, "rimanente");
    EXPECT_TRUE(mezzo == "Tempo rimanente: circa 0:04" || mezzo == "Tempo rimanente: circa 0:05")
        << mezzo;
    finestra->Destroy();
}

// Esc during the copy: the window says that the run is stopping, with no
// estimate beside it, and "Annulla" can no longer be pressed.
TEST(FinestraAvanzamento, AStopShowsTheStoppingAloneWithAnnullaDisabled) {
    auto* finestra = new CDlgAvanzamentoImportazione(nullptr);
    ASSERT_TRUE(finestra->Avanza(Copia(10, 1000)));
    ASSERT_NE("", Testo(*finestra, "rimanente"));
    wxKeyEvent esc(wxEVT_CHAR_HOOK);
    esc.m_keyCode = WXK_ESCAPE;
    esc.SetEventObject(finestra);
    finestra->GetEventHandler()->ProcessEvent(esc);

    EXPECT_FALSE(finestra->Avanza(Copia(20, 1000)));
    EXPECT_EQ("Interruzione dell'importazione in corso", Testo(*finestra, "fase"));
    EXPECT_EQ("", Testo(*finestra, "rimanente"));
    EXPECT_FALSE(PerId<wxButton>(*finestra, wxID_CANCEL).IsEnabled());
    finestra->Destroy();
}

}  // namespace
