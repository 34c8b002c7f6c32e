#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace Platform {

// What this workstation can tell about itself. Items only Windows knows stay
// empty. Memory figures are bytes.
struct SystemInfo
{
    QString memoryLoad; // percent in use
    QString physicalTotal, physicalFree;
    QString virtualTotal, virtualFree;
    QString pagefileTotal, pagefileFree;
    QString buildNumber;
    QString capsLock; // "ON", "OFF", or empty when unknown
    QString colorDepth;
    QString computerName;
    QString currentUser;
    QString defaultLanguage;
    QString freeGdiResources, freeSystemResources; // Windows only
    QString keyboardDelay, keyboardSpeed;          // Windows only
    QString currencySymbol;
    QString longDateFormat, shortDateFormat, shortTimeFormat;
    QString platform;
    QString processorCount;
    QString processorType;
    QString registeredCompany, registeredOwner; // Windows only
    QString screenHeight, screenWidth, screenPpi;
    QString screenSaverDelay; // Windows only
    QString tempPath;
    QString tempFileName; // Windows only
    QString timeZone, timeZoneDifference;
    QString osVersion;
    QString windowsPath, windowsSystemPath; // Windows only
    QStringList printers;
    QStringList environment; // "NAME=value", in the order of the process environment

    static SystemInfo collect();
};

} // namespace Platform
