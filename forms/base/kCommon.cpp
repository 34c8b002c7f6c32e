/*
 * Defines the frmKCommon pointer, which the constructor itself leaves unset.
 */
#include "forms/base/kCommon.h"

TfrmKCommon *frmKCommon = nullptr;

TfrmKCommon::TfrmKCommon(QWidget *parent) : TfrmKBase(parent)
{
    setObjectName(QStringLiteral("frmKCommon"));
}
