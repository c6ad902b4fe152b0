/*
 * Writes an integer with a dot between groups of three digits: -1234567 becomes -1.234.567.
 */
#include "import/numero_italiano.h"

namespace QVImport {

wxString NumeroItaliano(int64_t numero) {
    wxString cifre = wxString::Format("%lld", static_cast<long long>(numero));
    // Keeps a dot from following the sign in -123.
    const int primaCifra = numero < 0 ? 1 : 0;
    for (int posizione = static_cast<int>(cifre.length()) - 3; posizione > primaCifra;
         posizione -= 3)
        cifre.insert(posizione, ".");
    return cifre;
}

}  // namespace QVImport
