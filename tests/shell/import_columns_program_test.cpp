// The SISSI code check and the spreadsheet import of the configuration
// menu, in the program started as main() starts it: every column shows
// (the names of the code check, the row numbers of the import), at the
// width its heading gives it where the list has room, and the columns fit
// their list's width.
#include <fstream>

#include "frame_test_support.h"
#include "schooldata/import_page.h"
#include "schooldata/sissi_code_check.h"
#include "schooldata/spreadsheet_page.h"
#include "structure/config_menu.h"

namespace {

using namespace kt_app_test;
using namespace kt::ui;

using ImportColumns = ProgramOnSample;

// The widths of a list's columns; the failure names the list.
std::vector<int> widths(Dialog& d, int id) {
  auto* list = dynamic_cast<ListView*>(d.GetDlgItem(id));
  std::vector<int> out;
  if (!list) return out;
  for (int c = 0; c < list->GetColumnCount(); ++c) out.push_back(list->GetColumnWidth(c));
  EXPECT_FALSE(list->HasColumnsScrollBar()) << "list " << id << " scrolls sideways";
  return out;
}

TEST_F(ImportColumns, TheCodeCheckAndTheSpreadsheetImportShowEveryColumn) {
  std::ofstream(data_root() / "piccola" / "foglio.txt") << "Chimica\tNeri Paola\t2B\t3\r\n";
  g_import_file_chooser = [](const std::string&, const std::string&, std::string& path) {
    path = "foglio.txt";  // the school folder is the current one
    return true;
  };
  Run([&] {
    alfadlg_go_to_page(kPageConfigMenu);
    // "Professore" 16 pixels a letter, the code and annotation headings 8.
    const std::vector<int> part_widths = {160, 35 * 8, 11 * 8};
    std::vector<std::vector<int>> code_lists;
    std::string first_teacher;
    ui.AnswerNextModal(kIdYes);  // the school was not made by a SISSI import: go on all the same
    ui.OnNextModal([&](Dialog& d) {
      for (int id : {Csissiedit::kSchoolListId, Csissiedit::kClassListId, Csissiedit::kSubjectListId,
                     Csissiedit::kTeacherListId})
        code_lists.push_back(widths(d, id));
      auto* teachers = dynamic_cast<ListView*>(d.GetDlgItem(Csissiedit::kTeacherListId));
      if (teachers && teachers->GetItemCount() > 0) first_teacher = teachers->GetItemText(0, 0);
      d.EndDialog(kIdCancel);
    });
    ASSERT_TRUE(ui.Click(*g_current_page, Cmenu_confora::kSissiCodes));
    ASSERT_EQ(code_lists.size(), 4u);
    EXPECT_EQ(code_lists[0], part_widths) << "the school's list has room for them";
    for (const std::vector<int>& w : code_lists) {
      ASSERT_EQ(w.size(), 3u);
      EXPECT_GT(w[0], 40) << "the names hidden";
      EXPECT_GT(w[1], 0);
      EXPECT_GT(w[2], 0);
    }
    EXPECT_FALSE(first_teacher.empty());

    std::vector<int> sheet;
    std::string first_number;
    ui.OnNextModal([&](Dialog& d) {
      ui.Click(d, Coraxls::kOpenId);
      sheet = widths(d, CImportPage::kListId);
      auto* rows = dynamic_cast<ListView*>(d.GetDlgItem(CImportPage::kListId));
      if (rows && rows->GetItemCount() > 0) first_number = rows->GetItemText(0, 0);
      ui.Click(d, Coraxls::kAbandonId);
    });
    ASSERT_TRUE(ui.Click(*g_current_page, Cmenu_confora::kSpreadsheet));
    ASSERT_EQ(sheet.size(), 13u);
    EXPECT_EQ(sheet[0], 6 * 8) << "\"Progr.\" hidden";
    EXPECT_EQ(first_number, "1");
  });
  g_import_file_chooser = nullptr;
}

}  // namespace
