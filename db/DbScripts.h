#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The suite's tables are made from the scripts in db/schema/<kind>/ (one set
// per database kind, applied in file-name order); demo rows come from
// db/demo/, written so that every kind accepts them.
namespace DbScripts {

enum class Kind { Sqlite, MariaDb, SqlServer };

QString scriptsFolder();
QString kindFolderName(Kind kind);

// Statements of a script: split at ";" outside quotes and "--" comments.
QStringList splitStatements(const QString &script);

// Runs every schema script, then (withDemo) every demo script. Returns an
// empty text on success, else the failing statement's error.
QString apply(QSqlDatabase &db, Kind kind, bool withDemo);

// Prepares an open SQLite connection as the program expects (WAL mode).
QString prepareSqlite(QSqlDatabase &db);

} // namespace DbScripts
