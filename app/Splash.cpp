/*
 * Builds the start-up window, a picture above a progress bar, and swaps the picture for a badge
 * image when one can be read. The constructor puts a drawn picture in place first, so every early
 * return in FormShow still leaves something to show. The bar is moved from outside, through the
 * public ProgressBar1.
 */
#include "app/Splash.h"

#include "data/GParm.h"
#include "platform/core/paths.h"

#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QVBoxLayout>

TfrmSplash *frmSplash = nullptr;

namespace {

// The splash's own picture, used when the badge folder has none.
QPixmap defaultPicture()
{
    QPixmap pixmap(480, 240);
    pixmap.fill(QColor(0x0D, 0x71, 0xC1));
    QPainter p(&pixmap);
    p.setPen(Qt::white);
    QFont font(QStringLiteral("Liberation Sans"), 28, QFont::Bold);
    p.setFont(font);
    // Leaving out the bottom 40 pixels centres the title at y = 100; the smaller line uses y 80 to
    // 240 and so centres at 160.
    p.drawText(pixmap.rect().adjusted(0, 0, 0, -40), Qt::AlignCenter, QStringLiteral("Rendak"));
    font.setPointSize(12);
    font.setBold(false);
    p.setFont(font);
    p.drawText(pixmap.rect().adjusted(0, 80, 0, 0), Qt::AlignCenter,
               QStringLiteral("Safety, security and quality events"));
    return pixmap;
}

} // namespace

TfrmSplash::TfrmSplash(QWidget *parent) : TfrmKBase(parent)
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(QStringLiteral("Rendak is loading...  Please wait"));
    auto *layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    Image1 = new QLabel(ClientArea());
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setPixmap(defaultPicture());
    layout->addWidget(Image1, 1);
    ProgressBar1 = new QProgressBar(ClientArea());
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // 46 is the last position in the start-up's step list, so the two must change together.
    ProgressBar1->setRange(0, 46);
    ProgressBar1->setValue(0);
    layout->addWidget(ProgressBar1);
    resize(480, 300);
}

void TfrmSplash::FormShow()
{
    TfrmKBase::FormShow();
    if (!IniSettings)
        return;
    const QString file =
        Platform::findCaseInsensitive(IniSettings->Badgepath, QStringLiteral("RDBadge.JPG"));
    if (!QFileInfo(file).isFile())
        return;
    const QPixmap badge(file);
    if (badge.isNull())
        return;
    // The target is at least 480 x 240 even while the label is smaller; a 960 x 480 badge then
    // becomes 480 x 240.
    Image1->setPixmap(badge.scaled(Image1->size().expandedTo(QSize(480, 240)), Qt::KeepAspectRatio,
                                   Qt::SmoothTransformation));
    BadgeLoaded = true;
}
