#include "fbclient/ibpp.h"

namespace IBPP {

// The engine's character sets whose characters take more than one byte; every
// other set has one byte a character.
int CharacterSetBytes(int characterSet) {
    switch (characterSet) {
        case csUnicodeFss:
            return 3;
        case csUtf8:
        case 69:  // GB18030
            return 4;
        case 5:   // SJIS_0208
        case 6:   // EUCJ_0208
        case 44:  // KSC_5601
        case 56:  // BIG_5
        case 57:  // GB_2312
        case 67:  // GBK
        case 68:  // CP943C
            return 2;
        default:
            return 1;
    }
}

}  // namespace IBPP
