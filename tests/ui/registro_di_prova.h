// The products' settings in the Windows registry, written by a test and
// removed after it. The tests run in a Windows installation of their own (the
// wine prefix of ./test.sh --windows): a registry that already holds
// Software\Quorvel is left as it is, and the test fails.
// Windows only: elsewhere this header declares nothing.
#pragma once

#ifdef __WXMSW__

#include <gtest/gtest.h>
#include <wx/msw/registry.h>

class RegistroDiProva {
public:
    RegistroDiProva() : libero(!EsisteQuorvel(wxRegKey::HKCU) && !EsisteQuorvel(wxRegKey::HKLM)) {
        if (!libero) ADD_FAILURE() << "the registry already holds Software\\Quorvel";
    }
    ~RegistroDiProva() {
        if (!libero) return;
        for (wxRegKey::StdKey radice : {wxRegKey::HKCU, wxRegKey::HKLM}) {
            wxRegKey quorvel = Quorvel(radice);
            if (quorvel.Exists()) quorvel.DeleteSelf();
        }
    }
    RegistroDiProva(const RegistroDiProva&) = delete;
    RegistroDiProva& operator=(const RegistroDiProva&) = delete;

    // A value of the product's settings under root, in the 32-bit view,
    // where the products keep them.
    void Scrivi(wxRegKey::StdKey radice, const wxString& prodotto, const wxString& valore,
                const wxString& nome = "Path archivi") {
        ASSERT_TRUE(libero);
        wxRegKey chiave(radice, "Software\\Quorvel\\" + prodotto + "\\Personalizzazione\\Generale",
                        wxRegKey::WOW64ViewMode_32);
        ASSERT_TRUE(chiave.Create());
        ASSERT_TRUE(chiave.SetValue(nome, valore));
    }

    static bool EsisteQuorvel(wxRegKey::StdKey radice) { return Quorvel(radice).Exists(); }

private:
    static wxRegKey Quorvel(wxRegKey::StdKey radice) {
        return wxRegKey(radice, "Software\\Quorvel", wxRegKey::WOW64ViewMode_32);
    }

    const bool libero;
};

#endif  // __WXMSW__
