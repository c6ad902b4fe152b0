/*
 * Checks how the folder of a product's archives is read from the settings: from the registry on
 * Windows, elsewhere from two configuration files. In both halves the per-user place comes before
 * the machine-wide one, variables in the value are expanded and reading must leave nothing behind.
 * The tables of cases write the settings first, then compare what LeggiPathArchivi returns.
 * Outside Windows, Contenuto takes a snapshot of the folder before and after the call, and
 * RegistroContato counts the messages logged meanwhile.
 */
#include <gtest/gtest.h>

#include "tests/ui/ambiente.h"
#ifdef __WXMSW__
#include "tests/ui/registro_di_prova.h"
#else
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <wx/log.h>

#include "tests/support/scratch_folder.h"
#endif
#include "ui/detail/leggi_cartella_archivi.h"

namespace {

#ifdef __WXMSW__

TEST(LeggiCartellaArchivi, ReadsPerUserFirstThenMachineWide) {
    struct Caso {
        const char* descrizione;
        const char* utente;    // nullptr: no per-user key
        const char* macchina;  // nullptr: no machine-wide key
        const char* atteso;
    };
    const Caso casi[] = {
        {"per-user value", "C:\\dati\\olmero", nullptr, "C:\\dati\\olmero"},
        {"per-user hides machine-wide", "C:\\utente", "C:\\macchina", "C:\\utente"},
        {"empty per-user value hides machine-wide", "", "C:\\macchina", ""},
        {"machine-wide when there is no per-user key", nullptr, "C:\\macchina", "C:\\macchina"},
        {"no keys", nullptr, nullptr, ""},
        {"%VAR% expanded", "%QV_RADICE%\\olmero", nullptr, "D:\\quorvel\\olmero"},
        {"characters outside the ANSI code page", "C:\\citt\xC3\xA0 \xE6\x9D\xB1\xE4\xBA\xAC",
         nullptr, "C:\\citt\xC3\xA0 \xE6\x9D\xB1\xE4\xBA\xAC"},
    };
    VariabileAmbiente radice("QV_RADICE", "D:\\quorvel");
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.descrizione);
        RegistroDiProva registro;
        // The test is on the pointer, not on the text: a row with "" still writes a value, which
        // must win over the machine-wide one, while nullptr writes nothing.
        if (caso.utente) registro.Scrivi(wxRegKey::HKCU, "Olmero", wxString::FromUTF8(caso.utente));
        if (caso.macchina)
            registro.Scrivi(wxRegKey::HKLM, "Olmero", wxString::FromUTF8(caso.macchina));
        EXPECT_EQ(LeggiPathArchivi("Olmero"), wxString::FromUTF8(caso.atteso));
    }
}

TEST(LeggiCartellaArchivi, MachineWideWhenThePerUserKeyLacksTheValue) {
    RegistroDiProva registro;
    // The fourth argument stores the value under another name, so the per-user key exists without
    // the value sought and the search must go on.
    registro.Scrivi(wxRegKey::HKCU, "Varesko", "1", "Altro");
    registro.Scrivi(wxRegKey::HKLM, "Varesko", "C:\\macchina");
    EXPECT_EQ(LeggiPathArchivi("Varesko"), "C:\\macchina");
    // Nothing was written for this product, so a path here would mean that one product reads the
    // settings of the other.
    EXPECT_EQ(LeggiPathArchivi("Olmero"), "");
}

// wxRegConfig would create HKEY_CURRENT_USER\Software\Quorvel\<product>.
TEST(LeggiCartellaArchivi, ReadingCreatesNoKey) {
    RegistroDiProva registro;
    EXPECT_EQ(LeggiPathArchivi("Olmero"), "");
    EXPECT_EQ(LeggiPathArchivi("Varesko"), "");
    EXPECT_FALSE(RegistroDiProva::EsisteQuorvel(wxRegKey::HKCU));
    EXPECT_FALSE(RegistroDiProva::EsisteQuorvel(wxRegKey::HKLM));
}

#else

// Every file under the folder with its bytes.
std::map<std::string, std::string> Contenuto(const std::string& cartella) {
    std::map<std::string, std::string> file;
    for (const auto& voce : std::filesystem::recursive_directory_iterator(cartella)) {
        // Folders are entered too, under their path, so comparing two maps also reveals a folder
        // that was added or removed.
        std::ifstream in(voce.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        file[voce.path().string()] = bytes.str();
    }
    return file;
}

TEST(LeggiCartellaArchivi, ProductFilesAreThePerUserDotFileAndTheMachineWideConf) {
    testsupport::ScratchFolder casa;
    // The per-user file is looked for under HOME, so pointing it at the scratch folder makes the
    // expected path known: for Olmero, .Olmero in that folder.
    VariabileAmbiente home("HOME", casa.Path());
    for (const char* prodotto : {"Olmero", "Varesko"}) {
        const FileImpostazioni file = FileImpostazioniProdotto(prodotto);
        EXPECT_EQ(file.utente, casa.File(std::string(".") + prodotto));
        EXPECT_EQ(file.macchina, std::string("/etc/") + prodotto + ".conf");
    }
}

TEST(LeggiCartellaArchivi, ReadsPerUserFirstThenMachineWideAndWritesNothing) {
    // Goes before the text of each file, so the rows give only what follows the header. The row
    // that opens a second header puts its value in the parent group, where it must not be found.
    const std::string gruppo = "[Personalizzazione/Generale]\n";
    struct Caso {
        const char* descrizione;
        const char* utente;    // nullptr: no per-user file
        const char* macchina;  // nullptr: no machine-wide file
        const char* atteso;
    };
    const Caso casi[] = {
        {"per-user value", "Path archivi=/dati/olmero\n", nullptr, "/dati/olmero"},
        {"per-user hides machine-wide", "Path archivi=/dati/utente\n",
         "Path archivi=/dati/macchina\n", "/dati/utente"},
        {"empty per-user value hides machine-wide", "Path archivi=\n",
         "Path archivi=/dati/macchina\n", ""},
        {"machine-wide when per-user lacks the value", "Altro=1\n", "Path archivi=/dati/macchina\n",
         "/dati/macchina"},
        {"machine-wide when there is no per-user file", nullptr, "Path archivi=/dati/macchina\n",
         "/dati/macchina"},
        {"no files", nullptr, nullptr, ""},
        {"no value anywhere", "Altro=1\n", "Altro=2\n", ""},
        {"value in another group", "Altro=1\n[Personalizzazione]\nPath archivi=/dati/altro\n",
         nullptr, ""},
        {"$VAR expanded", "Path archivi=$QV_RADICE/olmero\n", nullptr, "/srv/quorvel/olmero"},
        {"${VAR} expanded", "Path archivi=${QV_RADICE}/olmero\n", nullptr, "/srv/quorvel/olmero"},
        {"UTF-8 text", "Path archivi=/dati/citt\xC3\xA0 d'arte\n", nullptr,
         "/dati/citt\xC3\xA0 d'arte"},
    };
    VariabileAmbiente radice("QV_RADICE", "/srv/quorvel");
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.descrizione);
        testsupport::ScratchFolder cartella;
        // Passing the two paths keeps the test away from the real home folder and from /etc.
        const FileImpostazioni file{cartella.File(".Olmero"), cartella.File("Olmero.conf")};
        if (caso.utente) ScriviFile(file.utente.ToStdString(), gruppo + caso.utente);
        if (caso.macchina) ScriviFile(file.macchina.ToStdString(), gruppo + caso.macchina);
        // Taken after the files are written and before the read, so a difference can come only
        // from the read. With no files the map is empty, and a file created by the read would show
        // up.
        const auto prima = Contenuto(cartella.Path());

        EXPECT_EQ(LeggiPathArchivi("Olmero", file), wxString::FromUTF8(caso.atteso));
        EXPECT_EQ(Contenuto(cartella.Path()), prima);
    }
}

// Counts what the toolkit logs while it lives; logs nothing itself.
class RegistroContato : public wxLog {
public:
    // SetActiveTarget returns the target it replaces, which the destructor needs. The counter is
    // declared before precedente, so it is already zero when this object starts receiving
    // messages.
    RegistroContato() : precedente(wxLog::SetActiveTarget(this)) {}
    // Without this the toolkit would go on logging to a destroyed object.
    ~RegistroContato() override { wxLog::SetActiveTarget(precedente); }
    int messaggi = 0;

protected:
    // The base version is not called, so a message is counted and goes no further, whatever its
    // level.
    void DoLogRecord(wxLogLevel, const wxString&, const wxLogRecordInfo&) override { ++messaggi; }

private:
    wxLog* precedente;
};

// A per-user file that the toolkit cannot read counts as one without the
// value, and the toolkit shows and logs nothing about it.
TEST(LeggiCartellaArchivi, AnUnreadablePerUserFileIsLikeOneWithoutTheValue) {
    const char bytes[] =
        "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe[\x01\x02=\x80\n\x00]\xc3(\n"
        "\x9c\xe1\n[Personalizzazione/Generale\nPath archivi\n\xf0\x28\x8c\x28";
    // The length is given because the bytes include zeros, at which a plain C string would end;
    // the 1 taken off is the terminator that the compiler adds.
    const std::string spazzatura(bytes, sizeof bytes - 1);
    struct Caso {
        const char* descrizione;
        bool cartella;         // a folder where the per-user file should be
        const char* macchina;  // nullptr: no machine-wide file
        const char* atteso;
    };
    const Caso casi[] = {
        {"binary junk", false, nullptr, ""},
        {"binary junk, value in the machine-wide file", false,
         "[Personalizzazione/Generale]\nPath archivi=/dati/macchina\n", "/dati/macchina"},
        {"a folder, value in the machine-wide file", true,
         "[Personalizzazione/Generale]\nPath archivi=/dati/macchina\n", "/dati/macchina"},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.descrizione);
        testsupport::ScratchFolder cartella;
        const FileImpostazioni file{cartella.File(".Olmero"), cartella.File("Olmero.conf")};
        if (caso.cartella)
            std::filesystem::create_directory(file.utente.ToStdString());
        else
            ScriviFile(file.utente.ToStdString(), spazzatura);
        if (caso.macchina) ScriviFile(file.macchina.ToStdString(), caso.macchina);
        const auto prima = Contenuto(cartella.Path());
        // Installed only now, so that messages from preparing the files are not counted.
        RegistroContato registro;

        EXPECT_EQ(LeggiPathArchivi("Olmero", file), wxString::FromUTF8(caso.atteso));
        // The log can hold back repeated messages and those of other threads; flushing delivers
        // them before the count is read.
        wxLog::FlushActive();
        EXPECT_EQ(0, registro.messaggi);
        EXPECT_EQ(Contenuto(cartella.Path()), prima);
    }
}
#endif

}  // namespace
