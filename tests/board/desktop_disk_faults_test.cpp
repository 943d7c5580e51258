// The desktop program, started as main() starts it on a copy of the small
// school, on a disk that refuses its writes part way (a file may grow no
// larger than a few kilobytes, as on a disk that fills while it writes):
// - the timetable board's save keeps the computation's record and the week
//   it did not replace, tells the officer, and saves the week it still
//   shows once the disk takes it again;
// - a fast-technique computation ("MIBU") whose save fails midway leaves
//   the commands the program runs next evaluating as a fresh process does;
// - in the room window, a grouping of teachers after an allocation whose
//   reports could not be written is a grouping: it shows its own result,
//   not the allocation's rooms and class results;
// - a new timetable asked for twice in one session is new each time, the
//   one before it set aside, and one the disk refuses leaves both as they
//   were;
// - a new timetable whose run fails keeps the copy set aside before it, even
//   one the full disk could not take again, and says why in the result
//   area, which scrolls to its last line.
#include <gtest/gtest.h>

#include "computation_run.h"
#include "disk_refuses.h"
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <functional>
#include <string>

#include "board/board_page.h"
#include "board/computation_page.h"
#include "board/processing_menu.h"
#include "board/room_window.h"
#include "engine/engine_main.h"
#include "engine/status_block.h"
#include "platform/controls/edit.h"
#include "schooldata/model_utilities.h"
#include "shell/frame_test_support.h"

namespace {

using namespace kt_app_test;
using namespace kt::ui;
using C = Cmake;
using M = Cmakedibi;
using Q = Cquadro;
using R = Casau;

class DiskFaults : public TempRoot {
 protected:
  void SetUp() override {
    TempRoot::SetUp();
    kestrintempus_install();
  }
  // The program on a copy of the small school with its hand-made week;
  // `edit` changes the description first; `steps` run in the frame.
  void Run(const std::function<void()>& steps, const std::function<void(std::string&)>& edit = nullptr) {
    school_ = copy_example("piccola", "scuola");
    write(school_ / "savego.txt", read(fs::path(KT_TEST_DATA) / "savefiles/piccola-savego.txt"));
    if (edit) {
      std::string description = read(school_ / "scuola2.txt");
      edit(description);
      write(school_ / "scuola2.txt", description);
    }
    write(data_root() / "plenixstatus.txt", "CURDIR:\\KestrinTempusDati\\scuola\n");
    run_program(ui, steps);
  }
  void OpenBoard() {
    // The hand-made week was never computed: the frame asks first. (The
    // school's state bytes are read as the page opens, so the state held
    // before it is the last school's and cannot tell whether it will ask.)
    ui.AnswerNextModal(kIdYes);
    alfadlg_go_to_page(kPageQuadro);
    ASSERT_EQ(g_current_page, &g_board);
  }
  void Start(int technique) { board_test::start_computation(ui, technique); }
  void WaitEnd() { board_test::wait_computation_end(ui); }
  // "Calcolo completo di un nuovo orario" (asked first) on a disk that takes
  // 64 KiB more: its reports do not fit, and the engine's message is shown.
  void NewRunOnAFullDisk() {
    DiskRefuses full(64 * 1024);
    ui.AnswerNextModal(kIdYes);
    ui.AnswerNextModal(kIdOk);  // the engine's own message
    Start(0);
    if (g_make_page.Running()) WaitEnd();
  }
  std::string LastBox() { return ui.boxes().empty() ? "" : ui.boxes().back().texts.at(0); }
  static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
  TestDriver ui;
  fs::path school_;
};

TEST_F(DiskFaults, TheBoardsSaveTheDiskRefusesKeepsTheRecordAndSavesOnceTheDiskTakesIt) {
  Run([&] {
    // The record of a computation that was stopped: the week the board shows.
    write(school_ / "saveprec.txt", read(school_ / "savego.txt"));
    const std::string record = read(school_ / "saveprec.txt"), week = read(school_ / "savego.txt");
    OpenBoard();
    std::size_t boxes = ui.boxes().size();
    {
      DiskRefuses full(4096);
      ui.AnswerNextModal(kIdOk);
      ui.Click(g_board, Q::kSaveId);
    }
    ASSERT_EQ(ui.boxes().size(), boxes + 1) << "the officer is told";
    EXPECT_TRUE(Has(LastBox(), "savego.txt")) << LastBox();
    EXPECT_NE(ui.Text(g_board, Q::kStatusId).rfind("Orario salvato", 0), 0u);
    ASSERT_TRUE(fs::exists(school_ / "saveprec.txt")) << "the record went with a week that was not saved";
    EXPECT_EQ(read(school_ / "saveprec.txt"), record);
    EXPECT_EQ(read(school_ / "savego.txt"), week);
    for (const auto& e : fs::directory_iterator(school_))
      EXPECT_EQ(e.path().filename().string().find(".kt-tmp-"), std::string::npos) << e.path();

    // The board still holds the week: with room on the disk it saves.
    ui.Click(g_board, Q::kSaveId);
    EXPECT_EQ(ui.Text(g_board, Q::kStatusId).rfind("Orario salvato", 0), 0u) << ui.Text(g_board, Q::kStatusId);
    EXPECT_FALSE(fs::exists(school_ / "saveprec.txt"));
    alfadlg_go_to_page(kPageProcessingMenu);
    const char* argv[] = {"orario", "SNOD:scuola2.txt", nullptr};
    EXPECT_EQ(or_main(0, 2, argv), 0) << g_status.message;
  });
  EXPECT_TRUE(ui.Problems().empty());
}

TEST_F(DiskFaults, AFastTechniqueRunThatFailsMidwayLeavesTheNextCommandsAFreshEvaluation) {
  // The subset evaluation: the teachers of joint lessons, labs and rooms of
  // their own are graded, and the run first evaluates them alone.
  Run(
      [&] {
        const std::string week = read(school_ / "savego.txt");
        {
          DiskRefuses full(4096);
          ui.AnswerNextModal(kIdOk);  // the engine's message
          Start(3);  // "Continua con la tecnica veloce"
          WaitEnd();
        }
        EXPECT_NE(g_make_page.Result(), 0);
        EXPECT_TRUE(Has(LastBox(), "saveprec.txt")) << "the officer is told: " << LastBox();
        EXPECT_TRUE(Has(ui.Text(g_make_page, C::kResultId), "saveprec.txt")) << ui.Text(g_make_page, C::kResultId);
        EXPECT_EQ(read(school_ / "savego.txt"), week);
        EXPECT_FALSE(fs::exists(school_ / "saveprec.txt"));
        // The check of the saved week the officer asks next runs in the same
        // process: it counts every constraint, as a fresh process does.
        EXPECT_EQ(g_eval_mode, 0);
        const char* argv[] = {"orario", "SNOD:scuola2.txt", nullptr};
        EXPECT_EQ(or_main(0, 2, argv), 0) << g_status.message;
        EXPECT_EQ(g_eval_mode, 0);
        ui.Click(g_make_page, C::kCloseId);
      },
      [](std::string& description) {
        std::size_t at = description.find("MAXBUDAY:");
        ASSERT_NE(at, std::string::npos);
        description.insert(at, "TEKNO:\t0-2-0--0\t\n");
      });
  ui.Problems();
}

TEST_F(DiskFaults, AGroupingAfterAnAllocationWhoseReportsFailedIsAGrouping) {
  Run([&] {
    alfadlg_go_to_page(kPageProcessingMenu);
    ui.AnswerNextModal(kIdYes);  // a week the program never computed: use it anyway
    std::string allocated, grouped;
    ui.OnNextModal([&](Dialog& d) {
      d.GotoDlgCtrl(d.GetDlgItem(R::kRoomsId));
      ui.Type(d, R::kRoomsId, "2");
      d.GotoDlgCtrl(d.GetDlgItem(R::kTeachersId));
      ui.Type(d, R::kTeachersId, "0");
      {
        // The allocation runs and keeps its week; its reports find no room
        // on the disk.
        DiskRefuses full(64 * 1024);
        ui.Click(d, R::kAssignId);
        ui.Click(d, R::kStopId);
        g_engine_thread.Join();
        ui.Advance(R::kTimerMs);
      }
      allocated = ui.Text(d, R::kProgressId) + "\n" + ui.Text(d, R::kResultId);
      ui.Problems();  // the reports' failure, told
      // The same window groups the teachers, two to a room.
      d.GotoDlgCtrl(d.GetDlgItem(R::kTeachersId));
      ui.Type(d, R::kTeachersId, "2");
      ui.Click(d, R::kAssignId);
      ui.Click(d, R::kStopId);
      g_engine_thread.Join();
      ui.Advance(R::kTimerMs);
      grouped = ui.Text(d, R::kProgressId) + "\n" + ui.Text(d, R::kResultId);
      ui.Click(d, R::kCloseId);
    });
    ui.Click(g_processing_menu, M::kRoomWindowId);
    EXPECT_FALSE(Has(grouped, "cambi d'aula")) << "the allocation's class results in a grouping:\n" << grouped;
    EXPECT_FALSE(Has(grouped, "ore senza aula")) << grouped;
    EXPECT_TRUE(Has(allocated, "Assegnazione terminata.")) << allocated;
    EXPECT_TRUE(Has(allocated, "cambi d'aula")) << allocated;
    EXPECT_TRUE(Has(grouped, "Professori per aula:2")) << grouped;
  });
  ui.Problems();
}

TEST_F(DiskFaults, ANewTimetableTwiceInASessionIsNewEachTimeAndOneTheDiskRefusesChangesNothing) {
  Run([&] {
    const std::string hand_made = read(school_ / "savego.txt");
    ui.AnswerNextModal(kIdYes);
    Start(0);
    WaitEnd();
    const std::string first = read(school_ / "savego.txt");
    EXPECT_NE(first, hand_made);
    EXPECT_EQ(read(school_ / "savego_precedente.txt"), hand_made);

    ui.AnswerNextModal(kIdYes);
    Start(0);
    WaitEnd();
    const std::string second = read(school_ / "savego.txt");
    EXPECT_EQ(g_make_page.Result(), 0);
    EXPECT_EQ(read(school_ / "savego_precedente.txt"), first) << "the week before the new one is aside";
    // A new week: computed from an empty week, never the one it replaces
    // read back (the generator's seed comes from the clock, so two runs in
    // one second may well draw the same week; the saved one is not read).
    EXPECT_FALSE(fs::exists(school_ / "saveprec.txt"));

    // The third: the disk refuses every file past a few kilobytes, the
    // copies set aside with the run among them.
    {
      DiskRefuses full(4096);
      ui.AnswerNextModal(kIdYes);
      ui.AnswerNextModal(kIdOk);  // the engine's own message
      Start(0);
      if (g_make_page.Running()) WaitEnd();
    }
    EXPECT_NE(g_make_page.Result(), 0);
    EXPECT_EQ(read(school_ / "savego.txt"), second);
    EXPECT_EQ(read(school_ / "savego_precedente.txt"), first);
    for (const auto& e : fs::directory_iterator(school_))
      EXPECT_EQ(e.path().filename().string().find(".kt-tmp-"), std::string::npos) << e.path();
    // The fourth: the copies set aside fit, and the run's reports do not.
    // The run saved nothing, so the first week is still aside.
    NewRunOnAFullDisk();
    EXPECT_NE(g_make_page.Result(), 0);
    EXPECT_EQ(read(school_ / "savego.txt"), second);
    EXPECT_EQ(read(school_ / "savego_precedente.txt"), first) << "the week aside before the failed run";
    // Taken back: the first week again, the second aside.
    ui.AnswerNextModal(kIdYes);
    ui.Click(g_make_page, C::kTakeBackId);
    WaitEnd();
    EXPECT_EQ(read(school_ / "savego.txt"), first);
    EXPECT_EQ(read(school_ / "savego_precedente.txt"), second);
    ui.Click(g_make_page, C::kCloseId);
  });
  ui.Problems();
}

// The run fails on the full disk (its reports do not fit) and saves no week.
// The copy that was aside before it is larger than the disk now takes: it
// was never moved, so it is there as it was. The result area held three
// lines of the run's message; it now scrolls to every line of it.
TEST_F(DiskFaults, ANewTimetableThatFailsKeepsALargeCopyAsideAndSaysWhyInFull) {
  Run([&] {
    const std::string older = std::string(96 * 1024, 'x') + "\n";
    write(school_ / "savego_precedente.txt", older);
    const std::string week = read(school_ / "savego.txt");
    NewRunOnAFullDisk();
    EXPECT_NE(g_make_page.Result(), 0);
    EXPECT_EQ(read(school_ / "savego.txt"), week);
    EXPECT_TRUE(read(school_ / "savego_precedente.txt") == older) << "the copy aside before the run";
    const std::string said = ui.Text(g_make_page, C::kResultId);
    ASSERT_EQ(said.rfind("Elaborazione NON riuscita.", 0), 0u) << said;
    auto* area = dynamic_cast<Edit*>(g_make_page.GetDlgItem(C::kResultId));
    ASSERT_NE(area, nullptr) << "the result area shows its first lines only";
    ASSERT_GT(area->GetLineCount(), area->VisibleLineCount()) << said;
    EXPECT_FALSE(area->ScrollBarRect().IsEmpty()) << "more lines than shown: a scroll bar says so";
    area->LineScroll(area->GetLineCount());
    int last = area->GetFirstVisibleLine() + area->VisibleLineCount() - 1;
    EXPECT_GE(last, area->GetLineCount() - 1) << "the last line comes into view";
    std::string shown;
    for (int line = area->GetFirstVisibleLine(); line <= last && line < area->GetLineCount(); ++line)
      shown += area->GetLine(line) + "\n";
    EXPECT_TRUE(Has(shown, "Errore critico")) << shown;
    ui.Click(g_make_page, C::kCloseId);
  });
  ui.Problems();
}

}  // namespace
