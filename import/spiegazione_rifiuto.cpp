#include "import/detail/spiegazione_rifiuto.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include <wx/arrstr.h>

#include "import/detail/descrizione_valore.h"
#include "import/numero_italiano.h"
#include "qvdb/utf8_text.h"

namespace QVImport {

namespace {

using QVDB::TextCapacity;
using QVDB::Variant;

// The program's sentences are written in UTF-8, whatever the locale.
wxString Frase(const char* utf8) {
    return wxString::FromUTF8(utf8);
}

wxString Nome(const std::string& utf8) {
    return wxString::FromUTF8(utf8);
}

Spiegazione Di(wxString frase, const char* motivo) {
    return {std::move(frase), Frase(motivo)};
}

const char* const CorreggereInOlmero = " Va corretto in Olmero.";

// "La colonna X contiene 'abc'" or "La colonna X è vuota", as read in Olmero.
wxString ColonnaConValore(const std::string& colonna, const wxString& letto) {
    if (letto.empty() || letto == "NULL")
        return Frase("La colonna ") + Nome(colonna) + Frase(" è vuota in Olmero");
    return Frase("La colonna ") + Nome(colonna) + Frase(" contiene in Olmero ") + letto;
}

Spiegazione RifiutoBooleano(const std::string& colonna, const wxString& letto) {
    return Di(ColonnaConValore(colonna, letto) +
                  Frase(", ma è un campo Sì/No: Varesko accetta solo T (sì) o F (no). Va "
                        "corretta in Olmero."),
              "campo Sì/No diverso da T e F");
}

Spiegazione RifiutoIdentificativo(const std::string& colonna, const wxString& letto) {
    return Di(ColonnaConValore(colonna, letto) +
                  Frase(", ma è il codice identificativo della riga: Varesko richiede un numero "
                        "intero. Va corretta in Olmero."),
              "codice identificativo non intero");
}

// "ID = 5", "A = 1 e B = 'x'"; the engine's own text when it cannot be read.
wxString ChiaveLeggibile(const ErrorDetails& dettagli) {
    if (dettagli.key.empty()) return Nome(dettagli.keyValue);
    wxString testo;
    for (const auto& [colonna, valore] : dettagli.key) {
        if (!testo.empty()) testo << " e ";
        testo << Nome(colonna) << " = " << Nome(valore);
    }
    return testo;
}

bool SoloAscii(const std::string& testo) {
    return std::all_of(testo.begin(), testo.end(),
                       [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
}

wxString NumeroIntero(std::size_t numero) {
    return NumeroItaliano(static_cast<int64_t>(numero));
}

// A text as the column counts it: characters, or bytes for a column of the
// set NONE or OCTETS and for a text that is not UTF-8, whose bytes go as
// they are. Bytes are named only where they are not the characters.
wxString TestoTroppoLungo(const CDataErrorException& errore, const std::string& colonna,
                          const ValoreRifiutato* valore) {
    const ErrorDetails& dettagli = errore.Details();
    if (!valore || !valore->capacita || valore->scritto.GetType() != QVDB::vtString) {
        wxString testo = Frase(
            "Un testo della riga è più lungo di quanto la sua colonna di "
            "Varesko accetti");
        if (dettagli.expectedLength && dettagli.actualLength)
            testo << " (" << NumeroItaliano(*dettagli.actualLength) << Frase(" invece di al più ")
                  << NumeroItaliano(*dettagli.expectedLength) << ")";
        return testo + "." + Frase(CorreggereInOlmero);
    }
    const TextCapacity& capacita = *valore->capacita;
    const std::string scritto = valore->scritto.GetAsString();
    const bool utf8 = QVDB::IsValidUtf8(scritto);
    wxString testo = Frase("Il testo della colonna ") + Nome(colonna);
    if (capacita.unit == TextCapacity::Unit::Characters && utf8) {
        testo << Frase(" è lungo ") << NumeroIntero(QVDB::Utf8Length(scritto))
              << Frase(" caratteri in Olmero, ma Varesko ne accetta al massimo ")
              << NumeroIntero(capacita.length) << ".";
    } else if (SoloAscii(scritto)) {
        testo << Frase(" è lungo ") << NumeroIntero(scritto.size())
              << Frase(" caratteri in Olmero, ma Varesko ne accetta al massimo ")
              << NumeroIntero(capacita.length) << ".";
    } else {
        testo << Frase(" occupa ") << NumeroIntero(scritto.size()) << Frase(" byte in Olmero");
        if (utf8)
            testo << " (" << NumeroIntero(QVDB::Utf8Length(scritto))
                  << Frase(" caratteri: le lettere accentate occupano due byte ciascuna)");
        testo << Frase(", ma questa colonna di Varesko conta i byte e ne accetta al massimo ")
              << NumeroIntero(capacita.length) << ".";
    }
    return testo + Frase(" Va accorciato in Olmero.");
}

wxString CarattereNonAmmesso(const std::string& colonna, const ValoreRifiutato* valore) {
    wxString testo;
    if (valore && valore->carattere)
        testo << Frase("Il carattere «") << *valore->carattere << Frase("» (")
              << wxString::Format("U+%04X", static_cast<unsigned>(valore->carattere->GetValue()))
              << ")";
    else
        testo << Frase("Un carattere");
    testo << Frase(" del testo della colonna ") << Nome(colonna)
          << Frase(
                 " non esiste nel set di caratteri di questa colonna di Varesko. Va "
                 "sostituito in Olmero.");
    return testo;
}

// "Il numero 70000 della colonna Q": the value as Olmero holds it.
wxString ValoreDellaColonna(const char* cosa, const std::string& colonna, const wxString& letto) {
    wxString testo = Frase(cosa);
    if (!letto.empty()) testo << " " << letto;
    if (!colonna.empty()) testo << Frase(" della colonna ") << Nome(colonna);
    return testo;
}

wxString NumeroFuoriIntervallo(const char* cosa, const RigaRifiutata& riga,
                               const std::string& colonna, RegoleVaresko& regole) {
    wxString testo = ValoreDellaColonna(cosa, colonna, riga.valoreLetto(colonna)) +
                     Frase(" è fuori dall'intervallo che Varesko accetta in questa colonna");
    const wxString intervallo =
        colonna.empty() ? wxString() : regole.IntervalloNumeri(riga.tabella, colonna);
    if (!intervallo.empty()) testo << " (" << intervallo << ")";
    return testo + "." + Frase(CorreggereInOlmero);
}

Spiegazione ValoreMancante(const RigaRifiutata& riga, const std::string& colonna) {
    const wxString letto = riga.valoreLetto(colonna);
    if (letto.empty())
        return Di(Frase("Varesko richiede un valore nella colonna ") + Nome(colonna) +
                      Frase(" della tabella ") + Nome(riga.tabella) +
                      Frase(", che l'importazione non copia da Olmero: in Varesko va dato alla "
                            "colonna un valore predefinito."),
                  "valore richiesto");
    return Di(Frase("La colonna ") + Nome(colonna) +
                  Frase(" è vuota in Olmero, ma Varesko richiede un valore in questa colonna. "
                        "Va riempita in Olmero."),
              "valore richiesto");
}

// The rule as Varesko declares it, or its name when it cannot be read.
wxString Regola(const std::string& condizione, const std::string& nome) {
    if (condizione.empty()) return Frase("la regola ") + Nome(nome);
    wxString testo = Frase("la regola ") + Nome(condizione);
    if (!nome.empty()) testo << Frase(" (vincolo ") << Nome(nome) << ")";
    return testo;
}

const char* const FixRegola =
    " Va corretto il valore in Olmero; se il valore è giusto, va rivista la regola in Varesko.";

Spiegazione RegolaDellaColonna(const CDataErrorException& errore, const RigaRifiutata& riga,
                               const std::string& colonna, RegoleVaresko& regole) {
    const std::string condizione = regole.CondizioneDominio(riga.tabella, colonna);
    // Olmero's value as the user reads it there; the engine's text for a
    // column the import does not read.
    const wxString letto = riga.valoreLetto(colonna);
    return Di(ValoreDellaColonna("Il valore", colonna,
                                 letto.empty() ? Nome(errore.Details().value) : letto) +
                  Frase(" non rispetta ") + Regola(condizione, std::string()) +
                  Frase(" che Varesko pone alla colonna.") + Frase(FixRegola),
              "regola della colonna");
}

Spiegazione ChiaveDuplicata(const CDataErrorException& errore, const RigaRifiutata& riga) {
    const ErrorDetails& dettagli = errore.Details();
    wxString testo =
        Frase("Varesko ha già nella tabella ") + Nome(riga.tabella) + Frase(" una riga con ");
    testo << (dettagli.keyValue.empty() ? Frase("la stessa chiave") : ChiaveLeggibile(dettagli));
    if (!dettagli.constraint.empty())
        testo << Frase(" (vincolo ") << Nome(dettagli.constraint) << ")";
    testo << Frase(": il valore deve essere diverso in ogni riga. Va corretto in Olmero.");
    return Di(testo, "codice già presente");
}

Spiegazione RigaRiferitaMancante(const CDataErrorException& errore, RegoleVaresko& regole) {
    const ErrorDetails& dettagli = errore.Details();
    const auto& chiave = dettagli.key;
    const std::optional<RigaRiferita> riferita = regole.Riferimento(dettagli.constraint);
    wxString testo;
    if (chiave.size() == 1)
        testo << Frase("La colonna ") << Nome(chiave.front().first) << Frase(" vale ")
              << Nome(chiave.front().second) << Frase(" in Olmero e fa riferimento alla riga");
    else
        testo << Frase("La riga fa riferimento a una riga");
    if (riferita) {
        testo << Frase(" con ") << Nome(riferita->colonna);
        if (chiave.size() == 1) testo << " = " << Nome(chiave.front().second);
        testo << Frase(" della tabella ") << Nome(riferita->tabella);
    }
    testo << Frase(", che in Varesko non c'è");
    if (!dettagli.constraint.empty())
        testo << Frase(" (vincolo ") << Nome(dettagli.constraint) << ")";
    testo << Frase(
        ". Va corretto il riferimento in Olmero, oppure va prima copiata la riga a cui punta.");
    return Di(testo, "riferimento a una riga che non c'è");
}

Spiegazione RegolaCheck(const CDataErrorException& errore, const RigaRifiutata& riga,
                        RegoleVaresko& regole) {
    const ErrorDetails& dettagli = errore.Details();
    const std::string condizione = regole.CondizioneCheck(dettagli.trigger);
    wxString testo = Frase("La riga non rispetta ") + Regola(condizione, dettagli.constraint) +
                     Frase(" che Varesko pone alla tabella ") + Nome(riga.tabella) + ".";
    wxString valori;
    const wxString colonne = Nome(regole.ColonneCheck(dettagli.trigger));
    for (const wxString& colonna : wxSplit(colonne, ',')) {
        const wxString nome = colonna.Strip(wxString::both);
        const wxString letto = riga.valoreLetto(nome.utf8_string());
        if (nome.empty() || letto.empty()) continue;
        valori << (valori.empty() ? Frase(" In Olmero: ") : wxString(", ")) << nome << " = "
               << letto;
    }
    if (!valori.empty()) testo << valori << ".";
    return {testo + Frase(FixRegola), Frase("regola ") + Nome(dettagli.constraint)};
}

Spiegazione Trigger(const CDataErrorException& errore, const RigaRifiutata& riga) {
    const ErrorDetails& dettagli = errore.Details();
    wxString testo = Frase("Un trigger");
    if (!dettagli.trigger.empty()) testo << " (" << Nome(dettagli.trigger) << ")";
    testo << Frase(" della tabella ") << Nome(riga.tabella)
          << Frase(" di Varesko ha rifiutato la riga");
    if (!dettagli.message.empty())
        testo << Frase(" con il messaggio «") << Nome(dettagli.message)
              << Frase(
                     "». Il messaggio dice cosa correggere in Olmero; se la riga è giusta, va "
                     "rivisto il trigger in Varesko.");
    else
        testo << Frase(" (eccezione ") << Nome(dettagli.object)
              << Frase(
                     "). Va corretta la riga in Olmero; se la riga è giusta, va rivisto il "
                     "trigger in Varesko.");
    return {testo, Frase("trigger ") +
                       Nome(dettagli.trigger.empty() ? dettagli.object : dettagli.trigger)};
}

}  // namespace

Spiegazione SpiegaRifiutoRegola(const DescrizioneCampo& campo, const Variant& letto) {
    const std::string& colonna = campo.nome;
    const wxString descritto = letto.IsNull() ? wxString() : DescriviValore(letto);
    switch (campo.regola) {
        case RegolaCampo::Booleano:
            return RifiutoBooleano(colonna, descritto);
        case RegolaCampo::Identificativo:
            return RifiutoIdentificativo(colonna, descritto);
        case RegolaCampo::Testo:
        case RegolaCampo::TestoSeNonVuoto:
            return Di(ColonnaConValore(colonna, descritto) +
                          Frase(", che non è un testo, come Varesko richiede in questa colonna. "
                                "Va corretta in Olmero."),
                      "valore che non è un testo");
        case RegolaCampo::DataOra:
            if (letto.GetType() != QVDB::vtTimestamp)
                return Di(ColonnaConValore(colonna, descritto) +
                              Frase(", che non è una data, come Varesko richiede in questa "
                                    "colonna. Va corretta in Olmero."),
                          "valore che non è una data");
            return Di(Frase("La data ") + descritto + Frase(" della colonna ") + Nome(colonna) +
                          Frase(" non è valida per Varesko. Va corretta in Olmero."),
                      "data non valida");
        case RegolaCampo::Copia:
        case RegolaCampo::Costante:
            break;
    }
    return Di(ValoreDellaColonna("Il valore", colonna, descritto) +
                  Frase(" non può essere copiato in Varesko così com'è."),
              "valore non copiabile");
}

std::string ColonnaDelMotore(const CDataErrorException& errore) {
    const ErrorDetails& dettagli = errore.Details();
    switch (errore.Kind()) {
        case ErrorKind::MissingValue:
        case ErrorKind::ColumnRule:
            return dettagli.column;
        case ErrorKind::DuplicateKey:
        case ErrorKind::MissingReferencedRow:
        case ErrorKind::ReferenceRefused:
            return dettagli.key.size() == 1 ? dettagli.key.front().first : std::string();
        default:
            return std::string();
    }
}

Spiegazione SpiegaRifiutoVaresko(const CDataErrorException& errore, const RigaRifiutata& riga,
                                 const std::string& colonna, const ValoreRifiutato* valore,
                                 RegoleVaresko& regole) {
    const wxString letto = colonna.empty() ? wxString() : riga.valoreLetto(colonna);
    switch (errore.Kind()) {
        case ErrorKind::TextTooLong:
            return Di(TestoTroppoLungo(errore, colonna, valore), "testo troppo lungo");
        case ErrorKind::NumberOutOfRange:
            return Di(NumeroFuoriIntervallo("Il numero", riga, colonna, regole),
                      "numero fuori dall'intervallo");
        case ErrorKind::ValueOutOfRange:
            return Di(NumeroFuoriIntervallo("Il valore", riga, colonna, regole),
                      "valore fuori dall'intervallo");
        case ErrorKind::CharacterNotInSet:
            return Di(CarattereNonAmmesso(colonna, valore), "carattere non ammesso");
        case ErrorKind::MalformedText:
            return Di(ValoreDellaColonna("Il testo", colonna, wxString()) +
                          Frase(" contiene byte che non formano caratteri validi per la colonna "
                                "di Varesko.") +
                          Frase(CorreggereInOlmero),
                      "byte che non formano caratteri");
        case ErrorKind::DateOutOfRange:
            return Di(ValoreDellaColonna("La data", colonna, letto) +
                          Frase(" è fuori dall'intervallo che Varesko accetta. Va corretta in "
                                "Olmero."),
                      "data fuori dall'intervallo");
        case ErrorKind::WrongForm:
            return Di(ValoreDellaColonna("Il valore", colonna, letto) +
                          Frase(" non è nella forma che la colonna di Varesko accetta.") +
                          Frase(CorreggereInOlmero),
                      "valore in una forma non ammessa");
        case ErrorKind::MissingValue:
            return ValoreMancante(riga, errore.Details().column);
        case ErrorKind::ColumnRule:
            return RegolaDellaColonna(errore, riga, errore.Details().column, regole);
        case ErrorKind::DuplicateKey:
            return ChiaveDuplicata(errore, riga);
        case ErrorKind::MissingReferencedRow:
            return RigaRiferitaMancante(errore, regole);
        case ErrorKind::CheckRule:
            return RegolaCheck(errore, riga, regole);
        case ErrorKind::Trigger:
            return Trigger(errore, riga);
        default:
            break;
    }
    return Di(Frase("Varesko ha rifiutato la riga."), "riga rifiutata da Varesko");
}

}  // namespace QVImport
