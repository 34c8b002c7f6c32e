// Start-up time of the program (process start to the main window shown, on a
// demo embedded database, offscreen) against a bare Qt program with one
// window. The two start in turns, so that a change of load on the machine
// falls on both; the ratio is the median of the turns' ratios (51 turns, or
// RENDAK_BENCH_RUNS).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Milliseconds from start to end of one run; -1 when it failed.
double oneRun(const QString &program, const QStringList &args, const QString &folder)
{
    QProcess p;
    p.setWorkingDirectory(folder);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("RENDAK_QUIT_AFTER_START", "1");
    env.insert("TEMP", folder);
    p.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program),
                     p.readAllStandardError().constData());
        return -1;
    }
    return double(t.nsecsElapsed()) / 1e6;
}

struct Spread
{
    double median, low, high;
};

Spread spreadOf(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return {n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2, v.front(), v.back()};
}

void report(const char *name, const std::vector<double> &values, const char *unit)
{
    const Spread s = spreadOf(values);
    std::printf("%s: %.2f %s (median of %d runs, spread %.2f-%.2f, %.1f %%)\n", name, s.median,
                unit, int(values.size()), s.low, s.high, 100 * (s.high - s.low) / s.median);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    QProcess init;
    init.start(RENDAK_DBINIT, {"--sqlite", dir.filePath("KAVI.db"), "--demo"});
    init.waitForFinished();
    QFile ini(dir.filePath("KAVI.INI"));
    ini.open(QIODevice::WriteOnly);
    ini.write("[Database]\nDBtype=ACCESS\nDatabase=KAVI.db\n");
    ini.close();

    // The first turn fills the file caches and is thrown away. A start takes
    // a few tens of milliseconds, so many turns are cheap and steady the
    // median; program and bare window take turns going first.
    const int asked = qEnvironmentVariableIntValue("RENDAK_BENCH_RUNS");
    const int runs = asked > 0 ? std::max(5, asked) : 51;
    std::vector<double> program, bare, ratio;
    for (int turn = 0; turn <= runs; ++turn) {
        double p = 0, b = 0;
        if (turn % 2) {
            b = oneRun(BARE_WINDOW, {}, dir.path());
            p = oneRun(RENDAK_PROGRAM, {"/USERID=ADMIN"}, dir.path());
        } else {
            p = oneRun(RENDAK_PROGRAM, {"/USERID=ADMIN"}, dir.path());
            b = oneRun(BARE_WINDOW, {}, dir.path());
        }
        if (p < 0 || b < 0)
            return 1;
        if (turn == 0)
            continue;
        program.push_back(p);
        bare.push_back(b);
        ratio.push_back(p / b);
    }
    report("startup_program", program, "ms");
    report("startup_bare_qt_window", bare, "ms");
    report("startup_ratio", ratio, "x");
    return 0;
}
