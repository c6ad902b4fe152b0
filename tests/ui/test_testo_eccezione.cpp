/*
 * Checks how TestoEccezione turns the bytes of an exception message into readable text. The
 * expected results give the order of attempts: valid UTF-8 first, then the toolkit's current
 * conversion, then Latin-1 for bytes which that conversion refuses. The table runs under the C
 * locale while a second guard changes the current conversion for each row.
 */
#include <gtest/gtest.h>
#include <wx/strconv.h>

#include <clocale>
#include <string>

#include "ui/detail/testo_eccezione.h"

namespace {

// Makes a conversion the toolkit's current one for the scope.
class ConversioneCorrente {
public:
    // Keeps a bare pointer and takes no ownership, so the conversion must outlive the guard.
    explicit ConversioneCorrente(wxMBConv* conversione) : precedente(wxConvCurrent) {
        wxConvCurrent = conversione;
    }
    ~ConversioneCorrente() { wxConvCurrent = precedente; }
    ConversioneCorrente(const ConversioneCorrente&) = delete;
    ConversioneCorrente& operator=(const ConversioneCorrente&) = delete;

private:
    wxMBConv* precedente;
};

// Puts the C library's character handling in the plain "C" locale, whose
// charset is ASCII, for the scope.
class LocaleC {
public:
    // A null name asks for the locale without changing it; the answer is copied because a later
    // setlocale may overwrite the library's buffer.
    LocaleC() : precedente(std::setlocale(LC_CTYPE, nullptr)) { std::setlocale(LC_CTYPE, "C"); }
    ~LocaleC() { std::setlocale(LC_CTYPE, precedente.c_str()); }
    LocaleC(const LocaleC&) = delete;
    LocaleC& operator=(const LocaleC&) = delete;

private:
    std::string precedente;
};

TEST(TestoEccezione, ANonEmptyTextIsNeverShownEmpty) {
    LocaleC locale;
    wxMBConv* const libc = &wxConvLibc;
    // In CP1251 byte E0 is U+0430 (UTF-8 D0 B0), in Latin-1 U+00E0, so its row tells the current
    // charset from the fallback.
    wxCSConv cirillico(wxFONTENCODING_CP1251);
    struct Caso {
        const char* descrizione;
        wxMBConv* corrente;
        const char* testo;
        const char* attesoUtf8;
    };
    const Caso casi[] = {
        {"plain text", libc, "Unhandled recordset type", "Unhandled recordset type"},
        {"empty text", libc, "", ""},
        {"UTF-8 bytes the locale cannot decode", libc, "citt\xC3\xA0", "citt\xC3\xA0"},
        {"Latin-1 bytes the locale cannot decode", libc, "citt\xE0", "citt\xC3\xA0"},
        {"UTF-8 locale", &wxConvUTF8, "citt\xC3\xA0", "citt\xC3\xA0"},
        {"Latin-1 bytes in a UTF-8 locale", &wxConvUTF8, "citt\xE0", "citt\xC3\xA0"},
        {"valid UTF-8 wins over a charset that decodes every byte", &wxConvISO8859_1,
         "citt\xC3\xA0", "citt\xC3\xA0"},
        {"other bytes through the current charset", &cirillico, "citt\xE0", "citt\xD0\xB0"},
        {"other bytes through a current charset that cannot decode them", &wxConvUTF8, "\xE0\xE8",
         "\xC3\xA0\xC3\xA8"},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.descrizione);
        ConversioneCorrente conversione(caso.corrente);
        EXPECT_EQ(TestoEccezione(caso.testo), wxString::FromUTF8(caso.attesoUtf8));
    }
}

}  // namespace
