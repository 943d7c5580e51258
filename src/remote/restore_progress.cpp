// The restore's progress window (see restore_progress.h): its template,
// its texts in the three languages, and the hand-over from the worker.
#include "remote/restore_progress.h"

#include <cstdio>
#include <new>
#include <vector>

#include "platform/controls/progress_bar.h"
#include "platform/ui_thread.h"
#include "shell/write_failure.h"

using namespace kt::ui;

namespace {

// These are the two private messages the worker posts to the window: a new count to show, and the
// end of the work.
constexpr std::uint32_t kMsgProgress = kMsgUser + 320, kMsgDone = kMsgUser + 321;

using P = CRestoreProgress;
// Layout in dialog units: the text line, then the bar at 32, then the count line at 46, inside a
// window 64 high.
const ControlTemplate kControls[] = {
    {"Static", P::kTextId, "", 0, 8, 8, 244, 20},
    {"ProgressBar", P::kBarId, "", kWsBorder, 8, 32, 244, 10},
    {"Static", P::kCountId, "", 0, 8, 46, 244, 10},
};
// Unlike the guide windows' style, this style has no kWsSysMenu.
const DialogTemplate kTemplate = {P::kTemplate, "Ripristino della scuola", kWsPopup | kWsCaption | kDsModalFrame,
                                  0, 0, 260, 64, kControls};

const MlText kTitle = {"Ripristino della scuola", "Wiederherstellung der Schule", "Restoring the school"};
const MlText kRestoring = {"Ripristino della scuola dall'archivio [%s] in corso: attendere.",
                           "Die Schule wird aus dem Archiv [%s] wiederhergestellt: bitte warten.",
                           "Restoring the school from the archive [%s]: please wait."};
const MlText kReading = {"Lettura dell'archivio", "Das Archiv wird gelesen", "Reading the archive"};
// The first %zu is the number of files done and the second the total, in the order ShowCount
// passes them.
const MlText kWritten = {"%zu file scritti su %zu", "%zu von %zu Dateien geschrieben", "%zu of %zu files written"};
const MlText kNoMemory = {"Archivio non ripristinato (%s).", "Archiv nicht wiederhergestellt (%s).",
                          "Archive not restored (%s)."};

// Fills the single %s in text. The output is the text's length minus 2 plus the value's length, so
// the extra 8 leaves room for the terminator. For example, "x %s" with "a.zip" gives 7 characters
// in a buffer of 17.
std::string with(const char* text, const std::string& value) {
  std::vector<char> out(std::string(text).size() + value.size() + 8);
  std::snprintf(out.data(), out.size(), text, value.c_str());
  return out.data();
}

}  // namespace

void ui_register_restore_progress_template() {
  if (find_dialog_template(kTemplate.id) != &kTemplate) register_dialog_template(kTemplate);
}

// Joins a worker that is still joinable, because destroying a joinable std::thread terminates the
// program.
CRestoreProgress::~CRestoreProgress() {
  if (m_worker.joinable()) m_worker.join();
}

// Resets every piece of state before each run, so the same object can run again. The worker itself
// starts in OnInitDialog, inside DoModal.
ArchiveResult CRestoreProgress::Run(const std::string& archive_name, Work work) {
  ui_register_restore_progress_template();
  m_archive = archive_name;
  m_work = std::move(work);
  m_result = ArchiveResult{};
  m_done = m_total = 0;
  m_posted = m_finished = false;
  DoModal();
  // A run that ended before the work (only a test driver gives up on a
  // worker silent for minutes) still waits for it: the work never stops
  // half-way. What it asks on this thread meanwhile is answered.
  while (m_worker.joinable() && !m_finished.load()) {
    // Dispatches one waiting message when there is one, and otherwise yields rather than spinning.
    if (!pump_one()) std::this_thread::yield();
  }
  if (m_worker.joinable()) m_worker.join();
  return m_result;
}

bool CRestoreProgress::OnInitDialog() {
  CDialogML::OnInitDialog();
  SetWindowText(kTitle.Get());
  SetDlgItemText(kTextId, with(kRestoring.Get(), m_archive));
  SetDlgItemText(kCountId, kReading.Get());
  SetAwaitingWork(true);
  // The handle is captured by value, so the worker posts messages to the window and never calls
  // the window itself.
  WindowHandle target = handle();
  m_worker = std::thread([this, target] {
    RestoreProgress progress = [this, target](std::size_t done, std::size_t total) {
      m_done = done;
      m_total = total;
      // exchange returns the previous value, so only the first report after the window cleared
      // m_posted posts a message. Later reports only overwrite the counts, and the pending message
      // shows the newest pair.
      if (!m_posted.exchange(true)) post_message(target, kMsgProgress);
    };
    ArchiveResult result;
    try {
      result = m_work(progress);
    } catch (const std::bad_alloc&) {
      result = ArchiveResult{};
      result.message = with(kNoMemory.Get(), og_write_failure_reason(ENOMEM));
    }
    // m_result is stored before m_finished is set, and Run reads it only after joining the worker.
    m_result = std::move(result);
    m_finished = true;
    post_message(target, kMsgDone);
  });
  return true;
}

LResult CRestoreProgress::WindowProc(std::uint32_t message, WParam w, LParam l) {
  if (message == kMsgProgress) {
    // The flag is cleared before the counts are read, so a count stored after this read posts a
    // new message and is not lost.
    m_posted = false;
    ShowCount();
    return 0;
  }
  if (message == kMsgDone) {
    Finish();
    return 0;
  }
  return CDialogML::WindowProc(message, w, l);
}

void CRestoreProgress::ShowCount() {
  std::size_t done = m_done.load(), total = m_total.load();
  // A zero total means no file has been written yet, so the "Reading the archive" line stays.
  if (total == 0) return;
  if (auto* bar = dynamic_cast<ProgressBar*>(GetDlgItem(kBarId))) {
    bar->SetRange(0, static_cast<int>(total));
    bar->SetPos(static_cast<int>(done));
  }
  // Two 64-bit counts take at most 20 digits each, which fits in the 48 extra characters.
  std::vector<char> text(std::string(kWritten.Get()).size() + 48);
  std::snprintf(text.data(), text.size(), kWritten.Get(), done, total);
  SetDlgItemText(kCountId, text.data());
}

void CRestoreProgress::Finish() {
  // kMsgDone is posted as the worker's last step, so this join waits at most for the thread to
  // return.
  if (m_worker.joinable()) m_worker.join();
  ShowCount();
  SetAwaitingWork(false);
  EndDialog(kIdOk);
}
