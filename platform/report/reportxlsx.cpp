// XLSX export through libxlsxwriter: one sheet, the rows of every page in turn.
#include "platform/report/reportexport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>
#include <xlsxwriter.h>

namespace Platform {

bool ReportExport::writeXlsx(const PreparedReport &report, const QString &path, QString *error)
{
    const auto fail = [&](const QString &reason) {
        if (error)
            *error = QStringLiteral("Cannot write \"%1\": %2").arg(path, reason);
        return false;
    };
    // Written beside the target and renamed over it, so a failure leaves no half file.
    QTemporaryFile part(QFileInfo(path).absoluteDir().filePath(QStringLiteral("XXXXXX.xlsx.part")));
    if (!part.open())
        return fail(part.errorString());
    part.close();
    const QByteArray partName = QFile::encodeName(part.fileName());

    lxw_workbook *workbook = workbook_new(partName.constData());
    if (!workbook)
        return fail(QStringLiteral("the workbook could not be created"));
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, "Report");
    lxw_format *plain = workbook_add_format(workbook);
    format_set_text_wrap(plain);
    format_set_align(plain, LXW_ALIGN_VERTICAL_TOP);
    lxw_format *bold = workbook_add_format(workbook);
    format_set_text_wrap(bold);
    format_set_align(bold, LXW_ALIGN_VERTICAL_TOP);
    format_set_bold(bold);

    lxw_error written = LXW_NO_ERROR;
    lxw_row_t row = 0;
    for (const PreparedPage &page : report.pages) {
        for (const ExportRow &cells : rows(page)) {
            for (int col = 0; col < cells.size() && written == LXW_NO_ERROR; ++col) {
                const ExportCell &cell = cells.at(col);
                written = worksheet_write_string(sheet, row, lxw_col_t(col),
                                                 cell.text.toUtf8().constData(),
                                                 cell.font.bold ? bold : plain);
            }
            ++row;
        }
    }
    const lxw_error closed = workbook_close(workbook);
    if (written != LXW_NO_ERROR)
        return fail(QString::fromUtf8(lxw_strerror(written)));
    if (closed != LXW_NO_ERROR)
        return fail(QString::fromUtf8(lxw_strerror(closed)));
    if (std::rename(partName.constData(), QFile::encodeName(path).constData()) != 0)
        return fail(QStringLiteral("the file could not be replaced"));
    part.setAutoRemove(false);
    return true;
}

} // namespace Platform
