#pragma once

#include "platform/report/reportexport.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

namespace TestSupport {

// About 2,500 characters of words that each occur once: a first, a middle and
// a last word nobody could mistake, numbered words between them.
inline QString longMemo(const QString &tag = QStringLiteral("memo"))
{
    QStringList words{QStringLiteral("Firstword") + tag};
    for (int i = 1; i <= 360; ++i) {
        if (i == 180)
            words << QStringLiteral("Middleword") + tag;
        words << QStringLiteral("w%1").arg(i, 4, 10, QLatin1Char('0'));
    }
    words << QStringLiteral("Lastword") + tag;
    return words.join(QLatin1Char(' '));
}

// The words of memo that the report's PDF (read back by pdftotext) or its text
// export does not show whole, each as "pdf: word" or "text: word". A word cut
// off, sliced or broken apart is missing.
inline QStringList wordsNotPrintedWhole(const Platform::PreparedReport &report, const QString &memo)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    const QString txt = dir.filePath(QStringLiteral("report.txt"));
    QString error;
    if (!Platform::ReportExport::writePdf(report, pdf, &error) ||
        !Platform::ReportExport::writeText(report, txt, &error))
        return {error};
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    reader.waitForFinished(60000);
    QFile text(txt);
    text.open(QIODevice::ReadOnly);
    const QList<QPair<QString, QString>> outputs = {
        {QStringLiteral("pdf"), QString::fromUtf8(reader.readAllStandardOutput())},
        {QStringLiteral("text"), QString::fromUtf8(text.readAll())}};
    const QRegularExpression space(QStringLiteral("\\s+"));
    QStringList missing;
    for (const auto &output : outputs) {
        const QStringList printed = output.second.split(space, Qt::SkipEmptyParts);
        const QSet<QString> words(printed.begin(), printed.end());
        for (const QString &word : memo.split(space, Qt::SkipEmptyParts)) {
            if (!words.contains(word))
                missing << output.first + QStringLiteral(": ") + word;
        }
    }
    return missing;
}

} // namespace TestSupport
