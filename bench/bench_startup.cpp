// Start-up time of the program (process start to the main window shown, on a
// demo embedded database, offscreen) against a bare Qt program with one window.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double medianRun(const QString &program, const QStringList &args, const QString &folder)
{
    std::vector<double> times;
    for (int i = 0; i < 7; ++i) {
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
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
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

    const double program = medianRun(RENDAK_PROGRAM, {"/USERID=ADMIN"}, dir.path());
    const double bare = medianRun(BARE_WINDOW, {}, dir.path());
    if (program < 0 || bare < 0)
        return 1;
    std::printf("startup_program: %.1f ms\n", program);
    std::printf("startup_bare_qt_window: %.1f ms\n", bare);
    std::printf("startup_ratio: %.2f x\n", program / bare);
    return 0;
}
