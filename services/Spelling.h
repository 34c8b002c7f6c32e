#pragma once

#include <QString>

class QTextEdit;
class QWidget;

namespace Platform {
class SpellChecker;
class SpellHighlighter;
} // namespace Platform

// The program's one spell checker, shared by the memo view, the capture pages
// and the editors. Dictionaries are looked for in the INI DictionaryPath, then
// in the work folder's "KDictionary/", then in the system's folders; words the
// user adds go to "<login name>_sp.adl" in the work folder's "KDictionary/".
// The folders follow IniSettings and WorkFolder as they are when it is asked for.
Platform::SpellChecker *SharedSpellChecker();

// The folder of the personal word list (empty while there is no work folder).
QString SpellingWorkFolder();

// The small button beside a long text field: the interactive check of that field.
bool SpellCheckField(QWidget *field);

// Red underlining of misspelt words while the user types in field; the
// underliner lives as long as the field's document.
Platform::SpellHighlighter *UnderlineMisspellings(QTextEdit *field);
