// The home page's line about the school, the program started on a copy of
// the small sample school: a description that is there but does not read
// says so, and is never shown as a school without a description.
#include "failing_reads.h"
#include "frame_test_support.h"

namespace {

using namespace kt_app_test;

TEST_F(ProgramOnSample, ADescriptionThatDoesNotReadIsNotShownAsAbsent) {
  LineByteSource saved_source = g_line_byte_source;
  FailingFile::name = "scuola2.txt";
  FailingFile::after = 0;
  FailingFile::served = 0;
  g_line_byte_source = FailingFile::next_byte;
  std::string shown;
  Run([&] { shown = ui.Text(g_home_page, CPlenixDlg::kDescriptionId); });
  g_line_byte_source = saved_source;
  EXPECT_EQ(shown, "Errore di lettura del file scuola2.txt: descrizione non letta");
  EXPECT_EQ(g_frame.GetWindowText(), "KestrinTempus");  // no title cut short by the error
}

}  // namespace
