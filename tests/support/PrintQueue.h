#pragma once

#include <QAbstractPrintDialog>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>
#include <QtTest>

namespace TestSupport {

// The print queue scripts/test.sh starts (as root): a CUPS server of its own
// (CUPS_SERVER) whose default printer writes each job as a PDF into the
// folder RENDAK_TEST_PRINTOUT. Jobs print in the background: printed() waits
// for the PDFs that appeared since the queue object was made.
class PrintQueue
{
public:
    PrintQueue() : m_seen(pdfs()) {}

    static bool available()
    {
        return !qEnvironmentVariableIsEmpty("CUPS_SERVER") && QFileInfo(folder()).isDir();
    }

    // The new PDFs whose text holds mark, once count of them are complete
    // (fewer when the time runs out), oldest first.
    QStringList printed(const QString &mark, int count, int timeoutMs = 90000)
    {
        QStringList found;
        QElapsedTimer timer;
        timer.start();
        while (found.size() < count && timer.elapsed() < timeoutMs) {
            for (const QString &pdf : pdfs()) {
                if (m_seen.contains(pdf) || found.contains(pdf) || pages(pdf) <= 0)
                    continue;
                if (text(pdf).contains(mark))
                    found << pdf;
                else
                    m_seen.insert(pdf); // another test's job
            }
            if (found.size() < count)
                QTest::qWait(250);
        }
        std::sort(found.begin(), found.end(), [](const QString &a, const QString &b) {
            return QFileInfo(a).lastModified() < QFileInfo(b).lastModified();
        });
        return found;
    }

    static QString text(const QString &pdf, bool layout = false)
    {
        QStringList args{pdf, QStringLiteral("-")};
        if (layout)
            args.prepend(QStringLiteral("-layout"));
        return run(QStringLiteral("pdftotext"), args);
    }

    // 0 while the printer is still writing the file.
    static int pages(const QString &pdf)
    {
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                                              .match(run(QStringLiteral("pdfinfo"), {pdf}));
        return m.hasMatch() ? m.captured(1).toInt() : 0;
    }

    // Accepts the print dialog as soon as it opens (on the default printer).
    static void acceptPrintDialog(int tries = 200)
    {
        QTimer::singleShot(10, [tries] {
            auto *dialog = qobject_cast<QAbstractPrintDialog *>(QApplication::activeModalWidget());
            if (dialog)
                dialog->accept();
            else if (tries > 0)
                acceptPrintDialog(tries - 1);
        });
    }

private:
    static QString folder() { return qEnvironmentVariable("RENDAK_TEST_PRINTOUT"); }

    static QSet<QString> pdfs()
    {
        QSet<QString> all;
        const QDir dir(folder());
        for (const QString &name : dir.entryList({QStringLiteral("*.pdf")}, QDir::Files))
            all.insert(dir.filePath(name));
        return all;
    }

    static QString run(const QString &program, const QStringList &args)
    {
        QProcess p;
        p.start(program, args);
        if (!p.waitForFinished(30000) || p.exitCode() != 0)
            return QString();
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    QSet<QString> m_seen;
};

} // namespace TestSupport

// Print tests need the queue scripts/test.sh starts when it runs as root.
#define REQUIRE_PRINT_QUEUE()                                                                      \
    do {                                                                                           \
        if (!TestSupport::PrintQueue::available())                                                 \
            QSKIP("No test print queue: scripts/test.sh starts one when it runs as root.");        \
    } while (false)
