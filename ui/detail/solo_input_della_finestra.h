// While it lives, what the user types or clicks reaches only one window and
// its controls: input meant for any other window (a click queued for a
// button of the dialog under it, as automation software sends one) is
// dropped. Drawing and every other kind of event go on as usual.
#pragma once

#include <wx/eventfilter.h>

class wxWindow;

class SoloInputDellaFinestra : public wxEventFilter {
public:
    explicit SoloInputDellaFinestra(wxWindow& finestra);
    ~SoloInputDellaFinestra() override;
    SoloInputDellaFinestra(const SoloInputDellaFinestra&) = delete;
    SoloInputDellaFinestra& operator=(const SoloInputDellaFinestra&) = delete;

    int FilterEvent(wxEvent& event) override;

private:
    wxWindow& m_finestra;
};
