// The Windows program as a user has it installed on Windows, run under wine:
// a copy in Varesko's folder beside Varesko.exe and the client library and
// embedded engine that a Varesko installation keeps there, the two products'
// archive folders in the registry values "Path archivi" of the Windows
// installation (wine prefix) the program runs in. What it needs comes from
// the Windows build, named by the environment (the Windows build's CTest
// sets it):
//   QV_WINDOWS_PROGRAMMA  the program, importa_da_olmero_a_varesko.exe
//   QV_WINDOWS_AIUTANTI   the folder of the Windows helpers tieni_aperto.exe
//                         and testo_messaggio.exe
//   QV_WINDOWS_FIREBIRD   an embedded Firebird installation for Windows
//   QV_WINDOWS_PREFISSO   the wine prefix
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e_support/programma.h"
#include "tests/support/scratch_folder.h"

// Whether the engine lies beside the program.
enum class MotoreAccanto { Si, No };

class InstallazioneWindows {
public:
    explicit InstallazioneWindows(MotoreAccanto motore = MotoreAccanto::Si);

    // Sets the two folders in the registry, then starts the program from its
    // folder, with the test's environment changed by the given variables.
    std::unique_ptr<Programma> Avvia(const std::string& cartellaOlmero,
                                     const std::string& cartellaVaresko,
                                     const std::map<std::string, std::string>& ambiente = {});

    // Another program of Varesko's folder (a helper of the Windows build,
    // copied there beside the client library), in the same Windows
    // installation, with the arguments.
    std::unique_ptr<Programma> AvviaAiutante(const std::string& nome,
                                             const std::vector<std::string>& argomenti);

    // The text of the program's visible message box, as its window shows it;
    // nullopt when none is open.
    std::optional<std::string> TestoMessaggio() const;

    // The folder that holds Varesko.exe.
    std::string CartellaVaresko() const { return radice.File("Varesko"); }

private:
    void ImpostaCartelle(const std::string& cartellaOlmero, const std::string& cartellaVaresko);
    std::unique_ptr<Programma> AvviaSottoWine(const std::string& programma,
                                              const std::vector<std::string>& argomenti,
                                              const std::map<std::string, std::string>& ambiente);

    testsupport::ScratchFolder radice;
};

// The text of the visible message box titled as the program's boxes, in the
// wine prefix, read by the helper testo_messaggio.exe (QV_WINDOWS_AIUTANTI)
// into a file of the scratch folder; nullopt when none is open.
std::optional<std::string> TestoMessaggioWindows(const std::string& prefisso,
                                                 const testsupport::ScratchFolder& lavoro);

// The one installation with the engine of a test program, made at its first
// use.
InstallazioneWindows& InstallazioneConMotore();

// A path of this machine as a Windows program under wine names it: drive Z:
// shows the whole file system.
std::string PercorsoWindows(const std::string& percorso);
