/*
 * Joins printed documents into one, makes PDF copies of documents, and finds the template a
 * section would be printed from. The first two convert inside a temporary folder and hand over
 * finished files with ПоместитьДокумент, under a name from СвободноеИмяДокумента, so a failed
 * conversion puts nothing beside the user's documents. The join is all or nothing and reports
 * through `error`, while the PDF export goes on past a failed document and notes it in the
 * protocol. The template lookup answers with a path, or with an empty one and a message.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include "print/PlanJoin.h"

#include "app/Protocols.h"
#include "model/SectionTable.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "platform/FailureText.h"
#include "platform/OfficeConverter.h"
#include "platform/Paths.h"
#include "print/DocumentJoin.h"
#include "print/PlanPrinting.h"
#include "print/PrintTemplates.h"

// Word documents make a round trip: doc to odt into "in", the join as odt, then odt to doc into
// "out". With `isOO` both conversions are skipped and the documents go to the joiner as they are.
QString СоединитьПечатныеДокументы(const QStringList& документы, const QString& папка, const QString& имяПлана,
                                   bool isOO, QString* error) {
    const QString ext = isOO ? QStringLiteral("odt") : QStringLiteral("doc");
    const QString итог = СвободноеИмяДокумента(Paths::join(папка, имяПлана + QStringLiteral(" Межевой план.") + ext));
    QTemporaryDir work(QDir::tempPath() + QStringLiteral("/tessera-join-XXXXXX"));
    if (!work.isValid()) {
        if (error)
            *error = СПодробностями(
                QStringLiteral("Не удается создать временную папку в \"%1\"").arg(QDir::toNativeSeparators(QDir::tempPath())),
                work.errorString());
        return {};
    }
    QStringList odf = документы;
    if (!isOO) {
        QDir(work.path()).mkpath(QStringLiteral("in"));
        const OfficeConverter::Result r =
            OfficeConverter::convert(документы, QStringLiteral("odt"), work.filePath(QStringLiteral("in")));
        // QList::value gives an empty string for an index past the end too, so a shorter list of
        // outputs counts as a failure. One document that did not convert stops the whole join,
        // since the result would lack a section.
        for (int i = 0; i < документы.size(); ++i)
            if (r.outputs.value(i).isEmpty()) {
                if (error)
                    *error = QStringLiteral("Документ \"%1\" не удалось преобразовать для соединения. %2")
                                 .arg(QFileInfo(документы[i]).fileName(), r.error);
                return {};
            }
        odf = r.outputs;
    }
    // The joined file is odt in both modes. completeBaseName cuts only the last suffix, so a plan
    // name with dots survives: "12.3 Межевой план.doc" is joined as "12.3 Межевой план.odt".
    const QString joined = work.filePath(QFileInfo(итог).completeBaseName() + QStringLiteral(".odt"));
    if (!СоединитьДокументыODF(odf, joined, error))
        return {};
    QString result = joined;
    if (!isOO) {
        QDir(work.path()).mkpath(QStringLiteral("out"));
        const OfficeConverter::Result r =
            OfficeConverter::convert({joined}, QStringLiteral("doc"), work.filePath(QStringLiteral("out")));
        if (r.outputs.value(0).isEmpty()) {
            if (error)
                *error = QStringLiteral("Соединенный документ \"%1\" не удалось сохранить в формате Word. %2")
                             .arg(QFileInfo(итог).fileName(), r.error);
            return {};
        }
        result = r.outputs[0];
    }
    QString why;
    // The target folder receives a file only here, when every conversion and the join have
    // succeeded.
    if (!ПоместитьДокумент(result, итог, &why)) {
        if (error)
            *error = why;
        return {};
    }
    return итог;
}

// Each document is copied into a numbered folder of its own, the copies are converted in batches
// without repeated base names, and each PDF is placed beside the source it came from. A failure
// costs only the document it concerns.
QStringList ПреобразоватьВPDF(const QStringList& документы) {
    QStringList written;
    // An empty list returns before the protocol is touched.
    if (документы.isEmpty())
        return written;
    int mode = 4;
    ЗаписатьПротокол(true, {}, 0, 0, false, false, QString(), false, false, mode);
    const auto protocol = [&](const QString& line) {
        int m = 4;
        ЗаписатьПротокол(false, line, ПротоколГотовоеСообщение, ПротоколОшибка, false, false, QString(), false, false, m);
    };
    QTemporaryDir work(QDir::tempPath() + QStringLiteral("/tessera-pdf-XXXXXX"));
    if (!work.isValid()) {
        protocol(СПодробностями(
            QStringLiteral("Не удается создать временную папку в \"%1\"").arg(QDir::toNativeSeparators(QDir::tempPath())),
            work.errorString()));
        return written;
    }
    // Documents of one base name in different folders must not meet in the working folder.
    QStringList inputs;
    for (int i = 0; i < документы.size(); ++i) {
        const QString folder = work.filePath(QString::number(i));
        QDir().mkpath(folder);
        const QString copy = Paths::join(folder, QFileInfo(документы[i]).fileName());
        // If the copy fails, the original path is converted instead. Either way inputs[i] stands
        // for документы[i], which the indexes below rely on.
        inputs << (QFile::copy(документы[i], copy) ? copy : документы[i]);
    }
    QDir(work.path()).mkpath(QStringLiteral("pdf"));
    // One run per base name would be needed only for equal names; they are rare, so the
    // working folder of the first wins and the others convert in a second pass.
    QStringList pending = inputs;
    // Kept parallel to `pending`, so that a document put off to a later pass still finds its
    // source. For a.odt, b.odt and another a.odt, the first pass takes indexes 0 and 1, the second
    // takes index 2.
    QList<int> indexes;
    for (int i = 0; i < inputs.size(); ++i)
        indexes << i;
    // The first pending document always enters the batch, as `bases` starts empty, so `pending`
    // shrinks with each pass and the loop ends.
    while (!pending.isEmpty()) {
        QStringList batch;
        QList<int> batchIndexes;
        QStringList later;
        QList<int> laterIndexes;
        QSet<QString> bases;
        for (int k = 0; k < pending.size(); ++k) {
            const QString base = QFileInfo(pending[k]).completeBaseName();
            if (bases.contains(base)) {
                later << pending[k];
                laterIndexes << indexes[k];
            } else {
                bases.insert(base);
                batch << pending[k];
                batchIndexes << indexes[k];
            }
        }
        const QString out = work.filePath(QStringLiteral("pdf"));
        const OfficeConverter::Result r = OfficeConverter::convert(batch, QStringLiteral("pdf"), out);
        for (int k = 0; k < batch.size(); ++k) {
            const QString& source = документы[batchIndexes[k]];
            if (r.outputs.value(k).isEmpty()) {
                protocol(QStringLiteral("Документ \"%1\" не преобразован в PDF.%2")
                             .arg(source, r.error.isEmpty() ? QString() : u' ' + r.error));
                continue;
            }
            // The folder and name come from the source, not from the working copy, whose folder is
            // temporary.
            const QFileInfo info(source);
            const QString to = СвободноеИмяДокумента(Paths::join(info.path(), info.completeBaseName() + QStringLiteral(".pdf")));
            QString why;
            if (ПоместитьДокумент(r.outputs[k], to, &why))
                written << to;
            else
                protocol(why);
            // All passes share one output folder. A PDF left there could be met by a document of
            // the same base name in the next pass.
            QFile::remove(r.outputs[k]);
        }
        pending = later;
        indexes = laterIndexes;
    }
    if (!written.isEmpty())
        ДописатьСписокВПротокол(4, QStringLiteral("Преобразованы в PDF:"), written);
    return written;
}

// The section's own template field comes first. A path given there but not found ends the search
// with a message: the shipped template does not silently take its place.
QString ШаблонРазделаДляОткрытия(const PlanDocument& план, PlanDescriptions& описания, int раздел, int экземпляр,
                                 QString& сообщение) {
    const int поле = описания.НомерЗакладки(QStringLiteral("ШБ") + QString(РазделЯрлык(раздел)).remove(u'*'));
    QString путь;
    // An instance number below 1 is read as the first instance.
    if (поле >= 0)
        путь = план.value(НомерЭлемента(std::max(экземпляр, 1), поле)).trimmed();
    if (!путь.isEmpty()) {
        путь = Paths::resolveStoredPath(путь, ШаблоныПечати::ПапкаШаблонов());
        const QString found = ШаблоныПечати::НайтиФайлШаблона(путь);
        if (found.isEmpty())
            сообщение = QStringLiteral("Не найден файл шаблона: %1. Проверьте имя файла в поле \"Файл шаблона "
                                       "документа\".")
                            .arg(путь);
        return found;
    }
    if (РазделЧертеж(раздел)) {
        // Missing shipped templates are written out before the search, so that a deleted one can
        // be found again.
        ШаблоныПечати::ЗаписатьНедостающиеШаблоны();
        const QString shipped = ШаблоныПечати::НайтиФайлШаблона(
            Paths::join(ШаблоныПечати::ПапкаШаблонов(), РазделКлюч(раздел) + QStringLiteral(".ott")));
        if (shipped.isEmpty())
            сообщение = QStringLiteral("Не найден стандартный шаблон раздела в папке \"Шаблоны\" программы.");
        return shipped;
    }
    // Two cases are told apart: the section has no template field at all, or it has one that is
    // empty, and then the message says where to name a template.
    сообщение = поле < 0 ? QStringLiteral("У раздела \"%1\" нет шаблона: его печатная форма создается программой.")
                               .arg(ЗаголовокРаздела(раздел))
                         : QStringLiteral("Шаблон раздела \"%1\" не указан: печатная форма создается программой. "
                                          "Чтобы печатать по своему шаблону, укажите его в поле \"Файл шаблона "
                                          "документа\".")
                               .arg(ЗаголовокРаздела(раздел));
    return {};
}
