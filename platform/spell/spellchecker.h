#pragma once

#include <QObject>
#include <QSet>
#include <QStringList>

#include <memory>

class Hunspell;

namespace Platform {

// Hunspell behind the calls the screens need. The dictionary is found in the
// given folders, then in the system's, British English before American, and is
// loaded on first use. Words the user adds go to a personal word list file and
// are known again the next time.
class SpellChecker : public QObject
{
    Q_OBJECT

public:
    struct WordRange
    {
        int start = 0;
        int length = 0;
        bool operator==(const WordRange &o) const { return start == o.start && length == o.length; }
    };

    explicit SpellChecker(QObject *parent = nullptr);
    ~SpellChecker() override;

    // Folders searched before the system's (paths with "\" are accepted).
    void setDictionaryFolders(const QStringList &folders);
    // The system's folders, /usr/share/hunspell unless replaced (tests do).
    void setSystemDictionaryFolders(const QStringList &folders);
    QStringList searchFolders() const;

    // One word a line, UTF-8; created when the first word is added.
    void setPersonalWordList(const QString &path);
    QString personalWordList() const { return m_personalPath; }
    // <folder>/<login name>_sp.adl, the personal list's usual place.
    static QString personalWordListFile(const QString &folder, const QString &userName = QString());

    // Loads the dictionary if not done yet; false when none was found, with
    // the reason in errorText().
    bool isReady();
    QString errorText() const { return m_error; }
    QString language() const { return m_language; } // "en_GB", "en_US" or empty
    QString dictionaryFile() const { return m_dictionaryFile; }

    // True when the word is spelt right, and also while there is no dictionary
    // (callers that must tell ask isReady() first).
    bool check(const QString &word);
    QStringList suggest(const QString &word);
    // Known from now on and kept in the personal list. False (with the reason)
    // when the word is no single word or the list file could not be written; a
    // single word is still known for this run in the latter case.
    bool addWord(const QString &word, QString *errorText = nullptr);

    // The words of a text that are worth checking: letters with inner
    // apostrophes or hyphens; words with digits, words in capitals and parts of
    // e-mail or web addresses are left out.
    static QList<WordRange> words(const QString &text);
    QList<WordRange> misspelt(const QString &text);

Q_SIGNALS:
    // The set of known words grew; underliners check their text again.
    void wordsChanged();

private:
    bool load();
    QByteArray toDictionary(const QString &word) const;
    QString fromDictionary(const std::string &word) const;
    void loadPersonalWords();

    QStringList m_folders;
    QStringList m_systemFolders;
    QString m_personalPath;
    QSet<QString> m_personalWords;
    std::unique_ptr<Hunspell> m_hunspell;
    bool m_utf8 = true;
    bool m_tried = false;
    QString m_error;
    QString m_language;
    QString m_dictionaryFile;
};

} // namespace Platform
