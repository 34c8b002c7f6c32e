/*
 * Wraps one Hunspell instance: finds its dictionary files, splits text into words and converts
 * between QString and the dictionary's encoding. Loading is lazy: check(), suggest(), addWord()
 * and misspelt() go through isReady(), which calls load() once, and m_tried keeps a failed search
 * from being repeated until a folder setter clears it. words() needs no dictionary; misspelt()
 * passes its ranges to check(). Personal words are held in a set besides Hunspell, so that each
 * newly loaded dictionary can be given them again.
 */
#include "platform/spell/spellchecker.h"

#include "platform/core/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <hunspell.hxx>

namespace Platform {

namespace {

const QStringList languages = {QStringLiteral("en_GB"), QStringLiteral("en_US")};

bool isWordChar(QChar c)
{
    // The underscore counts here so that a name like my_var stays one word, which words() then
    // drops as a whole.
    return c.isLetterOrNumber() || c.isMark() || c == QLatin1Char('_');
}

bool isJoiner(QChar c)
{
    return c == QLatin1Char('\'') || c == QChar(0x2019) || c == QLatin1Char('-');
}

// A stretch of text without blanks that is an address rather than words.
bool isAddressChunk(const QString &text, int start, int end)
{
    // The range grows to the blanks on both sides, because a word alone does not show that it
    // belongs to an address: in name@host both "name" and "host" are left out.
    while (start > 0 && !text.at(start - 1).isSpace())
        --start;
    while (end < text.size() && !text.at(end).isSpace())
        ++end;
    const QStringView chunk = QStringView(text).mid(start, end - start);
    return chunk.contains(QLatin1Char('@')) || chunk.contains(QLatin1String("://")) ||
           chunk.startsWith(QLatin1String("www."), Qt::CaseInsensitive);
}

bool isSingleWord(const QString &word)
{
    if (word.isEmpty())
        return false;
    // The personal list holds one word a line, so an entry with a blank or line break could not be
    // read back as it was.
    for (QChar c : word) {
        if (c.isSpace() || c.category() == QChar::Other_Control ||
            c.category() == QChar::Other_Format)
            return false;
    }
    return true;
}

} // namespace

SpellChecker::SpellChecker(QObject *parent)
    : QObject(parent), m_systemFolders({QStringLiteral("/usr/share/hunspell")})
{}

SpellChecker::~SpellChecker() = default;

void SpellChecker::setDictionaryFolders(const QStringList &folders)
{
    m_folders.clear();
    for (const QString &f : folders) {
        // Blank entries are dropped, so an unset folder setting adds nothing to the search.
        if (!f.trimmed().isEmpty())
            m_folders.append(toSlashes(f.trimmed()));
    }
    // Dropping the instance and clearing m_tried makes the next isReady() search again with the
    // new folders.
    m_hunspell.reset();
    m_tried = false;
}

void SpellChecker::setSystemDictionaryFolders(const QStringList &folders)
{
    m_systemFolders = folders;
    m_hunspell.reset();
    m_tried = false;
}

QStringList SpellChecker::searchFolders() const
{
    return m_folders + m_systemFolders;
}

void SpellChecker::setPersonalWordList(const QString &path)
{
    m_personalPath = toSlashes(path);
    m_personalWords.clear();
    // Before a dictionary is loaded there is nothing to do, as load() reads the list itself.
    if (m_hunspell)
        loadPersonalWords();
}

QString SpellChecker::personalWordListFile(const QString &folder, const QString &userName)
{
    QString user = userName;
    if (user.isEmpty())
        user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = qEnvironmentVariable("LOGNAME");
    if (user.isEmpty())
        user = QStringLiteral("user");
    // The name must stay a file name in that folder.
    user.replace(QLatin1Char('/'), QLatin1Char('_'));
    user.replace(QLatin1Char('\\'), QLatin1Char('_'));
    QString base = toSlashes(folder);
    // An empty folder gets no slash, which keeps the result a relative name instead of one in the
    // root. Folder "lists" and user "a\b" give "lists/a_b_sp.adl".
    if (!base.isEmpty() && !base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return base + user + QStringLiteral("_sp.adl");
}

bool SpellChecker::isReady()
{
    if (!m_tried)
        load();
    return m_hunspell != nullptr;
}

bool SpellChecker::load()
{
    // Set before the search, so a failure counts as tried too and check() does not go to the disk
    // for every word.
    m_tried = true;
    m_hunspell.reset();
    m_language.clear();
    m_dictionaryFile.clear();
    const QStringList folders = searchFolders();
    // Language is the outer loop: en_GB in the last folder wins over en_US in the first.
    for (const QString &language : languages) {
        for (const QString &folder : folders) {
            const QString aff = findCaseInsensitive(folder, language + QStringLiteral(".aff"));
            const QString dic = findCaseInsensitive(folder, language + QStringLiteral(".dic"));
            // Both files are needed; one without the other sends the search on to the next folder.
            if (!QFileInfo(aff).isFile() || !QFileInfo(dic).isFile())
                continue;
            m_hunspell = std::make_unique<Hunspell>(QFile::encodeName(aff).constData(),
                                                    QFile::encodeName(dic).constData());
            const QString encoding = QString::fromStdString(m_hunspell->get_dict_encoding())
                                         .toUpper()
                                         .remove(QLatin1Char('-'));
            // "UTF-8" and "utf8" both arrive here as "UTF8". This must be settled before
            // loadPersonalWords(), whose words go through toDictionary() and so depend on m_utf8.
            m_utf8 = encoding.isEmpty() || encoding == QLatin1String("UTF8");
            m_language = language;
            m_dictionaryFile = dic;
            m_error.clear();
            loadPersonalWords();
            return true;
        }
    }
    m_error = tr("No spelling dictionary was found. Looked for %1 in: %2.")
                  .arg(languages.join(QStringLiteral(" or ")),
                       folders.isEmpty() ? tr("no folder") : folders.join(QStringLiteral(", ")));
    return false;
}

QByteArray SpellChecker::toDictionary(const QString &word) const
{
    QString w = word;
    // A typographic apostrophe is looked up as the plain one, so both spellings of "don't" give
    // the same answer.
    w.replace(QChar(0x2019), QLatin1Char('\''));
    // Dictionaries not in UTF-8 are taken as Latin-1, the usual other one.
    return m_utf8 ? w.toUtf8() : w.toLatin1();
}

QString SpellChecker::fromDictionary(const std::string &word) const
{
    const QByteArray bytes = QByteArray::fromStdString(word);
    return m_utf8 ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
}

void SpellChecker::loadPersonalWords()
{
    if (m_personalPath.isEmpty())
        return;
    QFile file(m_personalPath);
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        while (!file.atEnd()) {
            const QString word = QString::fromUtf8(file.readLine()).trimmed();
            if (isSingleWord(word))
                m_personalWords.insert(word);
        }
    }
    // Hunspell's add() lasts only as long as the instance, hence the whole set is added after each
    // load.
    if (m_hunspell) {
        for (const QString &word : std::as_const(m_personalWords))
            m_hunspell->add(toDictionary(word).toStdString());
    }
}

bool SpellChecker::check(const QString &word)
{
    // An empty word counts as right, so callers need not filter it out.
    if (!isReady() || word.isEmpty())
        return true;
    return m_hunspell->spell(toDictionary(word).toStdString());
}

QStringList SpellChecker::suggest(const QString &word)
{
    QStringList list;
    if (!isReady() || word.isEmpty())
        return list;
    for (const std::string &s : m_hunspell->suggest(toDictionary(word).toStdString()))
        list.append(fromDictionary(s));
    return list;
}

bool SpellChecker::addWord(const QString &word, QString *errorText)
{
    const QString w = word.trimmed();
    if (!isSingleWord(w)) {
        if (errorText)
            *errorText = tr("\"%1\" is not a single word.").arg(w);
        return false;
    }
    // A word already in the set is neither announced nor appended again, which keeps duplicates
    // from this run out of the file.
    if (m_personalWords.contains(w))
        return true;
    m_personalWords.insert(w);
    if (isReady())
        m_hunspell->add(toDictionary(w).toStdString());
    // Sent before the file is written, because the word is known for this run even if writing
    // fails.
    Q_EMIT wordsChanged();
    // Without a list file the word lasts for this run only, and that counts as success.
    if (m_personalPath.isEmpty())
        return true;

    QDir().mkpath(QFileInfo(m_personalPath).absolutePath());
    // write() may only fill a buffer, so flush() is part of the test: a full disk shows up here
    // and not unnoticed at closing.
    QFile file(m_personalPath);
    // Appending keeps words another running copy of the program added meanwhile.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text) ||
        file.write((w + QLatin1Char('\n')).toUtf8()) < 0 || !file.flush()) {
        if (errorText)
            *errorText = tr("The word could not be kept in %1: %2")
                             .arg(QDir::toNativeSeparators(m_personalPath), file.errorString());
        return false;
    }
    return true;
}

// For "See NATO, well-known x2" the result is {0, 3} and {10, 10}: NATO is dropped as capitals and
// x2 for its digit, while the hyphen joins "well-known" into one range.
QList<SpellChecker::WordRange> SpellChecker::words(const QString &text)
{
    QList<WordRange> result;
    const int n = int(text.size());
    int i = 0;
    while (i < n) {
        if (!isWordChar(text.at(i))) {
            ++i;
            continue;
        }
        const int start = i;
        // A word runs over word characters and single joiners between them.
        while (i < n) {
            if (isWordChar(text.at(i)))
                ++i;
            else if (isJoiner(text.at(i)) && i + 1 < n && isWordChar(text.at(i + 1)))
                ++i;
            else
                break;
        }
        const int end = i;
        const QStringView word = QStringView(text).mid(start, end - start);
        bool hasDigit = false;
        bool hasLower = false;
        int letters = 0;
        for (QChar c : word) {
            // An underscore is treated like a digit, which rules out identifiers.
            hasDigit = hasDigit || c.isDigit() || c == QLatin1Char('_');
            hasLower = hasLower || c.isLower();
            letters += c.isLetter() ? 1 : 0;
        }
        // More than one letter is required, so "I" and "A" are still checked. Letters of scripts
        // without case are never lower, so longer words in them are left out as well.
        const bool capitals = !hasLower && letters > 1;
        if (!hasDigit && !capitals && letters > 0 && !isAddressChunk(text, start, end))
            result.append({start, end - start});
    }
    return result;
}

QList<SpellChecker::WordRange> SpellChecker::misspelt(const QString &text)
{
    QList<WordRange> result;
    if (!isReady())
        return result;
    for (const WordRange &r : words(text)) {
        if (!check(text.mid(r.start, r.length)))
            result.append(r);
    }
    return result;
}

} // namespace Platform
