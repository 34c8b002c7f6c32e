#pragma once

#include <QString>
#include <QStringList>

namespace Platform {

// Opens a file with the program the desktop associates with it. Tests install
// a recorder instead.
class DocumentOpener
{
public:
    virtual ~DocumentOpener() = default;
    // Returns 0 on success, else a Windows-style shell code: 2 file not found,
    // 3 path not found, 5 access denied, 31 no program associated.
    virtual int open(const QString &fileName) = 0;
};

void setDocumentOpener(DocumentOpener *opener); // nullptr restores the desktop's
DocumentOpener *documentOpener();

// Records the files it is asked to open and answers with a set code.
class RecordingDocumentOpener : public DocumentOpener
{
public:
    RecordingDocumentOpener();
    ~RecordingDocumentOpener() override;
    int open(const QString &fileName) override;

    QStringList opened;
    int answer = 0;

private:
    DocumentOpener *m_previous;
};

} // namespace Platform
