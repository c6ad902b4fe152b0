// The name by which the embedded engine opens a database file as a local
// file, whatever characters its path holds.
//
// Firebird's client and engine read what comes before the first ':' of a
// database name as the address of a server (on Windows, a drive letter's
// colon excepted), and the engine resolves relative names and symbolic links
// before it looks. A file whose full path holds a ':', as a folder named
// "backup 2023-10-01 10:30" can outside Windows, therefore opens neither by
// its path nor through a symbolic link. It opens by a second name of the same
// file: a hard link, made in a new private folder higher up on the same file
// system whose path holds no ':', for the moment of the attachment only (the
// engine keeps the file open once attached). A closing signal that ends the
// program in that moment removes it as well (secondo_nome_in_sospeso.h).
#pragma once

#include <string>

namespace QVImport {

class NomeLocaleArchivio {
public:
    // Throws std::runtime_error when the path holds a ':' and no folder on
    // the way to it takes the second name.
    explicit NomeLocaleArchivio(const std::string& percorso);
    // Removes the second name and its folder, if any.
    ~NomeLocaleArchivio();
    NomeLocaleArchivio(const NomeLocaleArchivio&) = delete;
    NomeLocaleArchivio& operator=(const NomeLocaleArchivio&) = delete;

    // The name to hand to the engine: the path itself on Windows; elsewhere
    // the full path with links resolved, or the second name.
    const std::string& Nome() const { return m_nome; }

private:
    bool CollegaIn(const std::string& cartella);

    std::string m_nome;
    std::string m_cartellaCollegamento;  // empty when there is no second name
};

}  // namespace QVImport
