// Window tests run under the program's own application class, so that the
// exception guards are the real ones, with a start-up hook that opens nothing.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>

#include "app/application.h"

namespace {

class AppDiProva : public Importa_da_olmero_a_vareskoApp {
public:
    bool OnInit() override { return true; }
};

// A failed toolkit assertion is a failed test, not a message box.
void AsserzioneFallita(const wxString& file, int line, const wxString& func, const wxString& cond,
                       const wxString& msg) {
    ADD_FAILURE_AT(file.utf8_str(), line)
        << "wx assertion " << cond << " in " << func << ": " << msg;
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Each death test starts the program afresh: forking a process that
    // holds an X connection and GTK's threads is not safe.
    GTEST_FLAG_SET(death_test_style, "threadsafe");

    wxApp::SetInstance(new AppDiProva);
    if (!wxEntryStart(argc, argv)) return 1;
    wxSetAssertHandler(AsserzioneFallita);
    wxTheApp->CallOnInit();
    // The program's windows work inside the import dialog's modal loop, as
    // the tests' do inside this one (never run: each test drives its windows).
    wxGUIEventLoop ciclo;
    const wxEventLoopActivator attivo(&ciclo);
    const int esito = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return esito;
}
