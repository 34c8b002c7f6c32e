/*
 * Builds a dialog with a heading, four blank radio buttons, one marked ALL, and an OK button. The
 * constructor does all the work: the heading and the four radios have no text until a caller sets
 * it. OK merely accepts the dialog, so the answer has to be read from the ticks.
 */
#include "services/DetermineType.h"

#include "platform/gui/fit.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmDetermineType *frmDetermineType = nullptr;

TfrmDetermineType::TfrmDetermineType(QWidget *parent) : TfrmKBase(parent)
{
    setObjectName(QStringLiteral("frmDetermineType"));
    setWindowTitle(QStringLiteral("Determine the Type to filter"));
    auto *layout = new QVBoxLayout(ClientArea());

    LabelType = new QLabel(ClientArea());
    LabelType->setObjectName(QStringLiteral("LabelType"));
    QFont font = LabelType->font();
    font.setBold(true);
    font.setPixelSize(16);
    LabelType->setFont(font);
    layout->addWidget(LabelType);

    // The radios share one parent, which makes them exclusive in Qt: ticking one unticks the
    // others.
    auto radio = [this, layout](const char *name, const QString &caption) {
        auto *button = new QRadioButton(caption, ClientArea());
        button->setObjectName(QLatin1String(name));
        layout->addWidget(button);
        return button;
    };
    Radio1 = radio("Radio1", QString());
    Radio2 = radio("Radio2", QString());
    Radio3 = radio("Radio3", QString());
    Radio4 = radio("Radio4", QString());
    RadioAll = radio("RadioAll", QStringLiteral("ALL"));
    // Ticked at construction only; a later showing of the same instance keeps the last ticks
    // unless they are set again.
    RadioAll->setChecked(true);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BitBtn1 = new QPushButton(QStringLiteral("OK"), ClientArea());
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    buttons->addWidget(BitBtn1);
    layout->addLayout(buttons);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    Platform::resizeToDesign(this, 300, 240);
}
