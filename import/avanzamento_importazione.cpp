/*
 * Provides a progress step that ignores the state and returns true.
 */
#include "import/avanzamento_importazione.h"

namespace QVImport {

bool AvanzamentoImportazione::Avanza(const StatoImportazione&) {
    return true;
}

}  // namespace QVImport
