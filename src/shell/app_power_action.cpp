// The power action at the end of a computation: switch the computer off or
// suspend it through the system's power manager ("systemctl poweroff",
// "systemctl suspend"), started from an argument vector. The program waits
// for the power manager's answer: only a request it accepted (exit status 0)
// counts, and switching off then ends the program, as the user asked for a
// machine that is off. A request refused (no systemd, no right to switch
// the machine off, no answer) is said with the reason, and the program goes
// on as it was.
//
// The request never asks for a password: nobody is there at the end of a
// night's computation to give one, and a prompt would hold the program.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/process.h"
#include "shell/app_startup.h"
#include "shell/message_box.h"
#include "shell/ml_text.h"

kt::DesktopLauncher g_power_launcher;

namespace {

// systemctl answers at once; a bus that does not answer gets no longer.
constexpr std::chrono::seconds kAnswerWait{30};

const MlText kNotOff = {"Il computer NON \xE8 stato spento: il sistema ha rifiutato lo spegnimento",
                        "Der Computer wurde NICHT ausgeschaltet: das System hat das Ausschalten abgelehnt",
                        "The computer was NOT switched off: the system refused to switch it off"};
const MlText kNotSuspended = {"Il computer NON \xE8 stato sospeso: il sistema ha rifiutato la sospensione",
                              "Der Computer wurde NICHT in Bereitschaft versetzt: das System hat es abgelehnt",
                              "The computer was NOT suspended: the system refused to suspend it"};
const MlText kExitCode = {"codice d'uscita %d", "Exit-Code %d", "exit code %d"};
const MlText kSignal = {"interrotto dal segnale %d", "durch Signal %d beendet", "ended by signal %d"};
const MlText kNotStarted = {"non avviato: %s", "nicht gestartet: %s", "not started: %s"};
const MlText kNoAnswer = {"nessuna risposta in %d secondi", "keine Antwort in %d Sekunden",
                          "no answer in %d seconds"};

std::string formatted(const MlText& text, int value) {
  char out[160];
  std::snprintf(out, sizeof out, text.Get(), value);
  return out;
}

std::string formatted(const MlText& text, const char* value) {
  char out[200];
  std::snprintf(out, sizeof out, text.Get(), value);
  return out;
}

// Runs the request to its end; true when the power manager accepted it,
// else *why says what happened (empty when the launcher does not say).
bool ask_power_manager(const std::vector<std::string>& argv, std::string* why) {
  if (g_power_launcher) {
    int error = 0;
    if (g_power_launcher(argv, &error)) return true;
    if (error != 0) *why = formatted(kNotStarted, std::strerror(error));
    return false;
  }
  kt::ChildProcess child = kt::ChildProcess::spawn_in_path(argv);
  if (!child) {
    *why = formatted(kNotStarted, std::strerror(child.error()));
    return false;
  }
  std::optional<kt::ExitStatus> status = child.wait_for(kAnswerWait);
  if (!status) {
    child.stop();
    *why = formatted(kNoAnswer, static_cast<int>(kAnswerWait.count()));
    return false;
  }
  if (status->success()) return true;
  *why = status->exited ? formatted(kExitCode, status->code) : formatted(kSignal, status->signal);
  return false;
}

// The refusal as the user reads it: the system's own line first, then the
// request that was refused and why.
void tell_refused(const MlText& what, const std::string& why) {
  std::string text = std::string("AdjustTokenPrivileges enable failed.\n\n") + what.Get();
  if (!why.empty()) text += " (" + std::string("systemctl: ") + why + ")";
  text += ".";
  ui_message_box(text.c_str());
}

}  // namespace

int og_shutdown_computer(int mode) {
  std::string why;
  if (mode == 1) {
    if (!ask_power_manager({"systemctl", "--no-ask-password", "poweroff"}, &why)) {
      tell_refused(kNotOff, why);
      return 0;
    }
    og_exit_program(0);
  }
  if (!ask_power_manager({"systemctl", "--no-ask-password", "suspend"}, &why)) {
    tell_refused(kNotSuspended, why);
    return 0;
  }
  return 1;
}
