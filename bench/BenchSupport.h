#pragma once

// What the benchmarks share: the figure line, filling a database in bulk and
// running statements bare through Qt SQL as the yardstick.

#include "data/DataMod.h"
#include "tests/support/TestDb.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QThread>
#include <QVariant>
#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

namespace Bench {

// One figure: "name: value unit".
inline void report(const QString &name, double value, const char *unit)
{
    std::printf("%s: %.2f %s\n", qPrintable(name), value, unit);
    std::fflush(stdout);
}

// How many timed runs a figure's median is taken from: 9 (21 for a ratio to
// a yardstick, whose runs on this kind of machine spread widest), or
// RENDAK_BENCH_RUNS (at least 5); one more run before them warms caches and
// is thrown away. On a shared machine the median of fewer runs moves from
// one run of the benchmarks to the next.
inline int timedRuns(int usual = 9)
{
    const int asked = qEnvironmentVariableIntValue("RENDAK_BENCH_RUNS");
    return asked > 0 ? std::max(5, asked) : usual;
}

// The median of some runs and their spread.
struct Spread
{
    int runs = 0;
    double median = 0, low = 0, high = 0;
};

inline Spread spreadOf(std::vector<double> values)
{
    Spread s;
    if (values.empty())
        return s;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    s.runs = int(n);
    s.median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    s.low = values.front();
    s.high = values.back();
    return s;
}

// A timed figure: "name: median unit (median of n runs, spread low-high, p %)",
// p being the spread as a share of the median.
inline void report(const QString &name, const Spread &s, const char *unit)
{
    const double share = s.median > 0 ? 100 * (s.high - s.low) / s.median : 0;
    std::printf("%s: %.2f %s (median of %d runs, spread %.2f-%.2f, %.1f %%)\n", qPrintable(name),
                s.median, unit, s.runs, s.low, s.high, share);
    std::fflush(stdout);
}

inline double millisecondsOf(const auto &f)
{
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

// The milliseconds of each timed run of f, after one run thrown away.
template <class F> std::vector<double> timeRuns(F f)
{
    std::vector<double> times;
    const int runs = timedRuns();
    for (int run = 0; run <= runs; ++run) {
        const double ms = millisecondsOf(f);
        if (run > 0)
            times.push_back(ms);
    }
    return times;
}

// The CPU time the MariaDB server that bench/run names by its process
// (RENDAK_TEST_MYSQL_PID) has spent so far, in milliseconds: 0 without one,
// -1 when it cannot be read.
inline double serverCpuMilliseconds()
{
    const QByteArray server = qgetenv("RENDAK_TEST_MYSQL_PID");
    if (server.isEmpty() || qEnvironmentVariableIsEmpty("RENDAK_TEST_MYSQL_HOST"))
        return 0;
    // Every thread's time on a CPU, in nanoseconds (first field).
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(QString::fromLatin1(server)));
    const QStringList threads = tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    if (threads.isEmpty())
        return -1;
    double ms = 0;
    for (const QString &thread : threads) {
        QFile stat(tasks.filePath(thread + QStringLiteral("/schedstat")));
        if (stat.open(QIODevice::ReadOnly))
            ms += stat.readAll().split(' ').value(0).toDouble() / 1e6;
    }
    return ms;
}

// The CPU time spent so far by this process and by the MariaDB server (see
// serverCpuMilliseconds), in milliseconds; -1 when it cannot be read.
inline double cpuMilliseconds()
{
    timespec own{};
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &own) != 0)
        return -1;
    const double server = serverCpuMilliseconds();
    return server < 0 ? -1 : double(own.tv_sec) * 1e3 + double(own.tv_nsec) / 1e6 + server;
}

// Waits, at most a minute, until the MariaDB server named by
// RENDAK_TEST_MYSQL_PID has gone quiet (a quarter of a second with under a
// twentieth of it on a CPU), so that the pages and purges a bulk fill left it
// to write do not fall on the steps timed after it; nothing without a server.
inline void waitForQuietServer()
{
    if (qEnvironmentVariableIsEmpty("RENDAK_TEST_MYSQL_PID") ||
        qEnvironmentVariableIsEmpty("RENDAK_TEST_MYSQL_HOST"))
        return;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 60000) {
        const double before = serverCpuMilliseconds();
        QThread::msleep(250);
        const double after = serverCpuMilliseconds();
        if (before < 0 || after < 0 || after - before < 12.5)
            return;
    }
}

// The work of f in milliseconds of CPU time (see cpuMilliseconds): a run on
// a busy machine waits for a CPU longer but does no more work, so the figure
// stays what the program costs; for work done inside this process and by
// the database server only (no disk waits worth counting: the data is read
// from the file cache).
inline double workMillisecondsOf(const auto &f)
{
    const double before = cpuMilliseconds();
    f();
    const double after = cpuMilliseconds();
    return before < 0 || after < 0 ? -1 : after - before;
}

// A stopwatch of CPU time (see cpuMilliseconds), for steps too short for
// the wall clock of a busy machine to time.
class CpuWatch
{
public:
    void start() { m_start = cpuMilliseconds(); }
    double elapsed() const { return cpuMilliseconds() - m_start; }

private:
    double m_start = 0;
};

inline constexpr auto CpuTime = [](const auto &f) { return workMillisecondsOf(f); };
inline constexpr auto WallTime = [](const auto &f) { return millisecondsOf(f); };

// A measured step against its yardstick, run in turns so that a change of
// load on the machine falls on both, each going first every other turn so
// that neither always finds the caches the other warmed: the milliseconds
// of each and the ratio of each turn. f and bare return false when they
// failed. time is WallTime or CpuTime.
struct Compared
{
    std::vector<double> measured, bare, ratio;
    bool ok = true;
};

template <class F, class Bare, class Time> Compared compareRuns(F f, Bare bare, Time time)
{
    Compared c;
    waitForQuietServer();
    const int runs = timedRuns(21);
    for (int run = 0; run <= runs && c.ok; ++run) {
        bool fine = true;
        double a = 0, b = 0;
        auto measured = [&] { a = time([&] { fine = f() && fine; }); };
        auto yardstick = [&] { b = time([&] { fine = bare() && fine; }); };
        if (run % 2) {
            yardstick();
            measured();
        } else {
            measured();
            yardstick();
        }
        c.ok = fine && a >= 0 && b > 0;
        if (run == 0)
            continue; // warming up
        c.measured.push_back(a);
        c.bare.push_back(b);
        c.ratio.push_back(a / b);
    }
    return c;
}

template <class F, class Bare> Compared compareRuns(F f, Bare bare)
{
    return compareRuns(f, bare, WallTime);
}

// The memory the process holds now and the most it held, in MB (Linux).
struct Memory
{
    double resident = 0, peak = 0;
};

inline Memory processMemory()
{
    Memory m;
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return m;
    for (const QByteArray &line : status.readAll().split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() < 2)
            continue;
        if (parts[0] == "VmRSS:")
            m.resident = parts[1].toDouble() / 1024;
        else if (parts[0] == "VmHWM:")
            m.peak = parts[1].toDouble() / 1024;
    }
    return m;
}

// A data wrapper of its own on db (connections 0, 1, 2, 3 and 6, as the
// tests connect them), so that a benchmark can turn DataWrapper from one
// database to another between two timed steps without connecting again.
inline std::unique_ptr<TKAVIDataWrapper> wrapperOn(const TestSupport::FreshDatabase &db)
{
    auto wrapper = std::make_unique<TKAVIDataWrapper>();
    for (int i : {0, 1, 2, 3, 6}) {
        db.configure(*wrapper->Connections[i]);
        wrapper->Connections[i]->Connect();
    }
    return wrapper;
}

// Readies two fresh databases, one to hold little and one to hold much:
// prepare(db, much) returns the error text, empty when all went well. The
// first error, empty when both are ready.
template <class Prepare>
QString prepareBoth(TestSupport::FreshDatabase &little, TestSupport::FreshDatabase &much,
                    Prepare prepare)
{
    for (TestSupport::FreshDatabase *db : {&little, &much}) {
        QString error = db->error();
        if (error.isEmpty())
            error = prepare(*db, db == &much);
        if (!error.isEmpty())
            return error;
    }
    return QString();
}

// A step's times on the two databases and the ratio of their medians, named
// name followed by each of suffixes (little, much, ratio).
inline void reportGrowth(const QString &name, const std::array<const char *, 3> &suffixes,
                         const std::vector<double> &little, const std::vector<double> &much)
{
    const Spread l = spreadOf(little), m = spreadOf(much);
    report(name + QLatin1String(suffixes[0]), l, "ms");
    report(name + QLatin1String(suffixes[1]), m, "ms");
    report(name + QLatin1String(suffixes[2]), m.median / l.median, "x (of the medians)");
}

// Rounds of step on a database that holds little and on one that holds
// much, in turns (each going first every other round) so that a change of
// load on the machine falls on both, DataWrapper turned to the database of
// each. step(small, keep) returns false when it failed; keep is false in the
// first round, which warms up and whose figures are not kept.
template <class Step>
bool inTurns(TKAVIDataWrapper &little, TKAVIDataWrapper &much, int rounds, Step step)
{
    bool ok = true;
    waitForQuietServer();
    for (int round = 0; round <= rounds && ok; ++round) {
        for (int turn = 0; turn < 2 && ok; ++turn) {
            const bool small = (turn == 0) == (round % 2 == 0);
            DataWrapper = small ? &little : &much;
            ok = step(small, round > 0);
        }
    }
    DataWrapper = nullptr;
    return ok;
}

// run("sqlite"), then run("mariadb") when a MariaDB server is named
// (RENDAK_TEST_MYSQL_HOST); the exit code: 0 when every run went well.
template <class Run> int onEveryDatabase(Run run)
{
    bool ok = run("sqlite");
    if (!qEnvironmentVariableIsEmpty("RENDAK_TEST_MYSQL_HOST"))
        ok = run("mariadb") && ok;
    return ok ? 0 : 1;
}

// Rows [from, to) made by rowText(i), appended to head ("INSERT ... VALUES ")
// 500 at a time. The error text, empty when every statement ran.
template <class RowText>
QString insertRows(TestSupport::FreshDatabase &db, int from, int to, const QString &head,
                   RowText rowText)
{
    const int batch = 500;
    for (int start = from; start < to; start += batch) {
        QStringList rows;
        for (int i = start; i < std::min(to, start + batch); ++i)
            rows << rowText(i);
        const QString error = db.exec(head + rows.join(QLatin1Char(',')));
        if (!error.isEmpty())
            return error;
    }
    return QString();
}

// One statement run bare: prepare, bind, execute, read every column as text.
// The rows read, or -1 when it failed.
template <class Values> int bareRows(QSqlQuery &q, const QString &sql, const Values &values)
{
    q.prepare(sql);
    for (const auto &v : values)
        q.addBindValue(QVariant(v));
    if (!q.exec())
        return -1;
    const int columns = q.record().count();
    int rows = 0;
    qsizetype sink = 0;
    while (q.next()) {
        for (int c = 0; c < columns; ++c)
            sink += q.value(c).toString().size();
        ++rows;
    }
    q.finish();
    return sink < 0 ? -1 : rows;
}

} // namespace Bench
