// Dialog template 157 of the teaching-post summary: the list on the left
// over the whole height, the totals panel, the buttons and the help pane
// on the right. 896 x 318 dialog units: on a wide screen the list holds its
// fourteen columns at their headings' widths (the fitting then narrows
// none below its heading); a small screen scrolls the page.
#include "platform/cp1252.h"
#include "structure/teaching_post_summary.h"

using namespace kt::ui;

namespace {

using S = Csyncat;
constexpr std::uint32_t kButton = kBsOwnerDraw | kWsTabStop;

const ControlTemplate kControls[] = {
    {"ListView", S::kListId, "", kLvsReport | kLvsShowSelAlways | kWsBorder | kWsTabStop, 4, 4, 754, 310},
    {"Static", S::kPanelId, "", 0, 762, 4, 130, 92},
    {"Button", S::kGoToPostsId, "operate QUI", kButton, 762, 100, 130, 14},
    {"Button", S::kTryTeacherId, "PROVA l'orario del Professore", kButton, 762, 118, 130, 14},
    {"Button", S::kTryClassesId, "PROVA l'orario delle sue Classi", kButton, 762, 136, 130, 14},
    {"Button", S::kExportId, "ESPORTA su file i dati di questo riepilogo", kButton, 762, 154, 130, 20},
    {"Edit", S::kHelpId, "", kEsMultiLine | kEsReadOnly | kEsAutoVScroll | kWsVScroll, 762, 178, 130, 112},
    {"Button", S::kEndId, "!FINE", kButton, 762, 296, 130, 18},
};

const DialogTemplate kTemplate = {S::kTemplate, "Riepilogo Cattedre", kWsChild, 0, 0, 896, 318, kControls};

}  // namespace

void ui_register_summary_page_template() {
  if (find_dialog_template(kTemplate.id) != &kTemplate) register_dialog_template(kTemplate);
}
