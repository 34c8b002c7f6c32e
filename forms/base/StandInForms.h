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
RENDAK_STAND_IN(TfrmKBase, TfrmPrintL3, frmPrintL3, "Controlled Document")
RENDAK_STAND_IN(TfrmKBase, TfrmPrintL3Landscape, frmPrintL3Landscape,
                "Controlled Document (Landscape)")
RENDAK_STAND_IN(TfrmKBase, TfrmUpdMaint, frmUpdMaint, "KAVI - Maintenance")
RENDAK_STAND_IN(TfrmKBase, TfrmFindEmployeeArtisan, frmFindEmployeeArtisan, "Find Artisan")
RENDAK_STAND_IN(TfrmKBase, TfrmArtisanSchedule, frmArtisanSchedule, "Artisan Schedule")
RENDAK_STAND_IN(TfrmKBase, TfrmMaintShelf, frmMaintShelf, "Items Due for Maintenance")
RENDAK_STAND_IN(TfrmKBase, TfrmTemplates, frmTemplates, "Forms Generated")
RENDAK_STAND_IN(TfrmKBase, TfrmPrintAnnexure, frmPrintAnnexure, "Annexure 2")
RENDAK_STAND_IN(TfrmKBase, TfrmZoom, frmZoom, "Procedures")
RENDAK_STAND_IN(TfrmKBase, TfrmDASrsn, frmDASrsn, "DAS Reason")
RENDAK_STAND_IN(TfrmKBase, TfrmDASconf, frmDASconf, "DAS Confirmation")
RENDAK_STAND_IN(TfrmKBase, TfrmPrintAuditMax1, frmPrintAuditMax1, "Audit Finding")
RENDAK_STAND_IN(TfrmKBase, TfrmDASedit, frmDASedit, "DAS Draft Edit Screen")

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
