#pragma once

class QCoreApplication;

// The program speaks German whatever the desktop's language, Qt's own texts
// too (the field's menu, the buttons of standard dialogs), from Qt's German
// catalogue. Tells whether the catalogue was found; without it those texts
// stay in English.
bool SpeakGerman(QCoreApplication &application);
