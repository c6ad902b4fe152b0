// Drives the modal windows of a test: each modal window the code opens must
// be the next one expected, and is answered without being shown.
#pragma once

#include <gtest/gtest.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include <memory>
#include <vector>

#include "ui/messaggi.h"

// Unmet or unexpected windows are test failures.
class FinestreAttese;
#define wxTEST_DIALOG_HOOK_CLASS FinestreAttese
#include <wx/testing.h>

class FinestreAttese : public wxTestingModalHook {
public:
    FinestreAttese(const char* file = nullptr, int line = 0, const char* func = nullptr)
        : wxTestingModalHook(file, line, func) {}

    // Keeps the expectation alive for as long as the hook.
    template <typename Attesa>
    void Aggiungi(Attesa attesa) {
        attese.push_back(std::make_unique<Attesa>(std::move(attesa)));
        AddExpectation(*attese.back());
    }

protected:
    void ReportFailure(const wxString& msg) override { ADD_FAILURE() << msg; }

private:
    std::vector<std::unique_ptr<wxModalExpectation>> attese;
};

// A message box with the application's caption, one OK button, the given
// icon and text; answered with OK.
class MessaggioAtteso : public wxExpectModalBase<wxMessageDialog, MessaggioAtteso> {
public:
    MessaggioAtteso(const wxString& testo, long icona) : testo(testo), icona(icona) {
        m_description = "message box \"" + testo + "\"";
    }

protected:
    int OnInvoked(wxMessageDialog* dialogo) const override {
        EXPECT_EQ(dialogo->GetMessage(), testo);
        EXPECT_EQ(dialogo->GetCaption(), TitoloApplicazione);
        EXPECT_EQ(dialogo->GetMessageDialogStyle(), wxOK | icona);
        return wxID_OK;
    }

private:
    wxString testo;
    long icona;
};

inline MessaggioAtteso ErroreAtteso(const wxString& testo) {
    return MessaggioAtteso(testo, wxICON_ERROR);
}

inline MessaggioAtteso InfoAtteso(const wxString& testo) {
    return MessaggioAtteso(testo, wxICON_INFORMATION);
}
