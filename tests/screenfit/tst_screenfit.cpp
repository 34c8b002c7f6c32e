#include "app/Startup.h"
#include "forms/base/SystemInfo.h"
#include "main/EventListFilters.h"
#include "main/EventOpeners.h"
#include "main/ShowTaken.h"
#include "platform/gui/fit.h"
#include "procedures/templ.h"
#include "reports/ConsFilter.h"
#include "services/EventFamilies.h"
#include "tests/support/CaptureWindow.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <memory>

// Every window opens within the free area of a small screen, its page
// scrolling where the screen is smaller than the page, and a window that
// fits keeps its own size. The screen is the offscreen platform's, sized by
// RENDAK_SCREEN_SIZE (main() below sets it up before the application).

namespace {

QSize screenSize()
{
    const QStringList parts = qEnvironmentVariable("RENDAK_SCREEN_SIZE", "1024x768").split('x');
    if (parts.size() == 2 && parts[0].toInt() > 0 && parts[1].toInt() > 0)
        return {parts[0].toInt(), parts[1].toInt()};
    return {1024, 768};
}

bool onXServer()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// Why window is not wholly usable on its screen; empty when it is. The frame
// counted is the whole of it, bottom edge included.
QString offScreen(QWidget *window)
{
    QCoreApplication::processEvents();
    const QRect area = window->screen()->availableGeometry();
    if (onXServer()) {
        // A window manager frames and places the window once it is up, and the
        // window is fitted again after that: on a busy machine this can take
        // a while, so wait up to 3 s for it to settle within the screen.
        if (!QTest::qWaitForWindowExposed(window))
            return QStringLiteral("it was never shown");
        QTest::qWait(300);
        QElapsedTimer settling;
        settling.start();
        while (!area.contains(window->frameGeometry()) && settling.elapsed() < 3000)
            QTest::qWait(50);
    }
    const QRect frame = window->frameGeometry();
    if (!area.contains(frame))
        return QString("%1: frame %2,%3 %4x%5 not within %6x%7")
            .arg(window->objectName())
            .arg(frame.x())
            .arg(frame.y())
            .arg(frame.width())
            .arg(frame.height())
            .arg(area.width())
            .arg(area.height());
    // Nothing is squeezed below what its layout needs: the page scrolls.
    const QSize least = window->minimumSizeHint();
    if (window->width() < least.width() || window->height() < least.height())
        return QString("%1: %2x%3 below its least size %4x%5")
            .arg(window->objectName())
            .arg(window->width())
            .arg(window->height())
            .arg(least.width())
            .arg(least.height());
    return QString();
}

// Why widget is not wholly in view in its window, without scrolling; empty
// when it is.
QString outOfView(QWidget *widget)
{
    if (!widget->isVisible())
        return widget->objectName() + ": not shown";
    QWidget *window = widget->window();
    const QRect whole(widget->mapTo(window, QPoint(0, 0)), widget->size());
    QRect seen = whole;
    for (QWidget *w = widget->parentWidget(); w; w = w->parentWidget())
        seen &= QRect(w->mapTo(window, QPoint(0, 0)), w->size());
    if (seen != whole)
        return QString("%1: %2,%3 %4x%5 seen only as %6,%7 %8x%9")
            .arg(widget->objectName())
            .arg(whole.x())
            .arg(whole.y())
            .arg(whole.width())
            .arg(whole.height())
            .arg(seen.x())
            .arg(seen.y())
            .arg(seen.width())
            .arg(seen.height());
    return QString();
}

} // namespace

class TestScreenFit : public QObject
{
    Q_OBJECT

    CaptureTest::Fixture f;
    std::unique_ptr<Platform::RecordingMessageHandler> m_messages;

    // An event of the family, as bare as its editor still loads it.
    void addEvent(const TEventFamilyInfo &family, int typeCode, int id)
    {
        const bool maintenance = family.Family == EventFamily::Maintenance;
        QString columns = QString("%1, STATUS, %2, ISDEL, Rating2")
                              .arg(family.KeyColumn, maintenance ? "CASENumber" : "CASENO");
        QString values = QString("%1, 'CAPTURED', 'NTH01%1', 'N', 0").arg(id);
        if (family.Family == EventFamily::Incident) {
            columns += ", ComplaintType";
            values += QString(", %1").arg(typeCode);
        }
        QCOMPARE(
            f.sql(
                QString("INSERT INTO %1 (%2) VALUES (%3)").arg(family.MainTable, columns, values)),
            QString());
        for (const QString &part : family.PartTables)
            QCOMPARE(
                f.sql(
                    QString("INSERT INTO %1 (%2) VALUES (%3)").arg(part, family.KeyColumn).arg(id)),
                QString());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), screenSize());
        const QString error = f.setUp();
        if (!error.isEmpty()) {
            if (f.db && f.db->mustFail())
                QFAIL(qPrintable(error));
            QSKIP(qPrintable(error));
        }
        m_messages = std::make_unique<Platform::RecordingMessageHandler>();
        // The main window as the program opens it: maximized, logged on.
        ResetGlobalVariables();
        delete GlobalParams;
        GlobalParams = nullptr;
        f.window = std::make_unique<TfrmMain>();
        f.window->CommandLine = {QStringLiteral("/USERID=ADMIN")};
        f.window->AutoActivate = false;
        Platform::maximize(f.window.get());
        f.window->show();
        f.window->FormActivate();
        QCoreApplication::processEvents();
        RegisterEditorOpeners();
    }

    void cleanupTestCase()
    {
        for (const TEventFamilyInfo &family : EventFamilies())
            SetEditorOpener(family.Family, nullptr);
        m_messages.reset();
        f.tearDown();
    }

    // The main window with its capture page: within the screen, its page
    // scrolling rather than its close button and scroll bar off screen.
    void mainWindow()
    {
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        const QString why = offScreen(f.window.get());
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QTest::mouseClick(f.window->PanelFront3, Qt::LeftButton);
        CaptureTest::chooseSite("North", "NTH01");
        TestSupport::drainModalChecks();
        const QString capture = offScreen(f.window.get());
        QVERIFY2(capture.isEmpty(), qPrintable(capture));
    }

    // The event list's page: its buttons, the event-type legend and the exit
    // button are in view without scrolling sideways.
    void mainPageButtonsInView()
    {
        TfrmMain &main = *f.window;
        main.pgMain->setCurrentWidget(main.TabAmendInsident);
        const QString why = offScreen(&main);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QStringList hidden;
        const QList<QWidget *> shown = {main.ExitButton, main.cmdHelp,      main.GroupBox10,
                                        main.BitBtn18,   main.DeleteButton, main.fnUpd,
                                        main.Button16};
        for (QWidget *w : shown) {
            const QString part = outOfView(w);
            if (!part.isEmpty())
                hidden << part;
        }
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join("; ")));
    }

    void editor_data()
    {
        QTest::addColumn<int>("code");
        QTest::newRow("complaint") << 1;
        QTest::newRow("incident") << 5;
        QTest::newRow("near miss") << 4;
        QTest::newRow("theft/loss") << 8;
        QTest::newRow("audit finding") << 9;
        QTest::newRow("maintenance") << 11;
    }

    // Each record editor as the event list opens it.
    void editor()
    {
        QFETCH(int, code);
        const TEventFamilyInfo &family = *EventFamilyOfType(code);
        const int id = 960 + code;
        addEvent(family, code, id);
        QString why = "not shown";
        TestSupport::whenModal([&why](QDialog *dialog) {
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            why = offScreen(dialog);
            dialog->done(QDialog::Rejected);
        });
        QVERIFY(OpenEventOfType(code, QString("NTH01%1").arg(id), id, true));
        TestSupport::drainModalChecks();
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }

    void editorReopened_data()
    {
        QTest::addColumn<int>("code");
        QTest::newRow("complaint") << 1;
        QTest::newRow("audit finding") << 9;
        QTest::newRow("maintenance") << 11;
    }

    // The editors that open at their own size, opened again and again
    // (RENDAK_SCREENFIT_OPENS times): however late the window manager's
    // answers come, none opens smaller than its least size, nor passes a
    // wrong frame on to the next.
    void editorReopened()
    {
        QFETCH(int, code);
        const int opens = qEnvironmentVariableIntValue("RENDAK_SCREENFIT_OPENS");
        if (opens < 1)
            QSKIP("RENDAK_SCREENFIT_OPENS is not set");
        const TEventFamilyInfo &family = *EventFamilyOfType(code);
        const int id = 980 + code;
        addEvent(family, code, id);
        QStringList faults;
        for (int open = 1; open <= opens; ++open) {
            QString why = "not shown";
            TestSupport::whenModal([&why](QDialog *dialog) {
                QVERIFY(QTest::qWaitForWindowExposed(dialog));
                why = offScreen(dialog);
                dialog->done(QDialog::Rejected);
            });
            QVERIFY(OpenEventOfType(code, QString("NTH01%1").arg(id), id, true));
            TestSupport::drainModalChecks();
            if (!why.isEmpty())
                faults << QString("open %1: %2").arg(open).arg(why);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
    }

    void dialog_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<bool>("fitsAsDesigned"); // keeps its own size on both screens
        QTest::newRow("system information") << "SystemInfo" << false;
        QTest::newRow("addendums") << "Addendum" << true;
        QTest::newRow("zone/site finder") << "FindRegionSite" << true;
        QTest::newRow("employee finder") << "FindEmployee" << true;
        QTest::newRow("event e-mail") << "SendEmail" << false;
        QTest::newRow("events taken") << "ShowTaken" << false;
        QTest::newRow("report filter") << "Cons" << false;
        QTest::newRow("templates") << "Templates" << false;
    }

    // The other windows, shown as their buttons show them (non-modally
    // here); one that fits keeps its size and has no scrolling page.
    void dialog()
    {
        QFETCH(QString, form);
        QFETCH(bool, fitsAsDesigned);
        std::unique_ptr<QWidget> own;
        QWidget *window = nullptr;
        if (form == "SystemInfo")
            own = std::make_unique<TfrmSystemInfo>();
        else if (form == "ShowTaken")
            own = std::make_unique<TfrmShowTaken>();
        else if (form == "Cons")
            own = std::make_unique<TfrmCons>();
        else if (form == "Templates")
            own = std::make_unique<TfrmTemplates>();
        else if (form == "Addendum")
            window = frmAddendum;
        else if (form == "FindRegionSite")
            window = frmFindRegionSite;
        else if (form == "FindEmployee")
            window = frmFindEmployee;
        else if (form == "SendEmail")
            window = frmKSendEmail;
        if (own)
            window = own.get();
        QVERIFY(window);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QString why = offScreen(window);
        const bool scrolls = window->findChild<QScrollArea *>("ClientScrollArea") != nullptr;
        window->hide();
        QVERIFY2(why.isEmpty(), qPrintable(why));
        if (fitsAsDesigned)
            QVERIFY(!scrolls);
    }
};

int main(int argc, char **argv)
{
    // The offscreen platform's one screen, of the size asked for.
    const QSize size = screenSize();
    const QString config = QDir::temp().filePath(
        QString("rendak-screen-%1.json").arg(QCoreApplication::applicationPid()));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return 2;
    file.write(QString("{\"screens\": [{\"name\": \"small\", \"x\": 0, \"y\": 0, \"width\": %1, "
                       "\"height\": %2, \"logicalDpi\": 96, \"dpr\": 1}]}")
                   .arg(size.width())
                   .arg(size.height())
                   .toUtf8());
    file.close();
    // On a real X server (the screen's size is the server's) the platform stays.
    if (qgetenv("QT_QPA_PLATFORM") != "xcb")
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toUtf8());
    int result = 0;
    {
        QApplication app(argc, argv);
        TestScreenFit test;
        QTEST_SET_MAIN_SOURCE_PATH
        result = QTest::qExec(&test, argc, argv);
    }
    QFile::remove(config);
    return result;
}

#include "tst_screenfit.moc"
