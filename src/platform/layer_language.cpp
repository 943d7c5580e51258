// The language of the layer's own texts (see layer_language.h). Asked on the
// user-interface thread when a text is shown; installed once at start-up.
#include "platform/layer_language.h"

namespace kt::ui {

namespace {
LayerLanguageSource g_source = nullptr;
}  // namespace

void set_layer_language_source(LayerLanguageSource source) { g_source = source; }

int layer_language() {
  int language = g_source ? g_source() : 0;
  return language >= 0 && language <= 2 ? language : 0;
}

}  // namespace kt::ui
