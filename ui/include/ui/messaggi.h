// The application title and the two modal message boxes through which every
// part of the program reports expected conditions.
#pragma once

#include <wx/string.h>

extern const wxString TitoloApplicazione;

void MostraMessaggioErrore(const wxString& testo);
void MostraMessaggioInfo(const wxString& testo);
