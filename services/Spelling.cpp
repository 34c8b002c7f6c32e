#include "services/Spelling.h"

#include "data/GParm.h"
#include "data/kGlobalVariables.h"
#include "platform/spell/spellcheckdialog.h"
#include "platform/spell/spellchecker.h"
#include "platform/spell/spellhighlighter.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTextEdit>

namespace {

QPointer<Platform::SpellChecker> shared;
// The settings the checker was last set up from; a change sets it up again.
QString appliedKey;

} // namespace

QString SpellingWorkFolder()
{
    if (WorkFolder.isEmpty())
        return QString();
    QString folder = WorkFolder;
    if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('/');
    return folder + QStringLiteral("KDictionary/");
}

Platform::SpellChecker *SharedSpellChecker()
{
    if (!shared) {
        // Owned by the application so it goes before the application does.
        shared = new Platform::SpellChecker(QCoreApplication::instance());
        shared->setObjectName(QStringLiteral("SharedSpellChecker"));
        appliedKey = QStringLiteral("\n-");
    }
    const QString dictionaryPath = IniSettings ? IniSettings->DictionaryPath : QString();
    const QString kDictionary = SpellingWorkFolder();
    const QString key = dictionaryPath + QLatin1Char('\n') + kDictionary;
    if (key != appliedKey) {
        appliedKey = key;
        shared->setDictionaryFolders({dictionaryPath, kDictionary});
        // Without a work folder the added words are known for this run only.
        shared->setPersonalWordList(
            kDictionary.isEmpty() ? QString()
                                  : Platform::SpellChecker::personalWordListFile(kDictionary));
    }
    return shared;
}

bool SpellCheckField(QWidget *field)
{
    return Platform::SpellCheckDialog::checkField(SharedSpellChecker(), field);
}

Platform::SpellHighlighter *UnderlineMisspellings(QTextEdit *field)
{
    return new Platform::SpellHighlighter(SharedSpellChecker(), field->document());
}
