/*
 * Compares the best size of qvButton with that of a plain wxButton, and checks that its keyboard
 * focus can be switched off and on again.
 */
#include <gtest/gtest.h>
#include <wx/frame.h>

#include "ui/detail/qv_button.h"

namespace {

TEST(QvButton, IsNeverNarrowerThanTallAndKeepsAWiderNaturalWidth) {
    struct Caso {
        const char* etichetta;
        long stile;
    };
    const Caso casi[] = {
        {"...", wxBU_EXACTFIT},
        {"x", wxBU_EXACTFIT},
        {"Un'etichetta molto lunga", wxBU_EXACTFIT},
        {"Un'etichetta molto lunga", 0},
    };
    // Declared before the buttons, so it is destroyed after them; a parent destroyed first would
    // delete children that live on the stack.
    wxFrame genitore(nullptr, wxID_ANY, "genitore");
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.etichetta);
        qvButton pulsante(&genitore, wxID_ANY, caso.etichetta, wxDefaultPosition, wxDefaultSize,
                          caso.stile);
        wxButton naturale(&genitore, wxID_ANY, caso.etichetta, wxDefaultPosition, wxDefaultSize,
                          caso.stile);
        // Only the width may grow: a natural 20 by 30 becomes 30 by 30, while 90 by 30 stays as it
        // is.
        const wxSize attesa(std::max(naturale.GetBestSize().x, naturale.GetBestSize().y),
                            naturale.GetBestSize().y);
        EXPECT_EQ(pulsante.GetBestSize(), attesa);
        EXPECT_EQ(pulsante.GetName(), "button");
    }
}

TEST(QvButton, KeyboardNavigationFollowsItsSwitch) {
    wxFrame genitore(nullptr, wxID_ANY, "genitore");
    qvButton pulsante(&genitore, wxID_ANY, "...");
    EXPECT_TRUE(pulsante.AcceptsFocusFromKeyboard());
    pulsante.ImpostaFocusDaTastiera(false);
    EXPECT_FALSE(pulsante.AcceptsFocusFromKeyboard());
    pulsante.ImpostaFocusDaTastiera(true);
    EXPECT_TRUE(pulsante.AcceptsFocusFromKeyboard());
}

}  // namespace
