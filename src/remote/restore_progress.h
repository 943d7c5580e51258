// CRestoreProgress: the window shown while a school is restored from its
// archive (archive_dialog.h). The restore (reading the archive, asking
// before it replaces a school, writing the files) runs on a thread of its
// own that touches no window: it hands the count of files written over
// through atomics and posts to the window, never more than one post waiting
// however many files it writes (an archive may hold tens of thousands), and
// a last post when it ends, which ends the window's modal run. Meanwhile
// the run keeps the interface alive: it paints, and it shows the questions
// the work asks through call_on_ui. Esc does nothing: the work is one step
// of the school folder and is never left half-way.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "remote/school_archive.h"
#include "shell/dialog_ml.h"

class CRestoreProgress : public CDialogML {
 public:
  static constexpr int kTemplate = 9828;
  static constexpr int kTextId = 1001, kBarId = 1002, kCountId = 1003;
  using Work = std::function<ArchiveResult(const RestoreProgress& progress)>;

  CRestoreProgress() : CDialogML(kTemplate) {}
  ~CRestoreProgress() override;
  // Runs `work` behind the window, modally, for the archive named
  // `archive_name` (1252, shown); what the work answered.
  ArchiveResult Run(const std::string& archive_name, Work work);

 protected:
  bool OnInitDialog() override;
  void OnCancel() override {}
  void OnOK() override {}
  kt::ui::LResult WindowProc(std::uint32_t message, kt::ui::WParam w, kt::ui::LParam l) override;

 private:
  void ShowCount();
  void Finish();

  std::string m_archive;
  Work m_work;
  ArchiveResult m_result;  // the worker's until m_finished, then the window's
  std::thread m_worker;
  std::atomic<std::size_t> m_done{0}, m_total{0};
  std::atomic<bool> m_posted{false}, m_finished{false};
};

void ui_register_restore_progress_template();
