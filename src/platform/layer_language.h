// The language of the layer's own texts (the edit fields' menu): 0 Italian,
// 1 German, 2 English. The program's language lives above the layer and can
// change while it runs (its language chooser), so the program installs at
// start-up the function that answers it, and the layer asks it each time it
// shows one of its texts; with none installed the texts are Italian.
#pragma once

namespace kt::ui {

using LayerLanguageSource = int (*)();
void set_layer_language_source(LayerLanguageSource source);
// The language to show the layer's texts in: always 0, 1 or 2.
int layer_language();

}  // namespace kt::ui
