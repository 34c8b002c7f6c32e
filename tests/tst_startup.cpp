#include "app/Startup.h"
#include "data/DataMod.h"
#include "data/GParm.h"
#include "platform/core/guard.h"
#include "platform/core/messages.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

class TestStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void missingIniEndsProgramByItself()
    {
        QTemporaryDir dir;
        const QString old = QDir::currentPath();
        QDir::setCurrent(dir.path());
        Platform::RecordingMessageHandler recorder;
        Platform::resetTermination();

        QVERIFY(!StartRendak());
        QCOMPARE(recorder.texts(), QStringList{"Kavi.ini was not found. Aborting."});
        QVERIFY(DataWrapper); // made before the settings are read

        // The queued request ends the message loop as soon as it runs.
        bool timedOut = false;
        QTimer::singleShot(5000, [&] {
            timedOut = true;
            qApp->exit(99);
        });
        QCOMPARE(qApp->exec(), 0);
        QVERIFY(!timedOut);

        EndRendak();
        QDir::setCurrent(old);
        Platform::resetTermination();
    }

    void iniFoundInAnyLetterCase()
    {
        QTemporaryDir dir;
        QFile f(dir.filePath("kavi.ini"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Database]\nDBtype=ACCESS\nDatabase=demo.db\n");
        f.close();
        const QString old = QDir::currentPath();
        QDir::setCurrent(dir.path());
        Platform::RecordingMessageHandler recorder;
        QVERIFY(StartRendak());
        QVERIFY(recorder.shown().isEmpty());
        QCOMPARE(IniSettings->Database, QString("demo.db"));
        QCOMPARE(QCoreApplication::applicationName(), QString("Rendak Module for Kavi"));
        EndRendak();
        QDir::setCurrent(old);
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
