#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace Platform {

// A reader of Windows-style INI files: sections and keys match regardless of
// letter case, values are taken as they stand (trimmed; one pair of enclosing
// quotes removed), the first of duplicate keys wins, lines starting with ";"
// are comments. The file name is looked up case-insensitively in its folder.
class IniFile
{
public:
    explicit IniFile(const QString &fileName);

    bool exists() const { return m_exists; }
    QString fileName() const { return m_fileName; }

    bool contains(const QString &section, const QString &key) const;
    QString value(const QString &section, const QString &key,
                  const QString &defaultValue = QString()) const;
    QStringList sections() const { return m_sectionOrder; }
    QStringList keys(const QString &section) const;

private:
    void parse(const QString &text);

    struct Section
    {
        QStringList keyOrder;
        QHash<QString, QString> values; // keyed by lower-case key
    };
    QString m_fileName;
    bool m_exists = false;
    QStringList m_sectionOrder;
    QHash<QString, Section> m_sections; // keyed by lower-case section name
};

// Decodes bytes as UTF-8, or as Windows-1252 when they are not valid UTF-8.
QString decodeText(const QByteArray &bytes);

} // namespace Platform
