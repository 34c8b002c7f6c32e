/*
 * Turns folders of .sql files into statements run on a connection the caller has opened. apply
 * chooses the schema folder by database kind, and runFolder takes its files in name order, cuts
 * each with splitStatements and runs the pieces in one transaction per file. Errors travel back as
 * text: empty means success, and the first failure ends the run. prepareSqlite has to come before
 * a transaction is open, because SQLite cannot enter WAL mode inside one.
 */
#include "db/DbScripts.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

namespace DbScripts {

QString scriptsFolder()
{
    const QString overridden = qEnvironmentVariable("RENDAK_DB_DIR");
    return overridden.isEmpty() ? QStringLiteral(RENDAK_DB_DIR) : overridden;
}

QString kindFolderName(Kind kind)
{
    switch (kind) {
    case Kind::Sqlite:
        return QStringLiteral("sqlite");
    case Kind::MariaDb:
        return QStringLiteral("mariadb");
    case Kind::SqlServer:
        return QStringLiteral("sqlserver");
    }
    return QString();
}

QStringList splitStatements(const QString &script)
{
    QStringList out;
    QString current;
    QChar quote;
    const int n = script.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = script.at(i);
        if (!quote.isNull()) {
            current += c;
            if (c == quote) {
                // A doubled quote is an escaped one: in 'it''s; ok' the pair is copied whole and
                // the scan stays inside the quotes, so that semicolon does not split the
                // statement.
                if (i + 1 < n && script.at(i + 1) == quote) {
                    current += script.at(++i);
                } else {
                    quote = QChar();
                }
            }
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && script.at(i + 1) == QLatin1Char('-')) {
            while (i < n && script.at(i) != QLatin1Char('\n'))
                ++i;
            // The newline stands in for the comment, so that words on either side of it cannot run
            // together.
            current += QLatin1Char('\n');
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            quote = c;
            current += c;
            continue;
        }
        if (c == QLatin1Char(';')) {
            if (!current.trimmed().isEmpty())
                out.append(current.trimmed());
            current.clear();
            continue;
        }
        current += c;
    }
    if (!current.trimmed().isEmpty())
        out.append(current.trimmed());
    return out;
}

namespace {

QString runFolder(QSqlDatabase &db, const QString &folder)
{
    const QDir dir(folder);
    const QStringList files = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString &name : files) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("%1: cannot be read").arg(file.fileName());
        const QStringList statements = splitStatements(QString::fromUtf8(file.readAll()));
        if (!db.transaction())
            return QStringLiteral("%1: %2").arg(name, db.lastError().text());
        for (const QString &statement : statements) {
            QSqlQuery q(db);
            if (!q.exec(statement)) {
                // Built before the rollback, so the text holds the statement's own error. Files
                // committed earlier stay applied.
                const QString text =
                    QStringLiteral("%1: %2\n%3").arg(name, q.lastError().text(), statement);
                db.rollback();
                return text;
            }
        }
        if (!db.commit())
            return QStringLiteral("%1: %2").arg(name, db.lastError().text());
    }
    return QString();
}

} // namespace

QString apply(QSqlDatabase &db, Kind kind, bool withDemo)
{
    const QString root = scriptsFolder();
    QString error = runFolder(db, root + QStringLiteral("/schema/") + kindFolderName(kind));
    // Demo rows need the tables, so they wait for a schema run without error.
    if (error.isEmpty() && withDemo)
        error = runFolder(db, root + QStringLiteral("/demo"));
    return error;
}

QString prepareSqlite(QSqlDatabase &db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA journal_mode=WAL")))
        return q.lastError().text();
    return QString();
}

} // namespace DbScripts
