// Writes the template plans the program ships (src/planfile/resources/templates/) with the
// program's own plan writer, one per generation that a change of generation opens. Run by
// hand after the description of a generation changed, and commit the files:
//
//   build/tools/make_template_plans src/planfile/resources/templates
//
// The files are new plans of their generation (TemplatePlans.h); the program copies them
// into its plans folder under their names ("План 1_2017.vmr" ...) when they are missing.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include "model/DescriptionBuilder.h"
#include "model/XmlVersion.h"
#include "planfile/TemplatePlans.h"
#include "platform/Paths.h"
#include "platform/SettingsStore.h"

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: make_template_plans <folder>\n";
        return 2;
    }
    const QString target = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(target)) {
        err << "cannot create " << target << "\n";
        return 1;
    }
    // Nothing of the user's (settings, table settings, lists) may reach the templates.
    QTemporaryDir folder;
    Paths::setDataRoot(folder.path());
    SettingsStore::useFile(folder.path() + QStringLiteral("/tessera.ini"));
    УстановитьВерсиюXML(8);
    ЗагрузитьОписанияРазделов(folder.path());
    int failures = 0;
    for (const ШаблоныПланов::Шаблон& t : ШаблоныПланов::Шаблоны()) {
        const QString path = QDir(target).filePath(QFileInfo(t.ресурс).fileName());
        QString error;
        if (ШаблоныПланов::ЗаписатьШаблонПлана(t.поколение, path, &error)) {
            QTextStream(stdout) << path << "\n";
        } else {
            err << path << ": " << error << "\n";
            ++failures;
        }
    }
    return failures ? 1 : 0;
}
