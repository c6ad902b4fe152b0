// The controls of a window found as its code names them: by window name (in
// the order of creation, for a name that several controls share) or by id,
// at any depth. A control that is missing or of another kind ends the test
// with a failure.
#pragma once

#include <wx/window.h>

#include <stdexcept>
#include <string>
#include <vector>

template <typename Controllo>
void RaccogliPerNome(wxWindow& finestra, const wxString& nome, std::vector<Controllo*>& trovati) {
    for (wxWindow* figlio : finestra.GetChildren()) {
        auto* controllo = dynamic_cast<Controllo*>(figlio);
        if (controllo != nullptr && figlio->GetName() == nome) trovati.push_back(controllo);
        RaccogliPerNome(*figlio, nome, trovati);
    }
}

template <typename Controllo>
Controllo& PerNome(wxWindow& finestra, const wxString& nome, std::size_t quale = 0) {
    std::vector<Controllo*> trovati;
    RaccogliPerNome(finestra, nome, trovati);
    if (quale >= trovati.size())
        throw std::runtime_error("no control number " + std::to_string(quale) + " named " +
                                 nome.ToStdString());
    return *trovati[quale];
}

template <typename Controllo>
Controllo& PerId(wxWindow& finestra, wxWindowID id) {
    auto* controllo = dynamic_cast<Controllo*>(finestra.FindWindow(id));
    if (controllo == nullptr) throw std::runtime_error("no control with id " + std::to_string(id));
    return *controllo;
}
