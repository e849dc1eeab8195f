/*
 * Carries a print run between the plan and the disk: reads the print settings, builds document
 * names, checks the target folder, and passes templates and finished documents through the office
 * converter. The batch steps share one working folder, with subfolders for templates, converted
 * documents and PDFs, and match converter outputs to inputs by list position. A file that fails
 * becomes a line in ИтогПечати or an empty path, and the rest of the batch goes on. СохранитьPDF
 * reads итог.документы, so the documents must be saved and listed there first.
 */
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <array>
#include <cmath>
#include <functional>
#include <numeric>


#include "print/PrintedFiles.h"

#include "app/Globals.h"
#include "app/ShellServices.h"
#include "drawing/DrawingPicture.h"
#include "drawing/DrawingRoutine.h"
#include "drawing/DrawingTableList.h"
#include "drawing/LabelPlacementMemory.h"
#include "drawing/LabelStyles.h"
#include "drawing/DrawingModel.h"
#include "drawing/PlanDrawingSource.h"
#include "geometry/PlaneGeometry.h"
#include "geometry/PointSet.h"
#include "geometry/TableContours.h"
#include "model/SectionTable.h"
#include "model/XmlVersion.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/SectionRasters.h"
#include "plan/TextGrid.h"
#include "platform/DocumentOpener.h"
#include "platform/OfficeConverter.h"
#include "platform/Paths.h"
#include "platform/ProcessRunner.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"
#include "print/DocumentPictures.h"
#include "print/DrawingScale.h"
#include "print/OdfDocument.h"
#include "print/PrintTemplates.h"
#include "print/PrintedFields.h"
#include "print/TemplateFill.h"
#include "print/TemplateFrameSize.h"
#include "print/TemplateFrames.h"
#include "print/TemplateText.h"

namespace {

// Reads instance 1 of the field. An unknown key gives "", so its setting falls back to the default
// folder or to off.
QString полеСодержания(const PlanDocument& план, PlanDescriptions& описания, const char* ключ) {
    const int d = описания.НомерЗакладки(QString::fromUtf8(ключ));
    return d < 0 ? QString() : план.value(НомерЭлемента(1, d));
}

}  // namespace

НастройкиПечати ПрочитатьНастройкиПечати(const PlanDocument& план, PlanDescriptions& описания) {
    НастройкиПечати н;
    н.папка = полеСодержания(план, описания, "МППутьДокументы").trimmed();
    // An empty path skips resolving and stays empty, so the next test can choose the default
    // folder.
    if (!н.папка.isEmpty())
        н.папка = Paths::resolveStoredPath(н.папка, ПапкаПрограммы());
    if (н.папка.isEmpty())
        н.папка = Paths::join(ПапкаПрограммы(), ПапкаДокументов);
    // A flag is on only when the stored text is exactly "1"; empty or other text leaves it off.
    н.автоПечать = полеСодержания(план, описания, "МПАвтоПечать") == u"1";
    н.pdf = полеСодержания(план, описания, "МПДокументыPDF") == u"1";
    н.прочерки = полеСодержания(план, описания, "МППечататьПрочерки") == u"1";
    return н;
}

// For plan "Участок", caption "Акт*", instance 2 and extension "odt" this gives "Участок Акт
// 2.odt"; instance 1 has no number. The asterisk is removed from a copy of the caption, as Windows
// does not allow it in file names.
QString ИмяПечатногоДокумента(const QString& имяПлана, int раздел, int экземпляр, const QString& расширение) {
    return имяПлана + u' ' + QString(РазделЯрлык(раздел)).remove(u'*') +
           (экземпляр > 1 ? u' ' + QString::number(экземпляр) : QString()) + u'.' + расширение;
}

QString СвободноеИмяДокумента(const QString& путь) {
    QString newest = путь;
    // The call may change newest, so the copy number below is read from it and not from путь.
    if (!СледующийНомерКопии(newest))
        return путь;
    const QFileInfo info(путь);
    int n = НомерКопии(newest) + 1;
    QString candidate;
    do {
        // If the newest copy of "План.odt" has number 3, the first candidate is "План (4).odt"; n
        // then grows until a name is unused. completeBaseName drops only the last extension, so
        // dots inside the plan's name survive.
        candidate = Paths::join(info.path(), info.completeBaseName() + QStringLiteral(" (%1).").arg(n++) + info.suffix());
    } while (QFileInfo::exists(candidate));
    return candidate;
}

bool ПоместитьДокумент(const QString& откуда, const QString& куда, QString* error) {
    const QString part = куда + QStringLiteral(".part");
    // QFile::copy refuses an existing destination, so a part file left by an interrupted run would
    // block this one.
    QFile::remove(part);
    // QFile::rename does not replace an existing file either, so куда has to be a free name, such
    // as СвободноеИмяДокумента returns. The part file lies in the same folder, which keeps the
    // rename within one volume.
    if (QFile::copy(откуда, part) && QFile::rename(part, куда))
        return true;
    QFile::remove(part);
    if (error)
        *error = QStringLiteral("Не удается записать документ \"%1\": файл занят или папка закрыта для записи.").arg(куда);
    return false;
}

QString ИмяПланаДляПечати(const QString& textFile) {
    QString name = Paths::fileNameOf(textFile.trimmed());
    // "План.vmr" gives "План" whatever the letter case; a bare ".vmr" becomes empty and takes the
    // default name.
    if (name.endsWith(QStringLiteral(".vmr"), Qt::CaseInsensitive))
        name.chop(4);
    return name.isEmpty() ? ИмяПланаПоУмолчанию : name;
}

// The documents' folder, made when missing: false, said to the engineer, when nothing can be
// written there.
bool папкаДляЗаписи(const QString& папка) {
    QDir().mkpath(папка);
    // Creating a real file tests write access, which the folder's existence alone does not show.
    // The probe deletes itself when the function returns, and mkpath's result can be ignored
    // because this test covers it.
    QTemporaryFile probe(Paths::join(папка, QStringLiteral(".tessera-XXXXXX")));
    if (QFileInfo(папка).isDir() && probe.open())
        return true;
    prompter().message(QStringLiteral("Печатные документы не могут быть сохранены: папка \"%1\" недоступна "
                                      "для записи. Укажите другую папку в поле \"Путь для сохранения "
                                      "печатных документов\" раздела \"Содержание\".")
                           .arg(папка),
                       MessageButtons::Ok, MessageIcon::Warning);
    return false;
}

// The word-processor templates turned into OpenDocument, all in one run: each template's
// converted file, empty for one that failed.
QHash<QString, QString> перевестиШаблоны(const QStringList& перевести, const QString& work) {
    QHash<QString, QString> переведенные;
    if (перевести.isEmpty())
        return переведенные;
    QDir(work).mkpath(QStringLiteral("templates"));
    const QString папка = Paths::join(work, QStringLiteral("templates"));
    const OfficeConverter::Result r = OfficeConverter::convert(перевести, QStringLiteral("odt"), папка);
    // value(i) yields an empty string when the converter returned fewer outputs, so each template
    // still gets an entry.
    for (int i = 0; i < перевести.size(); ++i)
        переведенные.insert(перевести[i], r.outputs.value(i));
    return переведенные;
}

// A document's remarks name the file the engineer finds: the copy it was saved as.
void ДобавитьЗамечания(ИтогПечати& итог, const QString& имя, const ЗамечанияДокумента& замечания) {
    for (const QString& з : замечания.ошибки)
        итог.ошибки << QStringLiteral("%1: %2").arg(имя, з);
    for (const QString& з : замечания.замечания)
        итог.замечания << QStringLiteral("%1: %2").arg(имя, з);
}

// The documents made converted to the office's format, in one run; one that failed is told with
// its remarks and left out.
QList<СделанныйДокумент> ПреобразоватьДокументы(ИтогПечати& итог, const QList<СделанныйДокумент>& сделанные,
                                              const QString& расширение, const QString& work) {
    QStringList files;
    for (const СделанныйДокумент& с : сделанные)
        files << с.файл;
    QDir(work).mkpath(QStringLiteral("converted"));
    const OfficeConverter::Result r =
        OfficeConverter::convert(files, расширение, Paths::join(work, QStringLiteral("converted")));
    QList<СделанныйДокумент> converted;
    for (int i = 0; i < сделанные.size(); ++i) {
        if (r.outputs.value(i).isEmpty()) {
            // This document goes no further, so its remarks are reported now under its planned
            // name; those of converted documents travel on in the returned list.
            ДобавитьЗамечания(итог, сделанные[i].имя, сделанные[i].замечания);
            итог.ошибки << QStringLiteral("%1: %2").arg(сделанные[i].имя,
                                                          r.error.isEmpty() ? QStringLiteral("не преобразован.") : r.error);
        } else {
            converted.append({r.outputs[i], сделанные[i].имя, сделанные[i].замечания});
        }
    }
    return converted;
}

// The PDF of every document saved, beside it under a name no other file has.
void СохранитьPDF(ИтогПечати& итог, const QStringList& рабочие, const QString& work) {
    statusSink().showStatus(QStringLiteral("Идет сохранение документов в формате PDF..."));
    QDir(work).mkpath(QStringLiteral("pdf"));
    const OfficeConverter::Result r = OfficeConverter::convert(рабочие, QStringLiteral("pdf"), Paths::join(work, QStringLiteral("pdf")));
    for (int i = 0; i < рабочие.size(); ++i) {
        // рабочие[i] must be the working file of итог.документы[i]: the PDF takes its folder and
        // base name from the saved document, including any copy number.
        const QFileInfo doc(итог.документы[i]);
        if (r.outputs.value(i).isEmpty()) {
            итог.ошибки << QStringLiteral("%1: PDF не создан. %2").arg(doc.fileName(), r.error);
            continue;
        }
        const QString куда = СвободноеИмяДокумента(Paths::join(doc.path(), doc.completeBaseName() + QStringLiteral(".pdf")));
        QString ошибка;
        // A failed PDF only adds an error; the saved document stays listed.
        if (!ПоместитьДокумент(r.outputs[i], куда, &ошибка))
            итог.ошибки << ошибка;
    }
}

