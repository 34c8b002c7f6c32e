#pragma once

// One workstation of the many-workstation runs (test and load figure): a
// process that starts as the main window's activation does and captures
// complaints with the program's own capture code.

#include "data/DataMod.h"
#include "data/kGlobalVariables.h"
#include "main/CaptureComplaint.h"
#include "platform/core/guard.h"
#include "platform/core/messages.h"
#include "services/CaptureProtocol.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <cstdio>
#include <functional>

namespace TestSupport {

// The five connections configured, the general one opened, the others left
// to open on their first statement. db: type, host, database, user.
inline void activateWorkstation(TKAVIDataWrapper &wrapper, const QStringList &db)
{
    for (int i : {0, 1, 2, 3, 6})
        wrapper.Connections[i]->Configure(db.value(0), db.value(1), db.value(2), db.value(3));
    wrapper.Connections[0]->Connect();
}

inline TComplaintDraft workstationComplaint(const QString &name)
{
    TComplaintDraft d;
    d.InEx = "I";
    d.CompOther = "Customer";
    d.Name = name;
    d.SiteLabel = ">>NTH01<< North Plant";
    d.SiteCode = "NTH01";
    d.RegionCode = "NTH";
    d.Investigator = "INV1";
    d.TimeOfIncident = "10:00";
    d.Details = "Seal broken on arrival";
    return d;
}

// One capture as the "Add" button runs it: any failure is one message box.
// The new id, 0 when nothing was stored.
inline int captureComplaint(const QString &name)
{
    int id = 0;
    Platform::guarded(
        [&] { id = SaveComplaint(workstationComplaint(name), CaptureStamp(QString())); });
    return id;
}

// A workstation process: captures count complaints on the database spec
// ("type|host|database|user"), calling done(id, milliseconds) after each.
// Exit code 0 when every capture was stored and no message was shown.
inline int runWorkstation(const QString &spec, int count,
                          const std::function<void(int, double)> &done = {})
{
    Platform::RecordingMessageHandler messages;
    TKAVIDataWrapper wrapper;
    DataWrapper = &wrapper;
    UserCode = "ADMIN";
    int rc = 0;
    try {
        activateWorkstation(wrapper, spec.split(QLatin1Char('|')));
        const QString name =
            QStringLiteral("Workstation %1").arg(QCoreApplication::applicationPid());
        for (int i = 0; i < count; ++i) {
            QElapsedTimer t;
            t.start();
            const int id = captureComplaint(name);
            if (done)
                done(id, t.nsecsElapsed() / 1e6);
            if (id == 0)
                rc = 1;
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        rc = 1;
    }
    for (const QString &text : messages.texts())
        std::fprintf(stderr, "%s\n", qPrintable(text));
    DataWrapper = nullptr;
    return messages.texts().isEmpty() ? rc : 1;
}

} // namespace TestSupport
