// The surroundings of a test: environment variables, working directory and
// the files it prepares.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

// Sets an environment variable and restores its previous state on scope exit.
class VariabileAmbiente {
public:
    VariabileAmbiente(const char* nome, const std::string& valore) : nome(nome) {
        if (const char* prima = std::getenv(nome)) precedente = prima;
        setenv(nome, valore.c_str(), 1);
    }
    ~VariabileAmbiente() {
        if (precedente) {
            setenv(nome, precedente->c_str(), 1);
        } else {
            unsetenv(nome);
        }
    }
    VariabileAmbiente(const VariabileAmbiente&) = delete;
    VariabileAmbiente& operator=(const VariabileAmbiente&) = delete;

private:
    const char* nome;
    std::optional<std::string> precedente;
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
