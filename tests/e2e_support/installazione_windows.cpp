/*
 * Lays out a scratch folder as a Varesko installation and runs Windows programs from it through
 * the wine script. The constructor fills the folder; Avvia then writes the archive folders to the
 * registry and starts the program. Short commands, the registry import and the message reader, are
 * waited for, while a started Programma runs beside the test. The registry belongs to the wine
 * prefix named by the environment, not to one installation, so installations in the same prefix
 * share the two values and each Avvia overwrites them.
 */
#include "tests/e2e_support/installazione_windows.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <wx/strconv.h>
#include <wx/string.h>

namespace {

std::string Variabile(const char* nome) {
    const char* valore = std::getenv(nome);
    // An empty value counts as unset, so the error names the variable here instead of an empty
    // path failing later.
    if (valore == nullptr || *valore == '\0')
        throw std::runtime_error(std::string(nome) + " is not set: ./test.sh --windows sets it");
    return valore;
}

const char* const Wine = QV_SOURCE_DIR "/tools/wine.sh";

// A text as a registry file writes it: backslashes and quotes escaped.
std::string ValoreRegistro(const std::string& testo) {
    std::string scritto;
    for (char carattere : testo) {
        // The folder Z:\tmp\a is written as Z:\\tmp\\a; left single, the backslashes would be read
        // as the start of an escape.
        if (carattere == '\\' || carattere == '"') scritto += '\\';
        scritto += carattere;
    }
    return scritto;
}

// What the registry editor reads whatever the code page: UTF-16 with its
// byte order mark.
std::string Utf16(const std::string& utf8) {
    const wxCharBuffer convertito =
        wxString::FromUTF8(utf8.data(), utf8.size()).mb_str(wxMBConvUTF16LE());
    // The length is passed because ASCII characters carry a zero byte in UTF-16: "[" is 5B 00, and
    // a string made from the pointer alone would end after its first byte.
    return "\xFF\xFE" + std::string(convertito.data(), convertito.length());
}

std::string Chiave(const char* prodotto) {
    return std::string("[HKEY_CURRENT_USER\\Software\\Quorvel\\") + prodotto +
           "\\Personalizzazione\\Generale]\r\n";
}

// Runs a Windows program under wine in the prefix to its end.
int EseguiSottoWine(const std::string& prefisso, const std::vector<std::string>& comando) {
    // The script takes the prefix first, then the program and its arguments, the same order that
    // AvviaSottoWine uses.
    std::vector<std::string> completo{Wine, prefisso};
    completo.insert(completo.end(), comando.begin(), comando.end());
    return Esegui(completo);
}

}  // namespace

InstallazioneWindows::InstallazioneWindows(MotoreAccanto motore) {
    namespace fs = std::filesystem;
    const fs::path cartella = CartellaVaresko();
    fs::create_directory(cartella);
    fs::copy_file(Variabile("QV_WINDOWS_PROGRAMMA"), cartella / "importa_da_olmero_a_varesko.exe");
    // The temporary stream creates an empty file and closes it at once.
    std::ofstream(cartella / "Varesko.exe");
    if (motore == MotoreAccanto::Si) {
        // Copying a folder onto an existing one copies its contents, so the libraries land
        // directly beside the program and not one level down.
        fs::copy(Variabile("QV_WINDOWS_FIREBIRD"), cartella, fs::copy_options::recursive);
        fs::copy_file(fs::path(Variabile("QV_WINDOWS_AIUTANTI")) / "tieni_aperto.exe",
                      cartella / "tieni_aperto.exe");
    }
}

std::unique_ptr<Programma> InstallazioneWindows::Avvia(
    const std::string& cartellaOlmero, const std::string& cartellaVaresko,
    const std::map<std::string, std::string>& ambiente) {
    // The import has ended before the program starts, so the program finds both values already
    // set.
    ImpostaCartelle(cartellaOlmero, cartellaVaresko);
    return AvviaSottoWine(radice.File("Varesko/importa_da_olmero_a_varesko.exe"), {}, ambiente);
}

std::unique_ptr<Programma> InstallazioneWindows::AvviaAiutante(
    const std::string& nome, const std::vector<std::string>& argomenti) {
    return AvviaSottoWine(radice.File("Varesko/" + nome), argomenti, {});
}

std::optional<std::string> InstallazioneWindows::TestoMessaggio() const {
    return TestoMessaggioWindows(Variabile("QV_WINDOWS_PREFISSO"), radice);
}

// One import of a registry file sets both values, which the program only
// reads.
void InstallazioneWindows::ImpostaCartelle(const std::string& cartellaOlmero,
                                           const std::string& cartellaVaresko) {
    std::string registro = "Windows Registry Editor Version 5.00\r\n\r\n";
    for (const auto& [prodotto, cartella] :
         {std::pair{"Olmero", cartellaOlmero}, std::pair{"Varesko", cartellaVaresko}}) {
        // For the folder /tmp/a the line reads "Path archivi"="Z:\\tmp\\a": first the path is
        // turned into a Windows one, then its backslashes are doubled.
        registro += Chiave(prodotto) + "\"Path archivi\"=\"" +
                    ValoreRegistro(PercorsoWindows(cartella)) + "\"\r\n\r\n";
    }
    const std::string file = radice.File("cartelle.reg");
    // The stream is a temporary, closed at the end of this statement, so the file is complete when
    // reg reads it.
    std::ofstream(file, std::ios::binary) << Utf16(registro);
    if (EseguiSottoWine(Variabile("QV_WINDOWS_PREFISSO"),
                        {"reg", "import", PercorsoWindows(file)}) != 0)
        throw std::runtime_error("reg import failed for " + file);
}

std::unique_ptr<Programma> InstallazioneWindows::AvviaSottoWine(
    const std::string& programma, const std::vector<std::string>& argomenti,
    const std::map<std::string, std::string>& ambiente) {
    // The process started is the script, so the Pid() and exit status of the returned Programma
    // are the script's.
    std::vector<std::string> comando{Variabile("QV_WINDOWS_PREFISSO"), programma};
    comando.insert(comando.end(), argomenti.begin(), argomenti.end());
    return std::make_unique<Programma>(Wine, comando, CartellaVaresko(), ambiente);
}

std::optional<std::string> TestoMessaggioWindows(const std::string& prefisso,
                                                 const testsupport::ScratchFolder& lavoro) {
    const std::string file = lavoro.File("messaggio.txt");
    // The text of an earlier call is removed first, so what is read below comes from this run. A
    // file that does not exist is no error here.
    std::filesystem::remove(file);
    const std::string aiutante =
        (std::filesystem::path(Variabile("QV_WINDOWS_AIUTANTI")) / "testo_messaggio.exe").string();
    // The helper compares the whole title, so this text has to stay equal to TitoloApplicazione in
    // utente.cpp. Any status but 0 gives nullopt: 1 for no open box, but also -1 when the script
    // could not be started.
    if (EseguiSottoWine(prefisso, {aiutante, "Importazione dati da Olmero a Varesko",
                                   PercorsoWindows(file)}) != 0)
        return std::nullopt;
    std::ifstream letto(file, std::ios::binary);
    std::ostringstream testo;
    testo << letto.rdbuf();
    return testo.str();
}

InstallazioneWindows& InstallazioneConMotore() {
    static InstallazioneWindows installazione;
    return installazione;
}

std::string PercorsoWindows(const std::string& percorso) {
    // A relative path is taken from the test's current directory; /tmp/a becomes Z:\tmp\a.
    std::string windows = "Z:" + std::filesystem::absolute(percorso).string();
    for (char& carattere : windows)
        if (carattere == '/') carattere = '\\';
    return windows;
}
