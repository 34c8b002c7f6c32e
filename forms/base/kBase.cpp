#include "forms/base/kBase.h"

#include "data/DataMod.h"
#include "data/GParm.h"
#include "forms/base/SystemInfo.h"
#include "forms/base/kCommon.h"
#include "platform/core/clock.h"
#include "platform/core/heldfiles.h"
#include "platform/grid/grid.h"
#include "platform/gui/colours.h"
#include "platform/gui/fit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QShortcut>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

// A plain frame rather than a QStatusBar: every form has one, and a status
// bar with its size grip costs more to create than the rest of most forms.
TBaseStatusBar::TBaseStatusBar(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("BaseStatusBar"));
    setToolTip(QStringLiteral("Double click to show System Info!"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 1, 2, 1);
    layout->setSpacing(6);
    const int widths[3] = {100, 20, 50};
    for (int i = 0; i < 3; ++i) {
        m_panels[i] = new QLabel(this);
        m_panels[i]->setObjectName(QStringLiteral("Panel%1").arg(i));
        m_panels[i]->setMinimumWidth(widths[i]);
        layout->addWidget(m_panels[i], i == 2 ? 1 : 0);
    }
}

QString TBaseStatusBar::PanelText(int panel) const
{
    return m_panels[panel]->text();
}

void TBaseStatusBar::SetPanelText(int panel, const QString &text)
{
    m_panels[panel]->setText(text);
}

void TBaseStatusBar::mouseReleaseEvent(QMouseEvent *event)
{
    QFrame::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        Q_EMIT Clicked();
}

void TBaseStatusBar::mouseDoubleClickEvent(QMouseEvent *event)
{
    QFrame::mouseDoubleClickEvent(event);
    Q_EMIT Clicked();
}

// ---------------------------------------------------------------------------

TfrmKBase::TfrmKBase(QWidget *parent) : TfrmKSuperBase(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("ClientArea"));
    layout->addWidget(m_client, 1);
    BaseStatusBar = new TBaseStatusBar(this);
    layout->addWidget(BaseStatusBar);
    connect(BaseStatusBar, &TBaseStatusBar::Clicked, this, &TfrmKBase::BaseStatusBarDblClick);
    // F1 opens the screen's help, as its help button does.
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this, [this] {
        for (QAbstractButton *help : findChildren<QAbstractButton *>(QStringLiteral("cmdHelp")))
            if (help->isVisible() && help->isEnabled()) {
                help->click();
                return;
            }
    });
}

void TfrmKBase::BuildWhenNeeded(std::function<void()> build)
{
    m_build = std::move(build);
}

void TfrmKBase::EnsureBuilt()
{
    if (!m_build)
        return;
    // Taken first: building may show nothing, but must never run twice.
    const std::function<void()> build = std::move(m_build);
    m_build = nullptr;
    build();
}

void TfrmKBase::setVisible(bool visible)
{
    if (visible)
        EnsureBuilt();
    TfrmKSuperBase::setVisible(visible);
}

void TfrmKBase::ScrollPage()
{
    auto *layout = qobject_cast<QBoxLayout *>(this->layout());
    // Once in a scroll area, the client stays there.
    if (!layout || m_client->parentWidget() != this)
        return;
    const int index = layout->indexOf(m_client);
    if (index < 0)
        return;
    layout->removeWidget(m_client);
    QScrollArea *area = Platform::pageScrollArea(m_client, this);
    area->setObjectName(QStringLiteral("ClientScrollArea"));
    layout->insertWidget(index, area, 1);
    area->show();
}

void TfrmKBase::showEvent(QShowEvent *event)
{
    TfrmKSuperBase::showEvent(event);
    // A restore from minimized is not a new showing of the form.
    if (event->spontaneous())
        return;
    FormShow();
    // What the form filled in may want more room than the screen has.
    Platform::keepOnScreen(this, [this] { ScrollPage(); });
}

void TfrmKBase::FormShow()
{
    if (BaseStatusBar->isHidden())
        return;
    const QString code = frmKCommon ? frmKCommon->StatusUserCode : QString();
    if (code.isEmpty()) {
        BaseStatusBar->SetPanelText(0, QString());
        BaseStatusBar->SetPanelText(1, QString());
        return;
    }
    BaseStatusBar->SetPanelText(
        0, code == QLatin1String("Unknown") ? QStringLiteral("Unknown Data Capture") : code);
    BaseStatusBar->SetPanelText(1, QString::number(frmKCommon->StatusLevel));
}

void TfrmKBase::BaseStatusBarDblClick()
{
    if (!frmSystemInfo)
        return;
    frmSystemInfo->SendingScreenCaption = windowTitle();
    frmSystemInfo->SendingScreenName = objectName();
    frmSystemInfo->exec();
}

QString TfrmKBase::CopyFileToFolder(const QString &sourcePath, const QString &folder)
{
    return KBase::CopyFileToFolder(sourcePath, folder);
}

bool TfrmKBase::ArtisanAvailable(const QString &artisanId)
{
    return KBase::ArtisanAvailable(artisanId);
}

bool TfrmKBase::ArtisanHasItem(int itemId, const QString &artisanId)
{
    return KBase::ArtisanHasItem(itemId, artisanId);
}

void TfrmKBase::LastClosedJobArtisans(int itemId, QStringList &list)
{
    list = KBase::LastClosedJobArtisans(itemId);
}

void TfrmKBase::ApplyGridScheme(QTableWidget *grid, bool fullOptions, int scheme)
{
    KBase::ApplyGridScheme(grid, fullOptions, scheme);
}

void TfrmKBase::ApplyGridColours(QTableWidget *grid, bool fullOptions)
{
    KBase::ApplyGridScheme(grid, fullOptions, GlobalParams ? GlobalParams->GRIDCOLORSCHEME : 0);
}

int TfrmKBase::LastSpaceBefore(const QString &text, int count)
{
    return KBase::LastSpaceBefore(text, count);
}

QString TfrmKBase::NormalizeFolder(const QString &folder)
{
    return ::NormalizeFolder(folder);
}

// ---------------------------------------------------------------------------

namespace KBase {

QString CopyFileToFolder(const QString &sourcePath, const QString &folder)
{
    const int slash =
        qMax(sourcePath.lastIndexOf(QLatin1Char('/')), sourcePath.lastIndexOf(QLatin1Char('\\')));
    QString name = sourcePath.mid(slash + 1);
    if (name.size() >= 30) {
        const int dot = name.lastIndexOf(QLatin1Char('.'));
        QString ext = dot >= 0 ? name.mid(dot, 20) : name.left(20);
        const QDateTime now = Platform::Clock::now();
        const QString stamp =
            QString::number(now.date().year() % 100).rightJustified(2, QLatin1Char('0')) +
            QString::number(now.date().dayOfYear()) + QLatin1Char('_') +
            QString::number(now.time().msecsSinceStartOfDay() / 1000);
        // The file-name columns hold 30 characters: an extension too long
        // for the rule is cut so that the name stays within 29.
        const int room = 29 - 1 - int(stamp.size());
        if (ext.size() > room)
            ext = ext.left(room);
        const int keep = 17 - int(ext.size());
        name = (keep > 0 ? name.left(keep) : QString()) + QLatin1Char('_') + stamp + ext;
    }
    QString target = folder;
    if (!target.endsWith(QLatin1Char('/')))
        target += QLatin1Char('/');
    target += name;

    const QFileInfo source(sourcePath);
    if (!source.isFile() || Platform::isHeldFile(sourcePath))
        return QString();
    if (source.canonicalFilePath() == QFileInfo(target).canonicalFilePath())
        return name; // already in place
    if (QFile::exists(target) && !QFile::remove(target))
        return QString();
    if (!QFile::copy(sourcePath, target))
        return QString();
    return name;
}

bool ArtisanAvailable(const QString &artisanId)
{
    TKAVIQuery &q = *DataWrapper->Queries[2];
    q.CloseQuery();
    q.SetSQLText(
        QStringLiteral("SELECT COUNT(*) FROM M_RD_MAINT_1 E, M_ARTISAN_MAINT A "
                       "WHERE E.MAINT_ID = A.MAINT_ID AND A.Artisan=? AND E.Status <> 'CLOSED'"));
    q.PrepareParams();
    q.BindString(1, artisanId);
    q.Execute();
    q.Fetch();
    return q.ColumnInteger(1) == 0;
}

bool ArtisanHasItem(int itemId, const QString &artisanId)
{
    TKAVIQuery &q = *DataWrapper->Queries[2];
    q.CloseQuery();
    q.SetSQLText(QStringLiteral("Select * FROM M_ARTISAN_ITEM WHERE ItemID=? AND Artisan=? "));
    q.PrepareParams();
    q.BindInteger(1, itemId);
    q.BindString(2, artisanId);
    q.Execute();
    return q.Fetch();
}

QStringList LastClosedJobArtisans(int itemId)
{
    QStringList list;
    TKAVIQuery &q = *DataWrapper->Queries[2];
    q.CloseQuery();
    q.SetSQLText(
        QStringLiteral("select RD.MAINT_ID FROM M_ITEM_MAINT IM, M_RD_MAINT_1 RD "
                       "WHERE RD.MAINT_ID = IM.MAINT_ID AND RD.Status = 'CLOSED' AND IM.ItemID = ? "
                       "ORDER BY CloseDate DESC"));
    q.PrepareParams();
    q.BindInteger(1, itemId);
    q.Execute();
    if (!q.Fetch())
        return list;
    const int job = q.ColumnInteger(1);
    q.CloseQuery();
    q.SetSQLText(QStringLiteral("SELECT * FROM M_ARTISAN_MAINT WHERE Maint_ID = ? "));
    q.PrepareParams();
    q.BindInteger(1, job);
    q.Execute();
    while (q.Fetch())
        list.append(q.ColumnString(2));
    return list;
}

GridScheme GridSchemeColours(int scheme)
{
    return Platform::Grid::schemeColours(scheme);
}

void ApplyGridScheme(QTableWidget *grid, bool fullOptions, int scheme)
{
    const GridScheme colours = GridSchemeColours(scheme);
    if (auto *ours = qobject_cast<Platform::Grid *>(grid)) {
        // Our grid stripes by display position, so sorting keeps the stripes.
        ours->setRowColours(colours);
    } else {
        // Data row i is the (i + 1)-th row under the headings.
        for (int row = 0; row < grid->rowCount(); ++row) {
            const QColor &colour = (row + 1) % 2 == 1 ? colours.odd : colours.even;
            for (int col = 0; col < grid->columnCount(); ++col) {
                QTableWidgetItem *item = grid->item(row, col);
                if (!item) {
                    item = new QTableWidgetItem;
                    grid->setItem(row, col, item);
                }
                item->setBackground(colour);
                item->setForeground(Platform::textColourOn(colour));
            }
        }
        grid->setShowGrid(false);
        QPalette palette = grid->palette();
        palette.setColor(QPalette::Highlight, colours.selection);
        palette.setColor(QPalette::Inactive, QPalette::Highlight, colours.selection);
        grid->setPalette(palette);
    }
    if (!fullOptions)
        return;
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->setWordWrap(true);
    grid->horizontalHeader()->setSectionsClickable(true);
    grid->horizontalHeader()->setSortIndicatorShown(true);
    grid->setSortingEnabled(true);
    grid->resizeRowsToContents();
}

int LastSpaceBefore(const QString &text, int count)
{
    for (int p = qMin(count, int(text.size())); p >= 1; --p) {
        if (text.at(p - 1) == QLatin1Char(' '))
            return p;
    }
    return count;
}

} // namespace KBase
