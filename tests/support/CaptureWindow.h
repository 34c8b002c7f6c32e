#pragma once

// A logged-on main window on a fresh demo database, with the lookup and
// memo dialogs the capture pages open, for tests that fill the pages as a
// user does.

#include "data/DataMod.h"
#include "data/GParm.h"
#include "data/kGlobalVariables.h"
#include "forms/base/kCommon.h"
#include "main/CapturePages.h"
#include "main/FrontPanel.h"
#include "main/Main.h"
#include "platform/core/clock.h"
#include "platform/core/messages.h"
#include "services/Addendum.h"
#include "services/Commontrn.h"
#include "services/FindEmployee.h"
#include "services/FindRegionSite.h"
#include "services/GetMasterItem.h"
#include "services/SendEmail.h"
#include "services/ShowMemo.h"
#include "tests/support/MainWindow.h"
#include "tests/support/Modal.h"
#include "tests/support/TestDb.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace CaptureTest {

using TestSupport::whenModal;

// The capture's attached-files dialog, once it opens after the notices.
inline void whenFilesDialog(const std::function<void(QDialog *)> &act)
{
    TestSupport::whenModalNamed(QStringLiteral("frmAddendum"), act);
}

// The zone/site finder: the row of siteCode under zoneDesc, then "Use Selected Record".
inline void chooseSite(const QString &zoneDesc, const QString &siteCode)
{
    whenModal([zoneDesc, siteCode](QDialog *) {
        frmFindRegionSite->ComboZone->setCurrentText(zoneDesc);
        frmFindRegionSite->ComboZoneChange();
        // The editable zone list may refill the grid once more on its own.
        QCoreApplication::processEvents();
        QTableWidget *grid = frmFindRegionSite->ProfGrid1;
        // The user goes to the list first: the zone box, left, lists its zone.
        grid->setFocus();
        QCoreApplication::processEvents();
        for (int row = 0; row < grid->rowCount(); ++row) {
            if (grid->item(row, 2) && grid->item(row, 2)->text() == siteCode)
                grid->setCurrentCell(row, 2);
        }
        QTest::mouseClick(frmFindRegionSite->BitBtn1, Qt::LeftButton);
    });
}

// The employee finder: the first employee whose surname holds surname, then OK.
inline void chooseEmployee(const QString &surname)
{
    whenModal([surname](QDialog *) {
        frmFindEmployee->EditSurname->setText(surname);
        QTest::mouseClick(frmFindEmployee->Button1, Qt::LeftButton);
        frmFindEmployee->ProfGrid1->setCurrentCell(0, 0);
        QTest::mouseClick(frmFindEmployee->BitBtn1, Qt::LeftButton);
    });
}

class Fixture
{
public:
    std::unique_ptr<TestSupport::FreshDatabase> db;
    std::unique_ptr<TfrmMain> window;
    QTemporaryDir dir;
    QString oldDir;

    // Empty when ready; else why not (the caller skips or fails).
    QString setUp()
    {
        db = std::make_unique<TestSupport::FreshDatabase>(true);
        if (!db->error().isEmpty())
            return db->error();
        oldDir = db->enterFolder(
            dir.path(), QString("[DataPaths]\nAddendumPath=%1\n").arg(dir.filePath("addendums")));
        if (oldDir.isEmpty())
            return QStringLiteral("cannot write KAVI.INI");
        createForms();
        return QString();
    }

    // The dialogs the capture pages open; setUp makes them. Alone: for a
    // workstation of the test program that uses a database made elsewhere.
    void createForms()
    {
        frmKCommon = new TfrmKCommon;
        frmCommonTrn = new TfrmCommonTrn;
        frmKSendEmail = new TfrmKSendEmail;
        frmFindRegionSite = new TfrmFindRegionSite;
        frmFindRegionSite->EnsureBuilt();
        frmFindEmployee = new TfrmFindEmployee;
        frmFindEmployee->EnsureBuilt();
        frmGetMasterItem = new TfrmGetMasterItem;
        frmGetMasterItem->EnsureBuilt();
        frmShowMemo = new TfrmShowMemo;
        frmAddendum = new TfrmAddendum;
        frmAddendum->EnsureBuilt();
    }

    void tearDown()
    {
        window.reset();
        for (QWidget *form : std::initializer_list<QWidget *>{
                 frmAddendum, frmShowMemo, frmGetMasterItem, frmFindEmployee, frmFindRegionSite,
                 frmKSendEmail, frmCommonTrn, frmKCommon})
            delete form;
        frmAddendum = nullptr;
        frmShowMemo = nullptr;
        frmGetMasterItem = nullptr;
        frmFindEmployee = nullptr;
        frmFindRegionSite = nullptr;
        frmKSendEmail = nullptr;
        frmCommonTrn = nullptr;
        frmKCommon = nullptr;
        delete GlobalParams;
        GlobalParams = nullptr;
        delete IniSettings;
        IniSettings = nullptr;
        Platform::Clock::setReal();
        if (!oldDir.isEmpty())
            QDir::setCurrent(oldDir);
        db.reset();
    }

    // A new main window, logged on as ADMIN from the command line.
    void openWindow()
    {
        window.reset();
        window = TestSupport::OpenLoggedOnWindow();
    }

    template <class T> T *ctl(const char *name) const { return window->Ctl<T>(name); }
    TCapturePages *pages() const { return window->Pages(); }

    // Runs fixture SQL; the error text, empty when it ran.
    QString sql(const QString &text) { return db->exec(text); }

    // Every row of a statement, each column as text, as another workstation
    // reads them: a capture shows only once it is committed.
    static QList<QStringList> rows(const QString &select)
    {
        return TestSupport::readCommittedRows(select);
    }
};

} // namespace CaptureTest
