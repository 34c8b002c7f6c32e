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
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QScrollArea>
#include <QShortcut>
#include <QShowEvent>
#include <QTableWidget>
#include <QTemporaryFile>
#include <QVBoxLayout>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

namespace {

// A plain file name: the part of a path after its last separator.
QString baseName(const QString &path)
{
    const int slash = qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(slash + 1);
}

// Whether two files hold the same bytes; sizes first.
bool sameContent(const QString &a, const QString &b)
{
    if (QFileInfo(a).size() != QFileInfo(b).size())
        return false;
    QFile fa(a), fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
        return false;
    for (;;) {
        const QByteArray chunk = fa.read(1 << 16);
        if (chunk.isEmpty())
            return fa.error() == QFileDevice::NoError && fb.read(1).isEmpty() &&
                   fb.error() == QFileDevice::NoError;
        if (fb.read(chunk.size()) != chunk)
            return false;
    }
}

// The name of the folder's file that is name, however its case is spelt (a
// stored name is matched so, and so is a file on a shared folder); empty
// when there is none.
QString entryNamed(const QString &folder, const QString &name)
{
    const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden |
                                                       QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    return QString();
}

// The n-th fresh name for name (n from 2): "_n" before the extension, the
// stem cut so that the whole keeps within maxLength.
QString freshName(const QString &name, int n, int maxLength)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString suffix = QLatin1Char('_') + QString::number(n);
    QString ext = dot > 0 ? name.mid(dot) : QString();
    QString stem = dot > 0 ? name.left(dot) : name;
    if (ext.size() > maxLength - int(suffix.size()) - 1)
        ext = ext.left(qMax(0, maxLength - int(suffix.size()) - 1));
    stem = stem.left(qMax(0, maxLength - int(suffix.size()) - int(ext.size())));
    return stem + suffix + ext;
}

// How placing a copy under its name ended.
enum class Placed { Done, Taken, Failed };

// Whether an errno of renameat2 says the file system has no no-replace rename.
bool noNoReplaceRename(int error)
{
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP;
}

// Whether an errno of link says the file system has no hard links.
bool noHardLinks(int error)
{
    return error == EPERM || error == EOPNOTSUPP || error == ENOSYS;
}

// Writes all of size bytes, resuming after a signal or a short write.
bool writeAll(int fd, const char *data, ssize_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(size));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

// Copies the bytes of the open file from into the open file to.
bool copyBytes(int from, int to)
{
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(from, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        if (!writeAll(to, buffer, got))
            return false;
    }
}

// The temporary copy from put in place as to where the file system can
// neither rename without replacing nor link: to is created exclusively, so
// that a file already there is never touched, and filled from the temporary
// copy, which goes afterwards. A failed fill removes to, which is then ours.
Placed placeByExclusiveCopy(const QByteArray &from, const QByteArray &to, QString *errorText)
{
    struct stat info = {};
    const int in = ::open(from.constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0 || ::fstat(in, &info) != 0) {
        *errorText = QStringLiteral("%1: %2").arg(QFile::decodeName(from),
                                                  QString::fromLocal8Bit(strerror(errno)));
        if (in >= 0)
            ::close(in);
        return Placed::Failed;
    }
    const int out =
        ::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, info.st_mode & 0777);
    if (out < 0) {
        const int error = errno;
        ::close(in);
        if (error == EEXIST)
            return Placed::Taken;
        *errorText = QStringLiteral("%1 cannot be written: %2")
                         .arg(QFile::decodeName(to), QString::fromLocal8Bit(strerror(error)));
        return Placed::Failed;
    }
    // The mode the temporary copy has, whatever the umask took away; a file
    // system without modes refuses, which changes nothing.
    (void)::fchmod(out, info.st_mode & 0777);
    const bool copied = copyBytes(in, out);
    const int error = errno;
    ::close(in);
    // A network file system may report a failed write only when closed.
    const bool closed = ::close(out) == 0;
    if (!copied || !closed) {
        ::unlink(to.constData());
        *errorText = QStringLiteral("%1 could not be written whole: %2")
                         .arg(QFile::decodeName(to),
                              QString::fromLocal8Bit(strerror(copied ? errno : error)));
        return Placed::Failed;
    }
    ::unlink(from.constData());
    return Placed::Done;
}

// Puts the temporary copy from in place as to unless to exists: a file
// another workstation puts there meanwhile is never replaced. A rename that
// refuses to replace, else a hard link, else an exclusive create and copy.
Placed placeCopy(const QString &from, const QString &to, QString *errorText)
{
    const QByteArray f = QFile::encodeName(from);
    const QByteArray t = QFile::encodeName(to);
    if (KBase::BeforePlacingCopyForTests)
        KBase::BeforePlacingCopyForTests(to);
    if (!KBase::NoRenameOrLinkForTests) {
        if (::renameat2(AT_FDCWD, f.constData(), AT_FDCWD, t.constData(), RENAME_NOREPLACE) == 0)
            return Placed::Done;
        int error = errno;
        if (noNoReplaceRename(error)) {
            if (::link(f.constData(), t.constData()) == 0) {
                ::unlink(f.constData());
                return Placed::Done;
            }
            error = errno;
        }
        if (error == EEXIST)
            return Placed::Taken;
        if (!noNoReplaceRename(error) && !noHardLinks(error)) {
            *errorText = QStringLiteral("%1 cannot be written: %2")
                             .arg(to, QString::fromLocal8Bit(strerror(error)));
            return Placed::Failed;
        }
    }
    return placeByExclusiveCopy(f, t, errorText);
}

// The source copied whole into a new temporary file of folder; its path, or
// empty with the reason in errorText.
QString temporaryCopy(const QString &source, const QString &folder, QString *errorText)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        *errorText = QStringLiteral("%1: %2").arg(source, in.errorString());
        return QString();
    }
    QTemporaryFile out(folder + QStringLiteral("/.copy-XXXXXX"));
    if (!out.open()) {
        *errorText = QStringLiteral("cannot write into %1: %2").arg(folder, out.errorString());
        return QString();
    }
    // Read to the end the read says, not the size the file claims.
    bool whole = true;
    for (;;) {
        const QByteArray chunk = in.read(1 << 16);
        if (chunk.isEmpty()) {
            whole = in.error() == QFileDevice::NoError;
            break;
        }
        if (out.write(chunk) != chunk.size()) {
            whole = false;
            break;
        }
    }
    whole = whole && out.flush();
    if (!whole) {
        *errorText = QStringLiteral("%1 could not be copied into %2").arg(source, folder);
        return QString();
    }
    // Readable as the source is, and never only by this user: the case
    // folder is shared.
    out.setPermissions(in.permissions() | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    out.setAutoRemove(false);
    return out.fileName();
}

} // namespace

namespace KBase {

bool NoRenameOrLinkForTests = false;
std::function<void(const QString &path)> BeforePlacingCopyForTests;

QString StoredFileName(const QString &sourcePath)
{
    QString name = baseName(sourcePath);
    if (name.size() < 30)
        return name;
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    QString ext = dot >= 0 ? name.mid(dot, 20) : name.left(20);
    const QDateTime now = Platform::Clock::now();
    const QString stamp =
        QString::number(now.date().year() % 100).rightJustified(2, QLatin1Char('0')) +
        QString::number(now.date().dayOfYear()) + QLatin1Char('_') +
        QString::number(now.time().msecsSinceStartOfDay() / 1000);
    // The file-name columns hold 30 characters: an extension too long for
    // the rule is cut so that the name stays within 29.
    const int room = 29 - 1 - int(stamp.size());
    if (ext.size() > room)
        ext = ext.left(room);
    const int keep = 17 - int(ext.size());
    return (keep > 0 ? name.left(keep) : QString()) + QLatin1Char('_') + stamp + ext;
}

QString CopyIntoFolder(const QString &sourcePath, const QString &folder, const QString &name,
                       QString *errorText)
{
    QString ignored;
    QString &error = errorText ? *errorText : ignored;
    QString dir = folder;
    while (dir.size() > 1 && dir.endsWith(QLatin1Char('/')))
        dir.chop(1);
    const QFileInfo source(sourcePath);
    if (!source.isFile()) {
        error = QStringLiteral("%1 is not a file that can be read.").arg(sourcePath);
        return QString();
    }
    if (Platform::isHeldFile(sourcePath)) {
        error = Platform::heldFileText(sourcePath);
        return QString();
    }
    if (!QFileInfo(dir).isDir()) {
        error = QStringLiteral("%1 is not a folder.").arg(dir);
        return QString();
    }
    // The file chosen is the one in place: nothing to copy.
    if (source.canonicalFilePath() == QFileInfo(dir + QLatin1Char('/') + name).canonicalFilePath())
        return name;

    // A name the folder holds is taken again only for the same file; a
    // different one goes in under a fresh name, since a slot (maybe another
    // workstation's, not yet saved) names the file there.
    QString temporary;
    const auto dropTemporary = qScopeGuard([&] {
        if (!temporary.isEmpty())
            QFile::remove(temporary);
    });
    constexpr int MaxTries = 10000;
    for (int n = 1; n <= MaxTries; ++n) {
        const QString candidate = n == 1 ? name : freshName(name, n, 29);
        const QString existing = entryNamed(dir, candidate);
        if (!existing.isEmpty()) {
            const QString path = dir + QLatin1Char('/') + existing;
            if (QFileInfo(path).isFile() && !Platform::isHeldFile(path) &&
                sameContent(sourcePath, path))
                return existing;
            continue;
        }
        if (temporary.isEmpty()) {
            temporary = temporaryCopy(sourcePath, dir, &error);
            if (temporary.isEmpty())
                return QString();
        }
        // Never over a file: one that came meanwhile under this name is
        // looked at again as above.
        switch (placeCopy(temporary, dir + QLatin1Char('/') + candidate, &error)) {
        case Placed::Done:
            temporary.clear();
            return candidate;
        case Placed::Failed:
            return QString();
        case Placed::Taken:
            --n; // the same name is looked at again
            break;
        }
    }
    error = QStringLiteral("%1 has no free name for %2.").arg(dir, name);
    return QString();
}

QString CopyFileToFolder(const QString &sourcePath, const QString &folder, QString *errorText)
{
    return CopyIntoFolder(sourcePath, folder, StoredFileName(sourcePath), errorText);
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
