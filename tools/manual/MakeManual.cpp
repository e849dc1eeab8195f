// Writes the user manual from its text source: make_manual <docs/manual> <output .odt> [--doc]
// With --doc and LibreOffice installed, the word-processor copy is written beside it as well.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>

#include "platform/OfficeConverter.h"
#include "print/ManualText.h"
#include "print/OdfDocument.h"

// Collects the chapters, builds one document from them, writes it as .odt and, on request,
// converts that written file to .doc. Exit code 2 means missing arguments, 1 a failed step.
int main(int argc, char** argv) {
    // Must precede the QGuiApplication constructor, which picks the platform plugin; offscreen
    // lets the tool run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "make_manual <folder of the chapters> <output .odt> [--doc]\n");
        return 2;
    }
    QString error;
    const QStringList chapters = ГлавыРуководства(args[1], &error);
    if (chapters.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    ДокументODF document;
    // The short circuit keeps the output from being written when adding a chapter fails.
    if (!ДобавитьГлавыРуководства(document, chapters, &error) || !document.Записать(args[2], &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    // Without a converter, --doc is skipped silently and the exit code stays 0.
    if (args.contains(QStringLiteral("--doc")) && OfficeConverter::program()) {
        QTemporaryDir work;
        const OfficeConverter::Result r = OfficeConverter::convert({args[2]}, QStringLiteral("doc"), work.path());
        // completeBaseName drops only the last suffix: out/a.b.odt gives out/a.b.doc.
        const QString doc = QFileInfo(args[2]).path() + u'/' + QFileInfo(args[2]).completeBaseName() + QStringLiteral(".doc");
        // QFile::copy refuses to overwrite, so an older copy has to go first; after a failed
        // conversion none is left.
        QFile::remove(doc);
        if (!r.succeeded() || !QFile::copy(r.outputs.value(0), doc)) {
            std::fprintf(stderr, "%s\n", qPrintable(r.error.isEmpty() ? QStringLiteral("copy failed") : r.error));
            return 1;
        }
    }
    return 0;
}
