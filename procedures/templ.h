#pragma once

#include "forms/base/kBase.h"

#include <QList>
#include <QString>

class QPushButton;
class QTableWidget;

// Grid row of the chosen template (1 = first row under the header; 0: none).
extern int SelectedTemplateRow;
// Key of the document of the chosen template.
extern QString TemplateFullKey;

namespace Templates {

struct Row
{
    QString name;
    QString key;
};

// "DDD-EEE-WWW-n" from the nine abbreviation letters and the number.
QString TemplateKey(const QString &abbreviations, int number);
// The templates of this system, in name order.
QList<Row> LoadTemplates();

// What a print needs of a procedure document.
struct Document
{
    QString title, hdr1, hdr2;
    int revNo = 0;
    QString effDate, revDate, prepBy, appBy;
    QString rightMargin, leftMargin, topMargin, bottomMargin, headerDistance, footerDistance;
    QString orientation, paperSize, fileType, useProcSettings;
    QByteArray data;
};
// False when no document has that key.
bool ReadDocument(const QString &fullKey, Document *document);
// The work file a document of that type is written to.
QString WorkFile(const QString &workFolder, const QString &fileType);
// A date cut after its first blank (the blank kept).
QString CutAfterFirstBlank(const QString &date);
// Right, left, bottom, top, header and footer distance for the word processor.
QStringList WordMargins(const Document &document);

} // namespace Templates

class TfrmTemplates : public TfrmKBase
{
    Q_OBJECT
public:
    explicit TfrmTemplates(QWidget *parent = nullptr);

    QPushButton *ExitButton;
    QTableWidget *TempGrid;
    QPushButton *Button2;

    void LoadList();
    void TempGridSelectCell(int row);
    void Button2Click();

protected:
    void FormShow() override;

private:
    void build();
};

extern TfrmTemplates *frmTemplates;
