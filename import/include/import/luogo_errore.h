// Where in the run an error happened: the archive, the table, the row, the
// column and the statement. The place is added to an error as it travels up
// from where it was raised, each level adding what it knows, and it is told
// to the user together with the error's own text.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>

#include <wx/string.h>

namespace QVImport {

enum class Archivio { Sconosciuto, Olmero, Varesko };

// The statement of the run that the destination refused.
enum class TipoIstruzione {
    Sconosciuta,
    Inserimento,
    Aggiornamento,
    RiavvioGeneratore,
    PuliziaIniziale,
    Conferma
};

// What is not known stays empty.
struct LuogoErrore {
    Archivio archivio = Archivio::Sconosciuto;
    std::string tabella;
    std::string colonna;
    TipoIstruzione istruzione = TipoIstruzione::Sconosciuta;
    std::string colonnaChiave;  // the row, by its key column
    wxString valoreChiave;      // and the key's value as read, described
};

// The place of an error that concerns a whole table.
LuogoErrore LuogoTabella(Archivio archivio, const std::string& tabella,
                         TipoIstruzione istruzione = TipoIstruzione::Sconosciuta);
// The place of an error that concerns a column of a table, in no row of its own.
LuogoErrore LuogoColonna(Archivio archivio, const std::string& tabella, const std::string& colonna);

// An error of the run with the place where it happened. what() is the
// error's own text, unchanged; the error itself is the nested exception, so
// that it is still reported as what it is (a connection failure worded as
// such).
class CImportazioneException : public std::runtime_error, public std::nested_exception {
public:
    // Made in a handler: the exception being handled becomes the nested one.
    CImportazioneException(const std::exception& causa, LuogoErrore luogo);

    const LuogoErrore& Luogo() const noexcept { return m_luogo; }
    // Fills in the parts of the place that were not known where the error
    // was raised.
    void AggiungiContesto(const LuogoErrore& esterno);

    // The file of the error's archive: the name the engine opened it by (a
    // second name, for a folder whose path holds ':') and the path the user
    // gave, both in UTF-8.
    void NominaFileArchivio(const std::string& nomeNelMotore, const std::string& percorso);
    // A text about this error, with the engine's name of the file replaced
    // by the user's path: the second name no longer exists when it is read.
    wxString ConPercorsoDellUtente(const wxString& testo) const;

private:
    LuogoErrore m_luogo;
    std::string m_nomeNelMotore;
    std::string m_percorso;
};

// Runs azione. An error leaving it is told where it happened: a
// CImportazioneException raised deeper gets what it lacks of the place, any
// other standard exception becomes a CImportazioneException around it.
// localizza makes the place and is called only on failure, so the way through costs nothing.
template <typename Localizza, typename Azione>
auto EseguiConLuogo(Localizza&& localizza, Azione&& azione) -> decltype(azione()) {
    try {
        return azione();
    } catch (CImportazioneException& errore) {
        errore.AggiungiContesto(localizza());
        throw;
    } catch (const std::exception& errore) {
        throw CImportazioneException(errore, localizza());
    }
}

// The place in Italian, one part a line ("Archivio: Olmero", "Tabella: ...",
// "Riga: ID = 3", "Colonna: ...", "Istruzione: INSERT"); empty when nothing
// is known.
wxString DescriviLuogo(const LuogoErrore& luogo);

// "Olmero", "Varesko"; empty for Archivio::Sconosciuto.
wxString NomeArchivio(Archivio archivio);
// "INSERT", "UPDATE", "riavvio del generatore", ...; empty for Sconosciuta.
wxString NomeIstruzione(TipoIstruzione istruzione);

}  // namespace QVImport
