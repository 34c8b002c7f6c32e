// Creates the suite's tables (and optionally the demo rows) in a database.
//   rendak-dbinit --sqlite FILE [--demo]
//   rendak-dbinit --mariadb HOST[:PORT] DATABASE USER PASSWORD [--demo]
#include "db/DbScripts.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool demo = args.removeAll(QStringLiteral("--demo")) > 0;
    if (args.size() == 2 && args[0] == QLatin1String("--sqlite")) {
        if (QFileInfo::exists(args[1])) {
            std::fprintf(stderr, "%s exists already; nothing was changed.\n", qPrintable(args[1]));
            return 1;
        }
        // The file holds the users' passwords: made here, without rights for
        // others, before the driver would create it with the usual 0644.
        // Workstations that share it through a group keep the group's rights;
        // the driver gives its log files the same rights as the file.
        QFile file(args[1]);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                       QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                           QFileDevice::WriteGroup)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(args[1]), qPrintable(file.errorString()));
            return 1;
        }
        file.close();
        int rc = 0;
        {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("init"));
            db.setDatabaseName(args[1]);
            QString error = db.open() ? DbScripts::prepareSqlite(db) : db.lastError().text();
            if (error.isEmpty())
                error = DbScripts::apply(db, DbScripts::Kind::Sqlite, demo);
            if (!error.isEmpty()) {
                std::fprintf(stderr, "%s\n", qPrintable(error));
                rc = 1;
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("init"));
        // A half-made file would pass for a database on the next run.
        if (rc != 0)
            for (const char *suffix : {"", "-wal", "-shm", "-journal"})
                QFile::remove(args[1] + QLatin1String(suffix));
        return rc;
    }
    if (args.size() == 5 && args[0] == QLatin1String("--mariadb")) {
        int rc = 0;
        {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("init"));
            QString host = args[1];
            const int colon = host.indexOf(QLatin1Char(':'));
            if (colon > 0) {
                db.setPort(host.mid(colon + 1).toInt());
                host = host.left(colon);
            }
            db.setHostName(host);
            db.setUserName(args[3]);
            db.setPassword(args[4]);
            QString error;
            if (!db.open()) {
                error = db.lastError().text();
            } else {
                QSqlQuery q(db);
                const QString name = QString(args[2]).replace(QLatin1Char('`'), QString());
                if (!q.exec(
                        QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4").arg(name)) ||
                    !q.exec(QStringLiteral("USE `%1`").arg(name)))
                    error = q.lastError().text();
                else
                    error = DbScripts::apply(db, DbScripts::Kind::MariaDb, demo);
            }
            if (!error.isEmpty()) {
                std::fprintf(stderr, "%s\n", qPrintable(error));
                rc = 1;
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("init"));
        return rc;
    }
    std::fprintf(stderr,
                 "usage: rendak-dbinit --sqlite FILE [--demo]\n"
                 "       rendak-dbinit --mariadb HOST[:PORT] DATABASE USER PASSWORD [--demo]\n");
    return 2;
}
