/*
 * Reads a whole INI file once, in the constructor, and answers lookups from memory afterwards. The
 * bytes are decoded, split into lines and sorted into sections under lower-case names, while
 * separate lists keep the order and first spelling of sections and keys. A file that is missing or
 * cannot be opened leaves the reader empty, so lookups give their defaults.
 */
#include "platform/core/inifile.h"

#include "platform/core/paths.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace Platform {

QString decodeText(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    // One bad sequence sends the whole text to the next decoder: a lone byte 0xE9, "é" in
    // Windows-1252, is not valid UTF-8.
    if (!utf8.hasError())
        return text;
    QStringDecoder cp1252("windows-1252");
    if (cp1252.isValid())
        return cp1252.decode(bytes);
    return QString::fromLatin1(bytes);
}

IniFile::IniFile(const QString &fileName) : m_fileName(resolveCaseInsensitive(fileName))
{
    QFile file(m_fileName);
    const QFileInfo info(m_fileName);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
        return;
    m_exists = true;
    parse(decodeText(file.readAll()));
}

void IniFile::parse(const QString &text)
{
    Section *current = nullptr;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        line = line.trimmed();
        // A byte order mark is not white space to trimmed(); left on, it would hide the "[" of a
        // first heading.
        if (line.startsWith(QChar(0xFEFF)))
            line = line.mid(1).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            const int end = line.indexOf(QLatin1Char(']'));
            // For "[Main]" end is 5 and four characters are taken; without a "]" the rest of the
            // line is the name.
            const QString name = line.mid(1, end < 0 ? -1 : end - 1).trimmed();
            const QString id = name.toLower();
            if (!m_sections.contains(id))
                m_sectionOrder.append(name);
            // Inserting into the hash can move its sections, so the pointer is taken anew at each
            // heading. A repeated heading continues the section already there.
            current = &m_sections[id];
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        if (!current || eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        QString value = line.mid(eq + 1).trimmed();
        // The length check keeps a value that is one lone quote mark, which would otherwise match
        // as both start and end.
        if (value.size() >= 2 &&
            ((value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"'))) ||
             (value.startsWith(QLatin1Char('\'')) && value.endsWith(QLatin1Char('\''))))) {
            value = value.mid(1, value.size() - 2);
        }
        const QString id = key.toLower();
        if (current->values.contains(id))
            continue;
        current->keyOrder.append(key);
        current->values.insert(id, value);
    }
}

bool IniFile::contains(const QString &section, const QString &key) const
{
    const auto s = m_sections.constFind(section.toLower());
    return s != m_sections.cend() && s->values.contains(key.toLower());
}

QString IniFile::value(const QString &section, const QString &key,
                       const QString &defaultValue) const
{
    const auto s = m_sections.constFind(section.toLower());
    if (s == m_sections.cend())
        return defaultValue;
    const auto v = s->values.constFind(key.toLower());
    // A key that is present with an empty value gives the empty text, not the default.
    return v == s->values.cend() ? defaultValue : *v;
}

QStringList IniFile::keys(const QString &section) const
{
    const auto s = m_sections.constFind(section.toLower());
    return s == m_sections.cend() ? QStringList() : s->keyOrder;
}

} // namespace Platform
