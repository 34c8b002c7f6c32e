#include "editors/audit_complaint_maint/ArtisanSchedule.h"
#include "editors/incident/UpdAssets.h"
#include "main/ShowTaken.h"
#include "main/Spawn.h"
#include "procedures/DASconf.h"
#include "procedures/DASedit.h"
#include "procedures/DASrsn.h"
#include "procedures/Zoom.h"
#include "procedures/templ.h"
#include "reports/ConsFilter.h"
#include "services/TypeEmail.h"
#include "tests/support/CaptureWindow.h"

#include <QLabel>
#include <QSpinBox>
#include <QTextEdit>

// Each window and capture page opens with the keyboard in its first field,
// whichever control was first made or last had the focus, and Tab goes on
// to the next field as shown.

namespace {

QString focusName()
{
    QWidget *w = QApplication::focusWidget();
    if (!w)
        return QStringLiteral("<nothing>");
    // The text box of a list or number box stands for that box.
    if (w->parentWidget() && w->parentWidget()->focusProxy() == w)
        w = w->parentWidget();
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                     : w->objectName();
}

// The control one Tab press takes the keyboard to.
QString afterTab()
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    return focusName();
}

// Opens dialog modally as the program does, runs steps once it is the
// active window and closes it.
void whileOpen(QDialog &dialog, const std::function<void()> &steps)
{
    bool ran = false;
    QTimer::singleShot(0, [&] {
        // What the showing posted runs before any key the user types.
        if (QApplication::activeModalWidget() == &dialog && QTest::qWaitForWindowActive(&dialog)) {
            QCoreApplication::processEvents();
            steps();
        }
        ran = true;
        if (dialog.isVisible())
            dialog.done(QDialog::Rejected);
    });
    dialog.exec();
    QCoreApplication::processEvents();
    QVERIFY2(ran, "the dialog never came up");
}

// A row of a table of where the keyboard starts (first) and where one Tab
// takes it (next; not checked when empty).
void row(const char *name, const char *opened, const char *first, const char *next = "")
{
    QTest::newRow(name) << QString(opened) << QString(first) << QString(next);
}

// The asset dialog as the theft/loss editor's "Add" opens it.
std::unique_ptr<TfrmAssets> newAsset()
{
    auto dialog = std::make_unique<TfrmAssets>();
    dialog->EnsureBuilt();
    dialog->LabelType->setText("ADD");
    dialog->LabelID->setText("0");
    dialog->LabelInsuranceID->setText("1");
    return dialog;
}

} // namespace

class TestFirstField : public QObject
{
    Q_OBJECT

    CaptureTest::Fixture f;
    std::unique_ptr<Platform::RecordingMessageHandler> m_messages;

    // The form of the row, made and filled as its opener does.
    std::unique_ptr<QDialog> make(const QString &form)
    {
        if (form == "Assets")
            return newAsset();
        if (form == "ShowTaken")
            return std::make_unique<TfrmShowTaken>();
        if (form == "Cons")
            return std::make_unique<TfrmCons>();
        if (form == "Templates")
            return std::make_unique<TfrmTemplates>();
        if (form == "Zoom")
            return std::make_unique<TfrmZoom>();
        if (form == "DASedit")
            return std::make_unique<TfrmDASedit>();
        if (form == "DASrsn")
            return std::make_unique<TfrmDASrsn>();
        if (form == "DASconf")
            return std::make_unique<TfrmDASconf>();
        if (form == "TypeEmail")
            return std::make_unique<TfrmTypeEmail>();
        if (form == "Spawn")
            return std::make_unique<TfrmSpawn>();
        if (form == "ArtisanSchedule")
            return std::make_unique<TfrmArtisanSchedule>();
        return nullptr;
    }

    QDialog *shared(const QString &form)
    {
        if (form == "Addendum")
            return frmAddendum;
        if (form == "ShowMemo")
            return frmShowMemo;
        return nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        const QString error = f.setUp();
        if (!error.isEmpty()) {
            if (f.db && f.db->mustFail())
                QFAIL(qPrintable(error));
            QSKIP(qPrintable(error));
        }
        m_messages = std::make_unique<Platform::RecordingMessageHandler>();
        f.openWindow();
    }

    void cleanupTestCase()
    {
        m_messages.reset();
        f.tearDown();
    }

    void dialog_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("next");
        row("asset", "Assets", "EditAssetNumber", "EditQuantity");
        row("events taken", "ShowTaken", "InsidentGrid");
        row("report filter", "Cons", "StringGridZones");
        row("templates", "Templates", "TempGrid");
        row("procedure tree", "Zoom", "TreeView1");
        row("change request", "DASedit", "RichViewEdit1");
        row("change reason", "DASrsn", "dfReason", "Memo1");
        row("change confirmation", "DASconf", "dfCaseNo");
        row("e-mail", "TypeEmail", "EditTo", "EditSubject");
        row("spawned event", "Spawn", "ComboInEx");
        row("artisan schedule", "ArtisanSchedule", "EditStartDate");
        row("addendums", "Addendum", "EditDesc1", "EditFile1");
        row("memo", "ShowMemo", "MemoDisplay");
    }

    // Each showing, also after the keyboard was moved on in the last one.
    void dialog()
    {
        QFETCH(QString, form);
        QFETCH(QString, first);
        QFETCH(QString, next);
        std::unique_ptr<QDialog> own = make(form);
        QDialog *dialog = own ? own.get() : shared(form);
        QVERIFY(dialog);
        for (int showing = 1; showing <= 2; ++showing) {
            QString at, then;
            whileOpen(*dialog, [&] {
                at = focusName();
                then = afterTab();
            });
            QCOMPARE(at, first);
            if (!next.isEmpty())
                QCOMPARE(then, next);
        }
    }

    // "A-100", Tab, "2", Tab, "Laptop": each in its field, as the dialog
    // shows them from the top.
    void assetTypingFollowsTheFields()
    {
        const std::unique_ptr<TfrmAssets> dialog = newAsset();
        whileOpen(*dialog, [] {
            QTest::keyClicks(QApplication::focusWidget(), "A-100");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::keyClicks(QApplication::focusWidget(), "2");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::keyClicks(QApplication::focusWidget(), "Laptop");
        });
        QCOMPARE(dialog->EditAssetNumber->text(), QString("A-100"));
        QCOMPARE(dialog->EditQuantity->value(), 2);
        QCOMPARE(dialog->EditDescription->toPlainText(), QString("Laptop"));
    }

    void capturePage_data()
    {
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("next");
        row("audit finding", "PanelFront1", "EditAuditor");
        row("injuries", "PanelFront2", "ComboInjuryType");
        row("complaint", "PanelFront3", "ComboInEx");
        row("near miss", "PanelFront4", "ComboInsRating");
        row("damage", "PanelFront5", "ComboInjuryType");
        row("theft/loss", "PanelFront6", "ComboTheftLoss");
        row("maintenance", "PanelFront11", "ComboMaintInEx");
        row("event list", "PanelFront9", "FilterDateFrom");
    }

    // A front panel reached by Tab and opened with Enter: the page it opens
    // has the keyboard, not the panel that is gone or the tab bar.
    void capturePage()
    {
        QFETCH(QString, panel);
        QFETCH(QString, first);
        QFETCH(QString, next);
        TfrmMain &main = *f.window;
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        auto *front = main.findChild<QWidget *>(panel);
        QVERIFY(front);
        front->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), front);
        QTest::keyClick(front, Qt::Key_Return);
        QCoreApplication::processEvents();
        const QString at = focusName();
        const QString then = afterTab();
        main.ExitButtonClick();
        QCOMPARE(at, first);
        if (!next.isEmpty())
            QCOMPARE(then, next);
    }
};

QTEST_MAIN(TestFirstField)
#include "tst_firstfield.moc"
