#pragma once

#include "forms/base/PageBuild.h"
#include "platform/gui/namedcontrol.h"

#include <QColor>
#include <QWidget>

class QGroupBox;
class QLabel;
class QTabWidget;

// The capture pages of the main window: one page, or one set of pages, per
// event family, and the hidden "Event Type" group whose radio tells which
// family is being captured. Controls are reached by their object names
// through Control<T>().
class TCapturePages : public QWidget
{
    Q_OBJECT
public:
    explicit TCapturePages(QWidget *parent = nullptr);

    // The pages: TabComplaint, TabComplaint2, TabInsident, TabInsident2,
    // TabInsident3, TabNearMiss, TabTheft, TabAudit, TabMaintenance.
    QTabWidget *pgCapture;
    // The inner pages of "Event (cont.1)": TabSheet1 and TabSheet2.
    QTabWidget *pgInvestigation;
    // The hidden "Event Type" group with the family radios.
    QGroupBox *GroupBox1;

    // Empties the capture fields and sets their start values, as after every
    // capture. The lookup and rating lists are left to the main window.
    void ResetFields();
    // The complaint's claim and product fields (and the arrow to the second
    // complaint page) are shown when on; the first page's "Add" button when off.
    void ShowProductFields(bool on);

    // A control of the pages by its object name; a missing one is an error.
    template <class T> T *Control(const char *name) const
    {
        return Platform::namedControl<T>(this, name);
    }
    // The caption label beside a field, or nullptr.
    QLabel *CaptionOf(const QWidget *field) const;

    // Emitted after a new event was saved: the main window resets the pages.
Q_SIGNALS:
    void Captured();

public:
    // Background of the fields a capture cannot do without.
    static QColor RequiredColour() { return PageBuild::RequiredColour(); }

private:
    QWidget *ComplaintPage();
    QWidget *ComplaintProductPage();
    QWidget *EventPage();
    QWidget *InvestigationPages();
    QWidget *DamagePage();
    QWidget *NearMissPage();
    QWidget *TheftPage();
    QWidget *AuditPage();
    QWidget *MaintenancePage();
};

// Each family wires its "Add" buttons and page helpers to the pages.
void InstallCaptureHelpers(TCapturePages *pages);
void InstallComplaintCapture(TCapturePages *pages);
void InstallIncidentCapture(TCapturePages *pages);
void InstallTheftCapture(TCapturePages *pages);
void InstallAuditCapture(TCapturePages *pages);
void InstallMaintenanceCapture(TCapturePages *pages);
