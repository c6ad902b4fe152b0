// One attachment of the kind the import's connections make (character set
// UTF8), with one transaction of the kind they start (read-write, snapshot,
// waiting on locks), straight on the client library's C interface. What is
// still open when it goes is rolled back and detached.
#pragma once

#include <ibase.h>

#include <memory>
#include <string>
#include <vector>

namespace benchmark {

// Throws std::runtime_error with the engine's message when the status holds
// an error.
void Controlla(const ISC_STATUS* stato, const char* operazione);

// A prepared statement with the descriptors of its columns and parameters
// and buffers for their values.
class IstruzionePreparata {
public:
    IstruzionePreparata(isc_db_handle* database, isc_tr_handle* transazione,
                        const std::string& sql);
    ~IstruzionePreparata();
    IstruzionePreparata(const IstruzionePreparata&) = delete;
    IstruzionePreparata& operator=(const IstruzionePreparata&) = delete;

    // The names of the result's columns.
    std::vector<std::string> NomiColonne() const;
    // Runs it with the given values for its markers (the row of another
    // statement), or with none.
    void Esegui(XSQLDA* valori = nullptr);
    // The next row of the result into Riga(); false after the last.
    bool Leggi();
    XSQLDA* Riga() { return colonne.get(); }

private:
    static std::unique_ptr<XSQLDA, void (*)(XSQLDA*)> Descrittore(int quante);
    void PreparaBuffer();

    isc_tr_handle* transazione;
    isc_stmt_handle istruzione = 0;
    std::unique_ptr<XSQLDA, void (*)(XSQLDA*)> colonne;
    std::vector<std::vector<char>> dati;
    std::vector<short> nulli;
};

class ArchivioDiretto {
public:
    ArchivioDiretto(const std::string& percorso, const std::string& utente,
                    const std::string& password);
    ~ArchivioDiretto();
    ArchivioDiretto(const ArchivioDiretto&) = delete;
    ArchivioDiretto& operator=(const ArchivioDiretto&) = delete;

    void Esegui(const std::string& sql);
    std::unique_ptr<IstruzionePreparata> Prepara(const std::string& sql);
    void Conferma();  // and starts the next transaction
    void ConfermaEStacca();

private:
    void Inizia();

    isc_db_handle database = 0;
    isc_tr_handle transazione = 0;
};

}  // namespace benchmark
