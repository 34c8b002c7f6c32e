#include "data/DataMod.h"

#include "data/Retry.h"
#include "data/SqlText.h"
#include "data/TypedFilter.h"
#include "platform/core/answerwatch.h"
#include "platform/core/busy.h"
#include "platform/core/heldfiles.h"
#include "platform/core/paths.h"

#include <QAtomicInteger>
#include <QCryptographicHash>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <utility>

TKAVIDataWrapper *DataWrapper = nullptr;
QByteArray SharedBlobStream;

namespace {

const char *const ServerPassword = "PRW1580";
const char *const AccessPassword = "qm2409";

QString nextConnectionName()
{
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("rendak-%1").arg(++counter);
}

QString errorText(const QSqlError &error)
{
    QString text = error.databaseText().trimmed();
    const QString driver = error.driverText().trimmed();
    if (text.isEmpty())
        text = driver;
    else if (!driver.isEmpty() && !text.contains(driver))
        text = driver + QLatin1String(": ") + text;
    if (text.isEmpty())
        text = QStringLiteral("Unknown database error.");
    return text;
}

// Errors that mean the database is out of reach rather than a statement
// being refused: MariaDB client errors of a lost or impossible connection,
// SQLite's "cannot open" and I/O errors, ODBC's connection class.
bool lostConnection(const QSqlError &error)
{
    const QString code = error.nativeErrorCode();
    static const QStringList mysql = {
        QStringLiteral("2002"), QStringLiteral("2003"), QStringLiteral("2005"),
        QStringLiteral("2006"), QStringLiteral("2013"), QStringLiteral("2055"),
        QStringLiteral("4031"), QStringLiteral("1927"), QStringLiteral("1053")};
    if (mysql.contains(code))
        return true;
    bool number = false;
    const int sqlite = code.toInt(&number) & 0xff;
    if (number && error.driverText().contains(QLatin1String("Unable to"), Qt::CaseInsensitive) &&
        (sqlite == 10 || sqlite == 14))
        return true;
    return code.startsWith(QLatin1String("08"));
}

// MariaDB errors of a connection that was gone before the statement was
// sent: running the statement again on a new connection runs it once.
bool droppedWhileIdle(const QSqlError &error)
{
    static const QStringList codes = {QStringLiteral("2006"), QStringLiteral("4031"),
                                      QStringLiteral("1243"), QStringLiteral("1927")};
    return codes.contains(error.nativeErrorCode());
}

// A statement that changes nothing, so that running it again after the
// connection was lost cannot run it twice: reads, and the start of a
// transaction or of a named lock (both end with the connection).
bool safeToRepeat(const QString &sql)
{
    const QString head = sql.trimmed().left(20).toUpper();
    for (const char *verb : {"SELECT", "SHOW", "START TRANSACTION", "BEGIN", "SET AUTOCOMMIT"})
        if (head.startsWith(QLatin1String(verb)))
            return true;
    return false;
}

// Why a server refused a new connection: full, a refused log-on, or out of reach.
KDbError connectFailure(const QSqlError &error, const QString &userName)
{
    const QString code = error.nativeErrorCode();
    const QString text = errorText(error);
    // MariaDB: too many connections, of the server or of the user (a client
    // that began TLS reports the server's refusal inside its own error).
    if (code == QLatin1String("1040") || code == QLatin1String("1203") ||
        text.contains(QLatin1String("Too many connections"), Qt::CaseInsensitive))
        return KDbError::ConnectionLimit(text);
    // MariaDB: access denied (user, database, authentication plugin, host);
    // ODBC: invalid authorisation.
    static const QStringList logon = {QStringLiteral("1044"), QStringLiteral("1045"),
                                      QStringLiteral("1130"), QStringLiteral("1698"),
                                      QStringLiteral("28000")};
    if (logon.contains(code))
        return KDbError::LogonRefused(userName, text);
    return KDbError::Unreachable(text);
}

// A lost connection whose statement waited the whole time limit: the server
// did not answer (hung, or cut off by the network), rather than went away. A
// new connection would only wait as long again.
bool noAnswer(const TKAVIConnection &connection, const QSqlError &error, qint64 waitedMs)
{
    const int limit = connection.AnswerLimit();
    return limit > 0 && waitedMs >= limit * 1000 - 500 &&
           (lostConnection(error) || droppedWhileIdle(error));
}

// A server connection found lost may be opened again and the statement run
// once more when that cannot run it twice: the server never had it (dropped
// while idle, or refused before it ran), or it changes nothing. Never inside
// a transaction: the rows before it went with the old connection, and
// nothing may run on as if they were there.
bool mayRunAgain(const TKAVIConnection &connection, const QSqlError &error, bool harmless)
{
    if (!connection.Dialect().ReopensLostConnection() || connection.InTransaction())
        return false;
    return droppedWhileIdle(error) || (harmless && lostConnection(error));
}

// Opens a lost connection again, for running its statement once more.
void reopenLost(TKAVIConnection &connection)
{
    connection.Dropped();
    connection.EnsureOpen();
}

// A server connection that failed as lost is closed, so that the next action
// opens it again (never the embedded file's, see ReopensLostConnection).
void forgetIfLost(TKAVIConnection &connection, const QSqlError &error)
{
    if (connection.Dialect().ReopensLostConnection() &&
        (lostConnection(error) || droppedWhileIdle(error)))
        connection.Dropped();
}

// A statement refused as busy where the database's wait is short: it never
// ran, and a COMMIT refused this way leaves its transaction open to be tried
// again.
bool retryWhenBusy(const TKAVIConnection &connection, const QSqlError &error)
{
    const KSqlDialect &dialect = connection.Dialect();
    return dialect.RetriesWhenBusy() && dialect.BusyError(error);
}

// A statement of a save with a time limit waits for its answer no longer
// than what is left of the save before its COMMIT's least wait and the look
// after a lost answer, where that is less than the connection's own limit
// (null: the connection's limit comes first). The COMMIT has a limit of its
// own, set while it is sent (KTransaction::end): one whose answer does not
// come is looked for. A ROLLBACK ends the save either way.
std::unique_ptr<Platform::AnswerWatch> watchAnswer(TKAVIConnection &connection, const QString &sql)
{
    // Only up to the save's COMMIT: what runs after it must not tell a
    // stored save as failed.
    const QDeadlineTimer deadline = connection.SaveDeadline();
    if (deadline.isForever() || !connection.InTransaction())
        return nullptr;
    const QString verb = sql.trimmed().section(QLatin1Char(' '), 0, 0).toUpper();
    if (verb == QLatin1String("ROLLBACK"))
        return nullptr;
    const qint64 limitMs = qint64(connection.AnswerLimit()) * 1000;
    const qint64 leftMs =
        verb == QLatin1String("COMMIT")
            ? deadline.remainingTime()
            : deadline.remainingTime() - (RetriedSaveLimitMs - SaveStatementsLimitMs);
    if (limitMs <= 0 || leftMs >= limitMs)
        return nullptr;
    const QSqlDatabase db = connection.database();
    if (!db.driver())
        return nullptr;
    return std::make_unique<Platform::AnswerWatch>(db.driver()->handle(), leftMs);
}

// The exception for a failed statement: in plain words where the database
// is out of reach or busy, the driver's text after them. gaveUp: the save's
// time ran out while the statement waited for its answer.
KDbError statementError(const TKAVIConnection &connection, const QSqlError &error,
                        const QString &sql, qint64 waitedMs, bool gaveUp = false)
{
    if (gaveUp || noAnswer(connection, error, waitedMs))
        return KDbError::NoAnswer(errorText(error), sql);
    if (lostConnection(error) || droppedWhileIdle(error))
        return KDbError::Unreachable(errorText(error), sql);
    if (connection.Dialect().BusyError(error))
        return KDbError::Busy(errorText(error), sql);
    if (connection.Dialect().NodeNotReady(error))
        return KDbError::NodeNotReady(errorText(error), sql);
    return KDbError::FromDriver(error, sql);
}

// A draw that could not get its key in time: busy, in the draw's own words.
KDbError drawBusy()
{
    return KDbError(
        QStringLiteral("The database is busy: no new number could be drawn. Please try again."));
}

// Named locks are the server's, not the database's: the database's name in
// the lock keeps two databases on one server from waiting for each other.
// MariaDB takes names of up to 64 characters.
QString lockName(const TKAVIConnection &connection, const QString &name)
{
    QString database = connection.Database();
    const QString full = QStringLiteral("rendak.%1.%2").arg(database, name);
    if (full.size() <= 64)
        return full;
    database = QString::fromLatin1(
        QCryptographicHash::hash(database.toUtf8(), QCryptographicHash::Md5).toHex().left(16));
    return QStringLiteral("rendak.%1.%2").arg(database, name).left(64);
}

// Curly braces make any character safe inside an ODBC attribute value.
QString odbcValue(const QString &value)
{
    if (!value.contains(QLatin1Char(';')) && !value.contains(QLatin1Char('{')) &&
        !value.contains(QLatin1Char('}')) && value.trimmed() == value)
        return value;
    QString v = value;
    v.replace(QLatin1String("}"), QLatin1String("}}"));
    return QLatin1Char('{') + v + QLatin1Char('}');
}

QString trimRight(const QString &s)
{
    int end = s.size();
    while (end > 0 && s.at(end - 1).unicode() <= ' ')
        --end;
    return end == s.size() ? s : s.left(end);
}

// Whether a text has the shape of a date-time the embedded database stored.
bool mayBeStoredDateTime(const QString &s)
{
    return (s.size() == 19 || s.size() == 23) && s.at(4) == QLatin1Char('-') &&
           s.at(7) == QLatin1Char('-') &&
           (s.at(10) == QLatin1Char('T') || s.at(10) == QLatin1Char(' '));
}

// The embedded database keeps bound date-times as text; such a text reads
// back as the date-time it stands for.
QDateTime storedDateTime(const QString &s)
{
    if (!mayBeStoredDateTime(s))
        return QDateTime();
    QString iso = s;
    iso[10] = QLatin1Char('T');
    return QDateTime::fromString(iso, Qt::ISODateWithMs);
}

QString dateTimeText(const QDateTime &dt)
{
    if (dt.time() == QTime(0, 0))
        return dt.date().toString(QStringLiteral("yyyy/MM/dd"));
    return dt.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
}

QDate parseDate(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate();
    case QMetaType::QDateTime:
        return v.toDateTime().date();
    default:
        break;
    }
    const QString text = v.toString().trimmed();
    QDateTime dt = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (dt.isValid())
        return dt.date();
    for (const char *format :
         {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd", "yyyy/MM/dd", "yyyy/MM/dd HH:mm:ss"}) {
        const QString f = QString::fromLatin1(format);
        dt = QDateTime::fromString(text.left(f.size()), f);
        if (dt.isValid())
            return dt.date();
    }
    return QDate();
}

} // namespace

KDbError::KDbError(const QString &text, const QString &sql)
    : Platform::DetailedError(text, QString()), m_sql(sql), m_detail(text)
{}

KDbError::KDbError(Kind kind, const QString &headline, const QString &detail, const QString &sql)
    : Platform::DetailedError(headline, detail), m_sql(sql), m_detail(detail), m_kind(kind)
{}

KDbError KDbError::Told(const QString &sentence, const QString &driverText, const QString &sql)
{
    return KDbError(Kind::Statement, sentence, driverText, sql);
}

KDbError KDbError::Aborted(const QString &driverText, const QString &sql)
{
    KDbError error(driverText, sql);
    error.m_aborted = true;
    return error;
}

KDbError KDbError::NodeNotReady(const QString &driverText, const QString &sql)
{
    KDbError error = Unreachable(driverText, sql);
    error.m_aborted = true;
    return error;
}

KDbError KDbError::FromDriver(const QSqlError &error, const QString &sql)
{
    // MariaDB: deadlock (also a cluster certification conflict), record
    // changed since read, duplicate key; SQL Server: deadlock victim,
    // duplicate key.
    static const QStringList codes = {QStringLiteral("1213"), QStringLiteral("1020"),
                                      QStringLiteral("1062"), QStringLiteral("1205"),
                                      QStringLiteral("2601"), QStringLiteral("2627")};
    const QString code = error.nativeErrorCode();
    const bool sqlServer = error.driverText().contains(QLatin1String("ODBC"), Qt::CaseInsensitive);
    const bool mysqlTimeout = code == QLatin1String("1205") && !sqlServer;
    if (codes.contains(code) && !mysqlTimeout)
        return Aborted(errorText(error), sql);
    return KDbError(errorText(error), sql);
}

KDbError KDbError::Busy(const QString &driverText, const QString &sql)
{
    return KDbError(
        Kind::Busy,
        QStringLiteral("The database is busy: another workstation is saving. Try again."),
        driverText, sql);
}

KDbError KDbError::Unreachable(const QString &driverText, const QString &sql)
{
    return KDbError(Kind::Unreachable, QStringLiteral("The database cannot be reached."),
                    driverText, sql);
}

KDbError KDbError::NoAnswer(const QString &driverText, const QString &sql)
{
    return KDbError(Kind::NoAnswer,
                    QStringLiteral("The database server does not answer: it may be hung, or the "
                                   "network to it may be down. Try again in a moment."),
                    driverText, sql);
}

KDbError KDbError::NotStored(const QString &driverText)
{
    return KDbError(Kind::NotStored,
                    QStringLiteral("The changes were not saved: the database server's answer to "
                                   "the save was lost, and they are not in the database."),
                    driverText, QString());
}

KDbError KDbError::OutcomeUnknown(const QString &driverText, LostAnswer lost, Lookup lookup)
{
    KDbError error(Kind::OutcomeUnknown, QString(), driverText, QString());
    error.m_lost = lost;
    error.m_lookup = lookup;
    static_cast<Platform::DetailedError &>(error) = Platform::DetailedError(
        QStringLiteral("It is not known whether the changes were saved: ") + error.unknownWhy() +
            QStringLiteral(". Look for them before making them again."),
        driverText);
    return error;
}

QString KDbError::unknownWhy() const
{
    const bool cut = m_lost == LostAnswer::ConnectionCut;
    switch (m_lookup) {
    case Lookup::StillHeld:
        return QStringLiteral("the database server still holds the save and has not finished it");
    case Lookup::NothingToLookFor:
        return cut ? QStringLiteral("the connection to the database server was cut")
                   : QStringLiteral("the database server did not answer in time");
    case Lookup::Unreachable:
        break;
    }
    return cut ? QStringLiteral("the connection to the database server was cut and the server "
                                "cannot be reached to check")
               : QStringLiteral("the database server did not answer in time and cannot be "
                                "reached to check");
}

KDbError KDbError::ConnectionLimit(const QString &driverText)
{
    return KDbError(Kind::ConnectionLimit,
                    QStringLiteral("The database server has reached its connection limit: it "
                                   "takes no more workstations. The administrator can raise the "
                                   "server's max_connections setting."),
                    driverText, QString());
}

KDbError KDbError::LogonRefused(const QString &userName, const QString &driverText)
{
    return KDbError(Kind::LogonRefused,
                    QStringLiteral("The database server refused the log-on of user \"%1\". The "
                                   "administrator can check that user's name, password and "
                                   "rights on the server.")
                        .arg(userName),
                    driverText, QString());
}

QString KDbError::reason() const
{
    switch (m_kind) {
    case Kind::Unreachable:
        return QStringLiteral("the database cannot be reached");
    case Kind::ConnectionLimit:
        return QStringLiteral("the database server has reached its connection limit (the "
                              "administrator can raise its max_connections setting)");
    case Kind::LogonRefused:
        return QStringLiteral("the database server refused the log-on");
    case Kind::Busy:
        return QStringLiteral("the database is busy: another workstation is saving");
    case Kind::NoAnswer:
        return QStringLiteral("the database server does not answer (it may be hung, or the "
                              "network to it may be down)");
    case Kind::NotStored:
        return QStringLiteral("the database server's answer was lost, and nothing of it is in "
                              "the database");
    case Kind::OutcomeUnknown:
        return m_lookup == Lookup::Unreachable
                   ? unknownWhy() + QStringLiteral(" whether it was stored")
                   : unknownWhy() + QStringLiteral(": whether it was stored is not known");
    case Kind::Statement:
        break;
    }
    return QStringLiteral("the database refused it");
}

KDbError KDbError::during(const QString &action) const
{
    // A busy database's own words already tell the user what to do; an
    // outcome not known must not be told as a failure.
    if (m_kind == Kind::Busy || m_kind == Kind::OutcomeUnknown)
        return *this;
    KDbError error(*this);
    static_cast<Platform::DetailedError &>(error) =
        Platform::DetailedError(ActionFailedText(action, *this), m_detail);
    return error;
}

QString ActionFailedText(const QString &action, const std::exception &error)
{
    if (const auto *db = dynamic_cast<const KDbError *>(&error))
        return action + QLatin1String(": ") + db->reason() + QLatin1Char('.');
    return action + QLatin1String(".\n") + QString::fromUtf8(error.what());
}

// ---------------------------------------------------------------------------

TKAVIConnection::TKAVIConnection() : m_name(nextConnectionName())
{}

TKAVIConnection::~TKAVIConnection()
{
    if (QSqlDatabase::contains(m_name)) {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    releaseHeldFile();
}

void TKAVIConnection::releaseHeldFile()
{
    if (!m_heldFile.isEmpty())
        Platform::releaseFile(std::exchange(m_heldFile, QString()));
}

void TKAVIConnection::Configure(const QString &dbType, const QString &server,
                                const QString &database, const QString &userName)
{
    DBType = dbType;
    Close();
    m_wanted = true;
    m_dialect = &KSqlDialect::ForType(dbType);
    if (m_dialect->DriverName().isEmpty())
        return;
    m_database = database;
    if (m_dialect->IsFile()) {
        m_password = QString::fromLatin1(AccessPassword);
        return;
    }
    m_server = server;
    m_userName = userName;
    m_password = QString::fromLatin1(ServerPassword);
}

QString TKAVIConnection::OdbcConnectionString() const
{
    QString server = m_server;
    QString port;
    // "host,port" is the usual way to name a port in SQL Server settings.
    const int comma = server.lastIndexOf(QLatin1Char(','));
    if (comma > 0) {
        port = server.mid(comma + 1).trimmed();
        server = server.left(comma).trimmed();
    }
    QString text = QStringLiteral("DRIVER={FreeTDS};SERVER=%1;").arg(odbcValue(server));
    if (!port.isEmpty())
        text += QStringLiteral("PORT=%1;").arg(odbcValue(port));
    text += QStringLiteral("DATABASE=%1;UID=%2;PWD=%3;TDS_Version=7.4;ClientCharset=UTF-8;")
                .arg(odbcValue(m_database), odbcValue(m_userName), odbcValue(m_password));
    return text;
}

void TKAVIConnection::Connect()
{
    m_wanted = true;
    if (Connected())
        return;
    // The user sees the busy pointer until the server answers or gives up.
    const Platform::BusyWait wait;
    const QString driver = m_dialect->DriverName();
    if (driver.isEmpty())
        throw KDbError(
            QStringLiteral("Unknown database type \"%1\": no provider is set for it.").arg(DBType));

    QSqlDatabase db;
    if (QSqlDatabase::contains(m_name)) {
        db = QSqlDatabase::database(m_name, false);
        if (db.driverName() != driver) {
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_name);
        }
    }
    if (!db.isValid())
        db = QSqlDatabase::addDatabase(driver, m_name);
    // A save's try connects within what is left for its statements.
    int connectLimit = ConnectLimit();
    QString connectOptions = m_dialect->ConnectOptions();
    if (m_waitLimit > 0) {
        connectOptions = m_dialect->ConnectOptionsWithin(m_waitLimit);
    } else if (connectLimit > 0 && !m_saveDeadline.isForever()) {
        const qint64 leftMs =
            m_saveDeadline.remainingTime() - (RetriedSaveLimitMs - SaveStatementsLimitMs);
        connectLimit = int(qBound(qint64(1), leftMs / 1000, qint64(connectLimit)));
        connectOptions = m_dialect->ConnectOptionsConnectingWithin(connectLimit);
    }

    if (m_dialect->IsFile()) {
        const QString file = Platform::toSlashes(m_database);
        if (file.isEmpty() || !QFileInfo(file).isFile())
            throw KDbError::Unreachable(
                QStringLiteral("The database file \"%1\" does not exist.").arg(file));
        db.setDatabaseName(file);
        db.setConnectOptions(m_dialect->ConnectOptions());
    } else if (driver == QLatin1String("QMYSQL")) {
        // "host:port" names a server on another port; else the default port.
        QString host = m_server;
        int port = -1;
        const int colon = host.lastIndexOf(QLatin1Char(':'));
        if (colon > 0 && host.count(QLatin1Char(':')) == 1) {
            bool ok = false;
            const int p = host.mid(colon + 1).toInt(&ok);
            if (ok) {
                port = p;
                host = host.left(colon);
            }
        }
        db.setHostName(host);
        db.setPort(port);
        db.setDatabaseName(m_database);
        db.setUserName(m_userName);
        db.setPassword(m_password);
        // No reconnection by the client library: it would carry a broken
        // transaction on in autocommit. The queries reconnect by themselves
        // (TKAVIQuery::run, rawExec), and never inside a transaction.
        db.setConnectOptions(connectOptions);
    } else {
        db.setDatabaseName(OdbcConnectionString());
        db.setConnectOptions(connectOptions);
    }
    if (!db.isValid())
        throw KDbError(
            QStringLiteral("The database driver for %1 is not installed.").arg(ProviderName()));
    QElapsedTimer waited;
    waited.start();
    if (!db.open()) {
        // A server that takes the connection but never greets it is hung.
        if (connectLimit > 0 && waited.elapsed() >= connectLimit * 1000 - 500)
            throw KDbError::NoAnswer(errorText(db.lastError()));
        throw connectFailure(db.lastError(), m_userName);
    }
    if (m_dialect->IsFile()) {
        // The file's locks last only while nothing else in the process opens
        // and closes it: the file dialogs and copies keep off a held file.
        releaseHeldFile();
        m_heldFile = db.databaseName();
        Platform::holdFile(m_heldFile);
    }
    if (m_dialect->IsFile()) {
        // Typed filters fold letter case beyond ASCII, as the other databases
        // do. Set before any statement runs: SQLite refuses to replace a
        // function while one is open.
        if (!TypedFilter::installUnicodeUpper(db))
            throw KDbError(QStringLiteral("The embedded database refused the UPPER function."));
    }
    QStringList sessionStatements = m_dialect->SessionStatements();
    if (m_waitLimit > 0)
        sessionStatements << m_dialect->ShortLockWaits(m_lockWaitLimit);
    for (const QString &session : std::as_const(sessionStatements)) {
        QSqlQuery setup(db);
        waited.restart();
        if (!setup.exec(session)) {
            const QSqlError error = setup.lastError();
            const qint64 waitedMs = waited.elapsed();
            // A server that fails its first statements has gone away again:
            // the next action opens a new connection.
            if (m_dialect->IsFile())
                throw KDbError(errorText(error));
            setup = QSqlQuery();
            Dropped();
            if (noAnswer(*this, error, waitedMs))
                throw KDbError::NoAnswer(errorText(error));
            throw KDbError::Unreachable(errorText(error));
        }
    }
    ++m_generation;
}

void TKAVIConnection::Close()
{
    m_wanted = false;
    Dropped();
}

void TKAVIConnection::Dropped()
{
    if (QSqlDatabase::contains(m_name)) {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (db.isOpen()) {
            db.close();
            ++m_generation;
        }
    }
    releaseHeldFile();
}

void TKAVIConnection::EnsureOpen()
{
    if (Connected())
        return;
    // A transaction's statements went with the connection that was lost:
    // nothing may go on as if they were there.
    if (!m_wanted || InTransaction())
        throw KDbError::Unreachable(QStringLiteral("The database connection is not open."));
    Connect();
}

int TKAVIConnection::ConnectLimit() const
{
    const int limit = m_dialect->ConnectLimit();
    return m_waitLimit > 0 && limit > 0 ? qMin(limit, m_waitLimit) : limit;
}

int TKAVIConnection::AnswerLimit() const
{
    const int limit = m_dialect->AnswerLimit();
    return m_waitLimit > 0 && limit > 0 ? qMin(limit, m_waitLimit) : limit;
}

void TKAVIConnection::AddCommitWitness(const KCommitWitness &witness)
{
    if (m_transaction)
        m_transaction->m_witnesses.append(witness);
}

QList<KCommitWitness> TKAVIConnection::CommitWitnesses() const
{
    return m_transaction ? m_transaction->m_witnesses : QList<KCommitWitness>();
}

bool TKAVIConnection::Connected() const
{
    return QSqlDatabase::contains(m_name) && QSqlDatabase::database(m_name, false).isOpen();
}

QSqlDatabase TKAVIConnection::database() const
{
    return QSqlDatabase::database(m_name, false);
}

// ---------------------------------------------------------------------------

TKAVIQuery::TKAVIQuery() = default;
TKAVIQuery::~TKAVIQuery() = default;

void TKAVIQuery::CloseQuery()
{
    notWhileReading();
    m_cells.clear();
    m_columns.clear();
    m_columnCount = 0;
    m_rowCount = 0;
    m_row = 0;
    m_rowsAffected = -1;
    m_binds.clear();
}

void TKAVIQuery::SetSQLText(const QString &text)
{
    m_sql = text;
}

QString TKAVIQuery::GetSQLText() const
{
    return SqlText::asLines(m_sql);
}

void TKAVIQuery::PrepareParams()
{
    FirstFetchPending = true;
    m_binds.clear();
    QString text = SqlText::numberMarkers(GetSQLText());
    if (Conn && Conn->Dialect().QuotesDivColumn())
        text = SqlText::quoteDivForMySql(text);
    m_sql = text;
}

void TKAVIQuery::bind(int n, const QVariant &value)
{
    m_binds.insert(n, value);
}

void TKAVIQuery::BindString(int n, const QString &value)
{
    // A null QString would reach the database as NULL; an empty text stays a text.
    bind(n, value.isNull() ? QVariant(QString(QLatin1String(""))) : QVariant(value));
}

void TKAVIQuery::BindNull(int n)
{
    bind(n, QVariant(QMetaType::fromType<QString>()));
}

void TKAVIQuery::BindSmallInt(int n, qint16 value)
{
    bind(n, QVariant(int(value)));
}

void TKAVIQuery::BindInteger(int n, qint32 value)
{
    bind(n, QVariant(int(value)));
}

void TKAVIQuery::BindDate(int n, const TDateParts &value)
{
    QDate date(value.Year, value.Month, value.Day);
    if (!date.isValid() && value.Month == 2 && value.Day > 28)
        date = QDate(value.Year, 3, 1);
    if (!date.isValid())
        date = value.Month > 11 ? QDate(value.Year, 12, 31) : QDate(value.Year, value.Month + 1, 1);
    if (!date.isValid())
        throw KDbError(QStringLiteral("%1/%2/%3 is not a valid date.")
                           .arg(value.Year)
                           .arg(value.Month)
                           .arg(value.Day));
    bind(n, QDateTime(date, QTime(0, 0)));
}

void TKAVIQuery::BindDateTime(int n, const TDateTimeParts &value)
{
    const QDate date(value.Year, value.Month, value.Day);
    const QTime time(value.Hour, value.Minute, value.Second, value.MSec);
    if (!date.isValid() || !time.isValid())
        throw KDbError(QStringLiteral("%1/%2/%3 %4:%5:%6 is not a valid date and time.")
                           .arg(value.Year)
                           .arg(value.Month)
                           .arg(value.Day)
                           .arg(value.Hour)
                           .arg(value.Minute)
                           .arg(value.Second));
    bind(n, QDateTime(date, time));
}

void TKAVIQuery::BindBlobStream(int n, const QByteArray &stream)
{
    bind(n, stream.isNull() ? QByteArray("") : stream);
}

void TKAVIQuery::BindMemoStream(int n, const QByteArray &stream)
{
    QString text = QString::fromUtf8(stream);
    if (text.isNull())
        text = QLatin1String("");
    bind(n, text);
}

void TKAVIQuery::BindText(int n, const QString &value)
{
    if (!Conn || Conn->Dialect().EmptyMemoIsNull()) {
        if (value.isEmpty())
            BindNull(n);
        else
            BindString(n, value);
        return;
    }
    SharedBlobStream = value.toUtf8();
    BindMemoStream(n, SharedBlobStream);
}

void TKAVIQuery::BindValues(const QVariantList &values)
{
    for (int i = 0; i < values.size(); ++i) {
        if (values.at(i).typeId() == QMetaType::Int)
            BindInteger(i + 1, values.at(i).toInt());
        else
            BindString(i + 1, values.at(i).toString());
    }
}

void TKAVIQuery::BindValues(const QStringList &texts)
{
    for (int i = 0; i < texts.size(); ++i)
        BindString(i + 1, texts.at(i));
}

QSqlError TKAVIQuery::prepareStatement(QSqlDatabase &db, const QString &sql)
{
    m_query = std::make_unique<QSqlQuery>(db);
    m_query->setForwardOnly(true);
    m_preparedSql.clear();
    if (!m_query->prepare(sql)) {
        const QSqlError error = m_query->lastError();
        m_query.reset();
        return error;
    }
    m_preparedSql = sql;
    m_preparedOn = ExecConnection;
    m_preparedGeneration = ExecConnection->Generation();
    return QSqlError();
}

bool TKAVIQuery::runStatement(const QVector<QVariant> &values)
{
    for (int i = 0; i < values.size(); ++i) {
        const bool binary = values.at(i).typeId() == QMetaType::QByteArray;
        m_query->bindValue(i, values.at(i), binary ? QSql::In | QSql::Binary : QSql::In);
    }
    return m_query->exec();
}

void TKAVIQuery::Execute()
{
    run();
    if (m_query->isSelect()) {
        m_columns = m_query->record();
        m_columnCount = m_columns.count();
        const int columns = m_columnCount;
        while (m_query->next()) {
            for (int i = 0; i < columns; ++i)
                m_cells.append(m_query->value(i));
            ++m_rowCount;
        }
        if (m_query->lastError().isValid()) {
            const QString text = errorText(m_query->lastError());
            m_query->finish();
            m_cells.clear();
            m_rowCount = 0;
            throw KDbError(text, m_sql);
        }
    } else {
        m_rowsAffected = m_query->numRowsAffected();
    }
    m_query->finish();
}

void TKAVIQuery::ExecuteSql(const QString &sql, const QVariantList &values)
{
    CloseQuery();
    SetSQLText(sql);
    PrepareParams();
    BindValues(values);
    Execute();
}

QString TKAVIQuery::FirstString(const QString &sql, const QVariantList &values,
                                const QString &fallback)
{
    ExecuteSql(sql, values);
    const QString value = Fetch() ? ColumnString(1) : fallback;
    CloseQuery();
    return value;
}

int TKAVIQuery::FirstInteger(const QString &sql, const QVariantList &values, int fallback)
{
    ExecuteSql(sql, values);
    const int value = Fetch() && !ColumnIsNull(1) ? ColumnInteger(1) : fallback;
    CloseQuery();
    return value;
}

int TKAVIQuery::ExecuteEach(const std::function<bool()> &eachRow)
{
    run();
    int rows = 0;
    if (!m_query->isSelect()) {
        m_rowsAffected = m_query->numRowsAffected();
        m_query->finish();
        return rows;
    }
    // Whatever happens in eachRow, the statement is closed and no row is left
    // for the readers.
    struct Close
    {
        TKAVIQuery &q;
        ~Close()
        {
            q.m_reading = false;
            q.m_query->finish();
            q.m_cells.clear();
            q.m_rowCount = 0;
            q.m_row = 0;
        }
    } close{*this};
    m_reading = true;
    m_columns = m_query->record();
    m_columnCount = m_columns.count();
    const int columns = m_columnCount;
    m_cells.resize(columns);
    while (m_query->next()) {
        for (int i = 0; i < columns; ++i)
            m_cells[i] = m_query->value(i);
        m_rowCount = 1;
        m_row = 0;
        ++rows;
        if (!eachRow())
            return rows;
    }
    if (m_query->lastError().isValid())
        throw KDbError::FromDriver(m_query->lastError(), m_sql);
    return rows;
}

void TKAVIQuery::notWhileReading() const
{
    // A screen painted between the rows of a long list must not take the
    // query over: the rows still to come would be lost or read wrongly.
    if (m_reading)
        throw KDbError(QStringLiteral("This query is still reading the rows of another statement."),
                       m_sql);
}

namespace {
QAtomicInteger<quint64> statementsRun{0};
}

quint64 TKAVIQuery::StatementsRun()
{
    return statementsRun.loadRelaxed();
}

void TKAVIQuery::run()
{
    notWhileReading();
    // From sending the statement until its answer (or the time limit).
    const Platform::BusyWait wait;
    m_cells.clear();
    m_columns.clear();
    m_columnCount = 0;
    m_rowCount = 0;
    m_row = 0;
    m_rowsAffected = -1;
    if (!ExecConnection)
        throw KDbError(QStringLiteral("This query has no database connection."), m_sql);
    ExecConnection->EnsureOpen();

    QList<int> order;
    const QString sql = SqlText::positionalMarkers(m_sql, &order);
    QVector<QVariant> values;
    values.reserve(order.size());
    for (int n : order) {
        const auto v = m_binds.constFind(n);
        if (v == m_binds.cend())
            throw KDbError(QStringLiteral("No value was given for parameter FIELD%1.").arg(n),
                           m_sql);
        values.append(*v);
    }

    // A statement whose preparation failed never ran, whatever the error.
    bool notRun = false;
    // The save's time ran out while the statement waited: its connection
    // was cut, and nothing is run on it again.
    bool gaveUp = false;
    auto attempt = [&]() -> QSqlError {
        notRun = false;
        QSqlDatabase db = ExecConnection->database();
        const auto watch = watchAnswer(*ExecConnection, sql);
        const auto watched = [&](QSqlError error) {
            gaveUp = watch && watch->gaveUp();
            return error;
        };
        if (!m_query || m_preparedSql != sql || m_preparedOn != ExecConnection ||
            m_preparedGeneration != ExecConnection->Generation()) {
            const QSqlError error = prepareStatement(db, sql);
            notRun = error.isValid();
            if (error.isValid())
                return watched(error);
        }
        return watched(runStatement(values) ? QSqlError() : m_query->lastError());
    };
    ++statementsRun;
    QElapsedTimer waited;
    waited.start();
    QSqlError error = attempt();
    if (error.isValid() && !gaveUp && !noAnswer(*ExecConnection, error, waited.elapsed()) &&
        mayRunAgain(*ExecConnection, error, notRun || safeToRepeat(sql))) {
        m_query.reset();
        reopenLost(*ExecConnection);
        waited.restart();
        error = attempt();
    }
    if (error.isValid() && !gaveUp && retryWhenBusy(*ExecConnection, error)) {
        if (m_query)
            m_query->finish();
        error = attempt();
    }
    if (error.isValid() || gaveUp) {
        // An answer that came as the connection was cut is not trusted: the
        // connection is gone either way.
        if (m_query)
            m_query->finish();
        if (gaveUp || lostConnection(error) || droppedWhileIdle(error))
            m_query.reset();
        if (gaveUp)
            ExecConnection->Dropped();
        else
            forgetIfLost(*ExecConnection, error);
        throw statementError(*ExecConnection, error, m_sql, waited.elapsed(), gaveUp);
    }
}

bool TKAVIQuery::Fetch()
{
    if (!FirstFetchPending && m_row < m_rowCount)
        ++m_row;
    FirstFetchPending = false;
    return m_row < m_rowCount;
}

bool TKAVIQuery::FetchFirst()
{
    m_row = 0;
    FirstFetchPending = false;
    return m_rowCount > 0;
}

const QVariant *TKAVIQuery::cell(int n) const
{
    const int columns = m_columnCount;
    if (columns > 0 && (n < 1 || n > columns))
        throw KDbError(QStringLiteral("Column %1 does not exist; the result has %2 columns.")
                           .arg(n)
                           .arg(columns),
                       m_sql);
    if (m_row >= m_rowCount)
        return nullptr;
    return &m_cells.at(m_row * columns + n - 1);
}

bool TKAVIQuery::ColumnIsNull(int n) const
{
    const QVariant *v = cell(n);
    return !v || v->isNull();
}

QString TKAVIQuery::ColumnName(int n) const
{
    cell(n);
    return m_columns.fieldName(n - 1);
}

QString TKAVIQuery::ColumnString(int n) const
{
    const QVariant *v = cell(n);
    if (!v || v->isNull())
        return QString(QLatin1String(""));
    switch (v->typeId()) {
    case QMetaType::QByteArray:
        return trimRight(QString::fromUtf8(v->toByteArray()));
    case QMetaType::QDate:
        return v->toDate().toString(QStringLiteral("yyyy/MM/dd"));
    case QMetaType::QDateTime:
        return dateTimeText(v->toDateTime());
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(v->toDouble(), 'g', 15);
    case QMetaType::QString: {
        // Read in place: long lists call this for every cell.
        const QString &text = *static_cast<const QString *>(v->constData());
        if (mayBeStoredDateTime(text)) {
            const QDateTime dt = storedDateTime(text);
            if (dt.isValid())
                return dateTimeText(dt);
        }
        return trimRight(text);
    }
    default:
        return trimRight(v->toString());
    }
}

QStringView TKAVIQuery::ColumnText(int n, QString &made) const
{
    const QVariant *v = cell(n);
    if (v && v->typeId() == QMetaType::QString) {
        const QString &text = *static_cast<const QString *>(v->constData());
        if (!mayBeStoredDateTime(text)) {
            qsizetype end = text.size();
            while (end > 0 && text.at(end - 1).unicode() <= ' ')
                --end;
            return QStringView(text).first(end);
        }
    }
    made = ColumnString(n);
    return made;
}

int TKAVIQuery::ColumnInteger(int n) const
{
    const QVariant *v = cell(n);
    if (!v || v->isNull())
        return 0;
    switch (v->typeId()) {
    // Read straight: a conversion through QVariant costs more than the
    // rest of a long list's row.
    case QMetaType::Int:
        return *static_cast<const int *>(v->constData());
    case QMetaType::UInt:
        return int(*static_cast<const uint *>(v->constData()));
    case QMetaType::LongLong:
        return int(*static_cast<const qlonglong *>(v->constData()));
    case QMetaType::ULongLong:
        return int(*static_cast<const qulonglong *>(v->constData()));
    case QMetaType::Double:
    case QMetaType::Float:
        return qRound(v->toDouble());
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        const QString text = v->toString().trimmed();
        if (text.isEmpty())
            return 0;
        bool ok = false;
        const int value = text.toInt(&ok);
        if (!ok)
            throw KDbError(QStringLiteral("'%1' is not a valid integer value.").arg(text), m_sql);
        return value;
    }
    default:
        return int(v->toLongLong());
    }
}

TDateParts TKAVIQuery::ColumnDate(int n) const
{
    const QVariant *v = cell(n);
    if (!v || v->isNull())
        return {};
    const QDate date = parseDate(*v);
    if (!date.isValid())
        throw KDbError(QStringLiteral("'%1' is not a valid date.").arg(v->toString()), m_sql);
    return {quint16(date.year()), quint16(date.month()), quint16(date.day())};
}

QByteArray TKAVIQuery::ColumnBlob(int n) const
{
    const QVariant *v = cell(n);
    SharedBlobStream.clear();
    if (v && !v->isNull())
        SharedBlobStream =
            v->typeId() == QMetaType::QString ? v->toString().toUtf8() : v->toByteArray();
    return SharedBlobStream;
}

int TKAVIQuery::ColumnLength(int n) const
{
    const QVariant *v = cell(n);
    if (!v || v->isNull())
        return 0;
    if (v->typeId() == QMetaType::QByteArray) {
        SharedBlobStream = v->toByteArray();
        return int(SharedBlobStream.size());
    }
    return int(v->toString().size());
}

// ---------------------------------------------------------------------------

TKAVIDataWrapper::TKAVIDataWrapper()
{
    for (auto &c : Connections)
        c = new TKAVIConnection;
    for (auto &q : Queries)
        q = new TKAVIQuery;
    for (int i = 0; i <= 10; ++i)
        Queries[i]->ExecConnection = Queries[i]->Conn = Connections[i];
    for (int i = 11; i <= 13; ++i)
        Queries[i]->ExecConnection = Queries[i]->Conn = Connections[i + 1];
    Queries[14]->Conn = Connections[15];
    Queries[15]->Conn = Connections[16];
}

TKAVIDataWrapper::~TKAVIDataWrapper()
{
    for (auto q : Queries)
        delete q;
    for (auto c : Connections)
        delete c;
}

// ---------------------------------------------------------------------------

namespace {

// One statement of the lock and transaction code, straight on the connection.
// Outside a transaction a MariaDB connection dropped while idle is opened
// again and the statement run once more, as TKAVIQuery does.
QSqlQuery rawExec(TKAVIConnection &connection, const QString &sql,
                  const QVariant &value = QVariant())
{
    const Platform::BusyWait wait;
    connection.EnsureOpen();
    for (int attempt = 0;; ++attempt) {
        QElapsedTimer waited;
        waited.start();
        QSqlQuery q(connection.database());
        bool ok;
        bool gaveUp;
        {
            const auto watch = watchAnswer(connection, sql);
            if (value.isValid()) {
                ok = q.prepare(sql);
                if (ok) {
                    q.addBindValue(value);
                    ok = q.exec();
                }
            } else {
                ok = q.exec(sql);
            }
            gaveUp = watch && watch->gaveUp();
        }
        if (ok && !gaveUp)
            return q;
        const QSqlError error = q.lastError();
        const qint64 waitedMs = waited.elapsed();
        if (gaveUp) {
            q = QSqlQuery();
            connection.Dropped();
            throw statementError(connection, error, sql, waitedMs, true);
        }
        if (attempt == 0 && !noAnswer(connection, error, waitedMs) &&
            mayRunAgain(connection, error, safeToRepeat(sql))) {
            reopenLost(connection);
            continue;
        }
        if (attempt == 0 && retryWhenBusy(connection, error))
            continue;
        q = QSqlQuery();
        forgetIfLost(connection, error);
        throw statementError(connection, error, sql, waitedMs);
    }
}

void releaseNamedLock(TKAVIConnection &connection, const QString &name)
{
    // A connection that is gone has given its locks back.
    if (!connection.Connected())
        return;
    try {
        rawExec(connection, connection.Dialect().KeyUnlock(), name);
    } catch (const std::exception &) {
        // A connection that is gone has given its locks back.
    }
}

void rollbackQuietly(TKAVIConnection &connection)
{
    try {
        rawExec(connection, QStringLiteral("ROLLBACK"));
    } catch (const std::exception &) {
        // A connection that is gone has dropped its transaction.
    }
}

// A node's place in its cluster: its index, the number of nodes and the
// number of the membership. Read at every draw, as a node that leaves or
// joins renumbers the others.
struct ClusterPlace
{
    int index = 0;
    int size = 1;
    qint64 membership = -1;
};

ClusterPlace clusterPlace(TKAVIConnection &connection)
{
    QSqlQuery q = rawExec(connection, connection.Dialect().ClusterPlace());
    ClusterPlace place;
    if (q.next()) {
        place.index = q.value(0).toInt();
        place.size = qMax(1, q.value(1).toInt());
        place.membership = q.value(2).toLongLong();
    }
    return place;
}

// Run after a transaction ends, whether committed or not.
void afterTransaction(TKAVIConnection &connection)
{
    const QString sql = connection.Dialect().AfterTransaction();
    if (sql.isEmpty() || !connection.Connected())
        return;
    try {
        rawExec(connection, sql);
    } catch (const std::exception &) {
        // A connection that is gone starts afresh.
    }
}

void beginTransaction(TKAVIConnection &connection)
{
    const KSqlDialect &dialect = connection.Dialect();
    rawExec(connection, dialect.BeginTransaction());
    if (dialect.TransactionMark().isEmpty())
        return;
    try {
        rawExec(connection, dialect.TransactionMark());
    } catch (...) {
        rollbackQuietly(connection);
        afterTransaction(connection);
        throw;
    }
}

// Before COMMIT: the transaction begun here still holds everything.
void requireOpenTransaction(TKAVIConnection &connection)
{
    const QString check = connection.Dialect().TransactionMarkCheck();
    if (check.isEmpty())
        return;
    try {
        rawExec(connection, check);
    } catch (const KDbError &error) {
        if (error.unreachable())
            throw;
        throw KDbError::Aborted(
            QStringLiteral("The server ended the transaction before it was committed.\n") +
            error.text());
    }
}

enum class Stored { Yes, No, NotKnown };
} // namespace

bool WitnessHolds(TKAVIQuery &q, const KCommitWitness &witness)
{
    TKAVIConnection &connection = *q.ExecConnection;
    const QString wait =
        connection.OnCluster() ? connection.Dialect().ClusterCausalRead() : QString();
    QStringList where;
    for (const QString &column : witness.Columns)
        where << column + QLatin1String("=?");
    const QString sql = connection.Dialect().LockedSelect(QStringLiteral("COUNT(*)"), witness.Table,
                                                          where.join(QLatin1String(" AND ")));
    const auto there = [&](const QString &before) {
        return q.FirstInteger(before + sql, witness.Values) > 0;
    };
    // A row found is stored whatever the node has still to apply; a row
    // missing tells only once the node has caught up (the causal wait, which
    // a commit the node holds back keeps waiting). So a deleted row is read
    // as gone only after that wait: a node that has not yet applied its
    // INSERT has no such row either.
    if (witness.Gone)
        return !there(wait);
    return there(QString()) || (!wait.isEmpty() && there(wait));
}

namespace {

// The shortest look worth opening a connection for.
constexpr int ShortestLookMs = 1000;

// Runs look on connection opened anew, with every wait limited to leftMs
// (negative: the usual limits) and a lock held elsewhere given up on at
// once, or after lockSeconds where more than 0; the save's own limit is set
// aside meanwhile. A new connection has written nothing, so on a cluster
// node its reads outside a transaction wait until the node has applied what
// the cluster committed before.
// Afterwards the connection is closed where its limits were changed, and the
// next action opens it again with the usual ones. Throws as a statement does.
void onNewConnection(TKAVIConnection &connection, qint64 leftMs, int lockSeconds,
                     const std::function<void(TKAVIQuery &)> &look)
{
    const bool limited = leftMs >= 0;
    struct Limited
    {
        TKAVIConnection &connection;
        bool limited;
        QDeadlineTimer saveDeadline;
        ~Limited()
        {
            connection.SetSaveDeadline(saveDeadline);
            if (!limited)
                return;
            connection.Dropped();
            connection.LimitWaits(0);
        }
    } limit{connection, limited, connection.SaveDeadline()};
    connection.SetSaveDeadline(QDeadlineTimer(QDeadlineTimer::Forever));
    if (limited)
        connection.LimitWaits(int(qMax(qint64(1000), leftMs) / 1000), lockSeconds);
    connection.Dropped();
    connection.EnsureOpen();
    TKAVIQuery q;
    q.Conn = q.ExecConnection = &connection;
    look(q);
}

// The witnesses read on q: how many are there, and how many of those nobody
// else deletes are missing. False where fewer than ShortestLookMs of leftMs
// (negative: no limit) were left, counted by looking, before one was read.
bool readWitnesses(TKAVIQuery &q, const QList<KCommitWitness> &witnesses, qint64 leftMs,
                   const QElapsedTimer &looking, int *found, int *durableMissing)
{
    for (const KCommitWitness &witness : witnesses) {
        if (leftMs >= 0 && leftMs - looking.elapsed() < ShortestLookMs)
            return false;
        if (WitnessHolds(q, witness))
            ++*found;
        else if (!witness.Consumed)
            ++*durableMissing;
    }
    return true;
}

// After the answer to a COMMIT was lost: whether its rows are there, read on
// a new connection within leftMs (negative: no limit). The reads lock, so that
// they wait a moment for a COMMIT the server is carrying out; rows the save
// still holds after that moment (the server has not finished it) leave the
// outcome not known. On a cluster node a row not found is read again once
// the node has applied what the cluster committed before. Where it is not
// known, *why says what kept the look from telling.
Stored lookForWitnesses(TKAVIConnection &connection, const QList<KCommitWitness> &witnesses,
                        qint64 leftMs, KDbError::Lookup *why)
{
    *why = KDbError::Lookup::Unreachable;
    if (witnesses.isEmpty()) {
        *why = KDbError::Lookup::NothingToLookFor;
        return Stored::NotKnown;
    }
    const bool limited = leftMs >= 0;
    if (limited && leftMs < ShortestLookMs)
        return Stored::NotKnown;
    QElapsedTimer looking;
    looking.start();
    try {
        int found = 0;
        int durableMissing = 0;
        bool whole = false;
        // The look's connection waits no longer than the time left, counted
        // from sending the COMMIT.
        onNewConnection(connection, leftMs, 0, [&](TKAVIQuery &q) {
            whole = readWitnesses(q, witnesses, leftMs, looking, &found, &durableMissing);
        });
        if (!whole)
            return Stored::NotKnown;
        // One transaction is stored whole or not at all; a consumed row that
        // is missing may have been stored and taken since.
        if (found > 0 && durableMissing == 0)
            return Stored::Yes;
        if (found == 0 && durableMissing > 0)
            return Stored::No;
        // The server answered, but what is missing may have been taken.
        *why = KDbError::Lookup::NothingToLookFor;
    } catch (const KDbError &error) {
        // A lock not given within the short wait: the save's own rows, or a
        // lock that holds its COMMIT back.
        if (error.busy())
            *why = KDbError::Lookup::StillHeld;
    } catch (const std::exception &) {
        // Out of reach still: not known.
    }
    return Stored::NotKnown;
}
} // namespace

bool EarlierWriteStored(TKAVIConnection &connection, const QList<KCommitWitness> &witnesses)
{
    if (witnesses.isEmpty())
        return false;
    int found = 0;
    int durableMissing = 0;
    // The embedded file has no server to wait for and must not be opened a
    // second time; inside a transaction already running (whose save is the
    // outer one) the connection cannot be opened anew either.
    if (connection.Dialect().IsFile() || connection.InTransaction()) {
        TKAVIQuery q;
        q.Conn = q.ExecConnection = &connection;
        QElapsedTimer looking;
        looking.start();
        readWitnesses(q, witnesses, -1, looking, &found, &durableMissing);
        return found > 0 && durableMissing == 0;
    }
    // Within the save, before its statements' share ends.
    qint64 leftMs = EarlierWriteLookMs;
    const QDeadlineTimer deadline = connection.SaveDeadline();
    if (!deadline.isForever())
        leftMs =
            qMin(leftMs, deadline.remainingTime() - (RetriedSaveLimitMs - SaveStatementsLimitMs));
    if (leftMs < ShortestLookMs)
        throw KDbError::NoAnswer(QStringLiteral("No time was left to look for the earlier write."));
    QElapsedTimer looking;
    looking.start();
    bool whole = false;
    // A lock held elsewhere (the earlier save still being committed, a
    // backup's read lock) is waited for while the look's answer still comes
    // in time.
    const int lockSeconds = int(qMax(qint64(1000), leftMs - 1000) / 1000);
    onNewConnection(connection, leftMs, lockSeconds, [&](TKAVIQuery &q) {
        whole = readWitnesses(q, witnesses, leftMs, looking, &found, &durableMissing);
    });
    if (!whole)
        throw KDbError::NoAnswer(
            QStringLiteral("The time ran out while looking for the earlier write."));
    return found > 0 && durableMissing == 0;
}

bool TKAVIConnection::OnCluster()
{
    const QString check = m_dialect->ClusterCheck();
    if (check.isEmpty() || !Connected())
        return false;
    if (m_onCluster < 0 || m_clusterGeneration != m_generation) {
        try {
            QSqlQuery q = rawExec(*this, check);
            m_onCluster = q.next() && q.value(0).toInt() == 1;
        } catch (const KDbError &error) {
            // A node that cannot answer now is asked again at the next draw;
            // a server without the cluster's variables is no node.
            if (error.unreachable())
                throw;
            m_onCluster = 0;
        }
        m_clusterGeneration = m_generation;
    }
    return m_onCluster == 1;
}

KeyLock::KeyLock(TKAVIConnection &connection, const QString &name)
    : m_connection(connection), m_name(lockName(connection, name))
{
    m_connection.EnsureOpen();
    const KSqlDialect &dialect = m_connection.Dialect();
    const bool joined = m_connection.InTransaction();
    if (!dialect.KeyLockIsNamed()) {
        // The lock is the transaction's: one begun here, or the one joined.
        // Where the database has no key lock (the embedded database), the
        // transaction's own write lock already keeps other writers out.
        if (!joined)
            run(dialect.BeginTransaction());
        if (!dialect.KeyLock().isEmpty())
            run(dialect.KeyLock(), m_name);
        if (joined)
            return;
    } else {
        const bool onCluster = m_connection.OnCluster();
        if (onCluster) {
            const ClusterPlace place = clusterPlace(m_connection);
            m_shares = place.size;
            m_share = place.index;
            if (joined && m_connection.m_drawnInMembership < 0)
                m_connection.m_drawnInMembership = place.membership;
        }
        if (joined && m_connection.m_transactionLocks.contains(m_name))
            return;
        QSqlQuery q =
            rawExec(m_connection, onCluster ? dialect.ClusterKeyLock() : dialect.KeyLock(), m_name);
        if (!q.next() || q.value(0).toInt() != 1)
            throw drawBusy();
        if (joined) {
            // Held until the transaction ends.
            m_connection.m_transactionLocks << m_name;
            return;
        }
    }
    m_held = true;
}

int KeyLock::Next(int largest) const
{
    // The smallest number above largest that is this node's: n % nodes = index + 1.
    int next = largest + 1;
    if (m_shares > 1)
        next += ((m_share + 1 - next) % m_shares + m_shares) % m_shares;
    return next;
}

KeyLock::~KeyLock()
{
    if (!m_held)
        return;
    try {
        if (std::uncaught_exceptions() > 0 && !m_connection.Dialect().KeyLockIsNamed())
            run(QStringLiteral("ROLLBACK"));
        else
            Release();
    } catch (...) {
        // Nothing may escape a destructor; the connection ends the lock when it closes.
    }
    m_held = false;
}

void KeyLock::Release()
{
    if (!m_held)
        return;
    m_held = false;
    if (m_connection.Dialect().KeyLockIsNamed()) {
        releaseNamedLock(m_connection, m_name);
        return;
    }
    run(QStringLiteral("COMMIT"));
}

void KeyLock::run(const QString &sql, const QVariant &value)
{
    rawExec(m_connection, sql, value);
}

// ---------------------------------------------------------------------------

KTransaction::KTransaction(TKAVIConnection &connection) : m_connection(connection)
{
    if (m_connection.InTransaction())
        throw KDbError(QStringLiteral("A transaction is already running on this connection."));
    // The embedded database begins immediate: keys drawn inside are the
    // writer's own until the commit. A server connection reads committed rows
    // (set when it opened), so a key drawn under a lock taken after the first
    // read is still the largest + 1.
    beginTransaction(m_connection);
    m_generation = m_connection.Generation();
    m_connection.m_transaction = this;
    m_open = true;
}

KTransaction::~KTransaction()
{
    if (!m_open)
        return;
    try {
        end(false);
    } catch (...) {
        // A connection that is gone has already dropped its transaction.
    }
}

void KTransaction::Commit()
{
    if (!m_open)
        return;
    if (m_connection.Generation() != m_generation || !m_connection.Connected()) {
        try {
            end(false);
        } catch (const std::exception &) {
            // The lost connection took the transaction with it.
        }
        throw KDbError::Unreachable(
            QStringLiteral("The connection to the database was lost during the save."));
    }
    const QList<KCommitWitness> witnesses = m_witnesses;
    try {
        end(true);
    } catch (const KDbError &error) {
        // A COMMIT sent whose answer did not come may have been carried out.
        if (!m_commitSent || error.aborted() || !error.unreachable())
            throw;
        const qint64 leftMs = m_lookDeadline.isForever() ? -1 : m_lookDeadline.remainingTime();
        KDbError::Lookup why = KDbError::Lookup::Unreachable;
        switch (lookForWitnesses(m_connection, witnesses, leftMs, &why)) {
        case Stored::Yes:
            return;
        case Stored::No:
            throw KDbError::NotStored(error.detail());
        case Stored::NotKnown:
            break;
        }
        throw KDbError::OutcomeUnknown(error.detail(),
                                       error.kind() == KDbError::Kind::NoAnswer
                                           ? KDbError::LostAnswer::NoAnswer
                                           : KDbError::LostAnswer::ConnectionCut,
                                       why);
    }
}

std::function<void()> KTransaction::BeforeCommitForTests;

void KTransaction::end(bool commit)
{
    m_open = false;
    // Still marked as inside the transaction while it ends: a lost connection
    // must fail the COMMIT, not run it on a new one.
    struct Ended
    {
        TKAVIConnection &connection;
        ~Ended()
        {
            afterTransaction(connection);
            connection.m_transaction = nullptr;
            connection.m_drawnInMembership = -1;
            for (const QString &name : std::exchange(connection.m_transactionLocks, {}))
                releaseNamedLock(connection, name);
        }
    } ended{m_connection};
    if (commit) {
        try {
            if (m_connection.m_drawnInMembership >= 0 &&
                clusterPlace(m_connection).membership != m_connection.m_drawnInMembership)
                throw KDbError::Aborted(QStringLiteral(
                    "A node joined or left the cluster while the save's new number was drawn."));
            requireOpenTransaction(m_connection);
        } catch (...) {
            rollbackQuietly(m_connection);
            throw;
        }
        if (const auto hook = std::exchange(BeforeCommitForTests, nullptr))
            hook();
        // The COMMIT's answer is waited for its own time; the look for its
        // rows gets the rest of the lost-answer limit. Inside a save with a
        // limit, both end with the save: a COMMIT sent late waits less, down
        // to its least wait (no try begins too late for that).
        struct CommitLimit
        {
            TKAVIConnection &connection;
            QDeadlineTimer saveDeadline;
            ~CommitLimit() { connection.SetSaveDeadline(saveDeadline); }
        } commitLimit{m_connection, m_connection.SaveDeadline()};
        const KSqlDialect &dialect = m_connection.Dialect();
        qint64 commitLimitMs = dialect.CommitAnswerLimitMs();
        const qint64 lookMs = dialect.LostAnswerLimitMs() - commitLimitMs;
        if (commitLimitMs > 0 && !commitLimit.saveDeadline.isForever())
            commitLimitMs =
                qBound(qint64(CommitAnswerLeastMs),
                       commitLimit.saveDeadline.remainingTime() - lookMs, commitLimitMs);
        m_connection.SetSaveDeadline(commitLimitMs > 0 ? QDeadlineTimer(commitLimitMs)
                                                       : QDeadlineTimer(QDeadlineTimer::Forever));
        m_lookDeadline = commitLimitMs > 0 && lookMs > 0 ? QDeadlineTimer(commitLimitMs + lookMs)
                                                         : QDeadlineTimer(QDeadlineTimer::Forever);
        m_commitSent = true;
        rawExec(m_connection, QStringLiteral("COMMIT"));
    } else if (m_connection.Connected() && m_connection.Generation() == m_generation)
        rawExec(m_connection, QStringLiteral("ROLLBACK"));
}
