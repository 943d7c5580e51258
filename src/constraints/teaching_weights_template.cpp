// Dialog template 226 of the teaching-weight dialog: the subject list with
// its LOW and HIGH buttons under it and the help pane with its "?" buttons
// beside it; the hard-constraint box and its band-table button below; the
// save and abandon buttons. The list is as wide as its three columns at
// their fixed widths (32, 24 and 8 pixels a heading letter, 552 pixels for
// the Italian headings) and its row bar, so the weight shows beside every
// subject; the dialog fits a 1024x600 screen. Captions are the Italian
// ones; the toolkit translates them.
#include "constraints/teaching_weights.h"

using namespace kt::ui;

namespace {

using P = Cpesodi;
constexpr std::uint32_t kPush = kBsPushButton | kWsTabStop;

const ControlTemplate kControls[] = {
    {"ListView", P::kListId, "", kLvsReport | kLvsShowSelAlways | kWsTabStop | kWsBorder, 8, 8, 390, 200},
    {"Button", P::kListHelpId, "?", kPush, 402, 8, 14, 12},
    {"Button", P::kLowId, "Peso Didattico BASSO", kPush, 8, 212, 92, 16},
    {"Button", P::kHighId, "Peso Didattico ALTO", kPush, 106, 212, 92, 16},
    {"Edit", P::kHelpPaneId, "", kEsMultiLine | kEsReadOnly | kWsBorder | kWsVScroll, 420, 8, 244, 180},
    {"Button", P::kHowToId, "#Come  Procedere?", kPush, 420, 192, 140, 16},
    {"Button", P::kHardId, "Controllo del Peso Didattico come vincolo obbligatorio ", kBsAutoCheckBox | kWsTabStop,
     8, 236, 320, 10},
    {"Button", P::kTableId, "pexdiz tabella", kPush, 8, 250, 420, 54},
    {"Button", P::kTableHelpId, "?", kPush, 432, 250, 14, 12},
    {"Button", P::kSaveId, "!SALVA le modifiche", kPush, 372, 318, 140, 16},
    {"Button", kIdCancel, "!ABBANDONA le modifiche", kPush, 524, 318, 140, 16},
};

const DialogTemplate kTemplates[] = {
    {P::kTemplate, "Peso Didattico", kWsPopup | kWsCaption | kWsSysMenu | kDsModalFrame, 0, 0, 672, 340, kControls},
};

}  // namespace

void ui_register_teaching_weight_templates() {
  for (const DialogTemplate& t : kTemplates)
    if (find_dialog_template(t.id) != &t) register_dialog_template(t);
}
