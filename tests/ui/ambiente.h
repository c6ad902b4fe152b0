// The surroundings of a test: environment variables, working directory and
// the files it prepares.
#pragma once

#include <wx/utils.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

// Sets an environment variable and restores its previous state on scope exit.
// Through the toolkit, which on Windows updates the C library's copy of the
// environment as well as the system's.
class VariabileAmbiente {
public:
    VariabileAmbiente(const char* nome, const std::string& valore) : nome(nome) {
        wxString prima;
        if (wxGetEnv(nome, &prima)) precedente = prima;
        wxSetEnv(nome, wxString::FromUTF8(valore));
    }
    ~VariabileAmbiente() {
        if (precedente) {
            wxSetEnv(nome, *precedente);
        } else {
            wxUnsetEnv(nome);
        }
    }
    VariabileAmbiente(const VariabileAmbiente&) = delete;
    VariabileAmbiente& operator=(const VariabileAmbiente&) = delete;

private:
    const char* nome;
    std::optional<wxString> precedente;
};

// Changes the working directory and goes back on scope exit.
class CartellaDiLavoro {
public:
    explicit CartellaDiLavoro(const std::string& cartella)
        : precedente(std::filesystem::current_path()) {
        std::filesystem::current_path(cartella);
    }
    ~CartellaDiLavoro() {
        std::error_code ignorato;
        std::filesystem::current_path(precedente, ignorato);
    }
    CartellaDiLavoro(const CartellaDiLavoro&) = delete;
    CartellaDiLavoro& operator=(const CartellaDiLavoro&) = delete;

private:
    std::filesystem::path precedente;
};

// Creates (or replaces) a file with the given bytes.
inline void ScriviFile(const std::string& percorso, const std::string& contenuto) {
    std::ofstream file(percorso, std::ios::binary);
    file << contenuto;
}
