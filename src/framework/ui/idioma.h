#pragma once
// Spanish for what Qt shows on its own in both programs: the texts of its dialogs, standard
// buttons and context menus (Qt's Spanish translation, Debian's qt6-translations-l10n) and the
// Spanish (Spain) locale as the default one, so dates, times and numbers that are left to the
// platform's format come out as a Spanish desktop shows them.

class QCoreApplication;

namespace kz {

// Call once, right after the application object is made. False when Qt's Spanish translation
// is not installed: the program goes on with Qt's own texts in English, and the locale is set
// in any case.
bool InstalaEspanol(QCoreApplication& app);

} // namespace kz
