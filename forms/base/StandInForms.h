#pragma once

// Forms the start-up creates whose screens are not built yet. Each stands in
// with its class, instance name and caption until the real form replaces it
// (remove its line here and include the real header in Startup.cpp). Opening
// a stand-in says so instead of showing an empty window.

#include "forms/base/kBase.h"

#include <QDialog>

// "This screen is not available yet.", titled with the screen's caption.
void ShowScreenNotAvailable(const QString &caption);

#define RENDAK_STAND_IN(Base, Class, Instance, Caption)                                            \
    class Class : public Base                                                                      \
    {                                                                                              \
    public:                                                                                        \
        explicit Class(QWidget *parent = nullptr) : Base(parent)                                   \
        {                                                                                          \
            setObjectName(QStringLiteral(#Instance));                                              \
            setWindowTitle(QStringLiteral(Caption));                                               \
        }                                                                                          \
        int exec() override                                                                        \
        {                                                                                          \
            ShowScreenNotAvailable(windowTitle());                                                 \
            return QDialog::Rejected;                                                              \
        }                                                                                          \
        void open() override { ShowScreenNotAvailable(windowTitle()); }                            \
        void setVisible(bool visible) override                                                     \
        {                                                                                          \
            if (visible)                                                                           \
                ShowScreenNotAvailable(windowTitle());                                             \
            else                                                                                   \
                Base::setVisible(false);                                                           \
        }                                                                                          \
    };                                                                                             \
    extern Class *Instance;

RENDAK_STAND_IN(TfrmKBase, TfrmPrintCoverPage, frmPrintCoverPage, "Cover Page")
RENDAK_STAND_IN(QDialog, TfrmSupplierEmail, frmSupplierEmail, "Supplier Email")

// The rich-text actions' resource module: no window of its own.
class TrvActionsResource : public QObject
{
public:
    explicit TrvActionsResource(QObject *parent = nullptr) : QObject(parent)
    {
        setObjectName(QStringLiteral("rvActionsResource"));
    }
};
extern TrvActionsResource *rvActionsResource;

#undef RENDAK_STAND_IN
