#pragma once
// What pickers needs of the notices library: its initialisation with the owner window and
// the configured interface language (1 German, 2 English).
class QWidget;

namespace pickers {

// Initialises the notices library with the owner window and fills its texts.
void initializeNoticesLibrary(QWidget* owner);

// The interface language as the settings name it, read anew on every call.
int configuredLanguage();

} // namespace pickers
