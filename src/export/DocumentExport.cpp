/*
 * Runs the export of a plan or a scheme from the first question to the file on disk. Both kinds
 * share one sequence: load the schema, build the document, check it, encode it, offer the
 * problems, name the file, write it, then store its path in the plan. An early exit leaves the
 * plan's path fields as they were and the last file empty, because both are set only after a
 * successful write. Problems from building, checking and encoding gather in the document before
 * the user is asked.
 */
#include <QFileInfo>
#include <QUuid>

#include "export/DocumentExport.h"

#include "export/ExportCheck.h"
#include "export/ExportFile.h"
#include "export/PlanGeneration.h"
#include "export/PlanXmlWriter.h"
#include "export/ProblemList.h"
#include "export/SchemeXmlWriter.h"
#include "export/ShippedSchemas.h"
#include "model/DescriptionTables.h"
#include "model/SectionTable.h"
#include "model/XmlVersion.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"

namespace {

// Reads instance 1 of the field; a key the descriptions do not know gives an empty string.
QString fieldValue(const PlanDocument& plan, const QString& key) {
    const int d = НомерЗакладки(key);
    return d < 0 ? QString() : plan.value(НомерЭлемента(1, d));
}

}  // namespace

QString problemListText(const std::vector<ExportProblem>& problems, int limit) {
    QStringList lines;
    const std::vector<ExportProblem> ordered = ПорядокЗамечаний(problems);
    for (size_t i = 0; i < ordered.size(); ++i) {
        // With 35 problems and a limit of 30, indexes 0 to 29 are listed and the last line counts
        // the other 5. Heading lines do not count towards the limit.
        if (i == size_t(limit)) {
            lines << QStringLiteral("... и еще замечаний: %1").arg(qsizetype(ordered.size()) - limit);
            break;
        }
        // The files not on disk under their own line, after the schema's problems.
        if (ordered[i].нетФайла && i > 0 && !ordered[i - 1].нетФайла)
            lines << ЗаголовокНенайденныхФайлов;
        lines << QStringLiteral("- ") + describeProblem(ordered[i]);
    }
    return lines.join(QStringLiteral("\r\n"));
}

ВыгрузкаДокументов::ВыгрузкаДокументов(PlanDocument& plan)
    : m_plan(plan), m_guid([] { return QUuid::createUuid().toString(QUuid::WithoutBraces); }) {}

// Stores the path in instance 1 of each field and marks the plan changed only if a value or a
// section really changed, so exporting again to the same path does not by itself ask for a save.
void ВыгрузкаДокументов::remember(Kind kind, const QString& path) {
    const QList<std::pair<QString, QString>> fields =
        kind == Kind::Plan ? QList<std::pair<QString, QString>>{{QStringLiteral("XMLПутьКФайлу"), path},
                                                                {QStringLiteral("XMLФ"), QFileInfo(path).fileName()}}
                           : QList<std::pair<QString, QString>>{{QStringLiteral("XMLПутьКФайлуКПТ"), path}};
    bool changed = false;
    for (const auto& [key, text] : fields) {
        const int d = НомерЗакладки(key);
        // A field that is unknown, or belongs to no section, is passed over and the others are
        // still stored.
        const int s = d < 0 ? -1 : НомерРаздела(ЗаклРаздел(d));
        if (s < 0)
            continue;
        if (kind == Kind::Plan && !m_plan.ЭкземплярыРазделов(s, 1)) {
            // The section «XML» (no printed page of its own) is added as "Добавить раздел" adds
            // it: otherwise the plan's file would not keep the path. The scheme's fields belong
            // to the scheme's section, which its export reads.
            m_plan.УстановитьЧислоЭкземпляров(s, std::max(m_plan.ЧислоЭкземпляров(s), 1));
            m_plan.УстановитьЭкземпляр(s, 1, true);
            changed = true;
        }
        // The value is created first when the plan has none, so there is an element to compare and
        // set.
        const int n = НомерЭлемента(1, d);
        if (!m_plan.hasValue(n))
            m_plan.createValue(n);
        if (m_plan.value(n) != text) {
            m_plan.setValue(n, text);
            changed = true;
        }
    }
    if (changed)
        m_plan.УстановитьПланИзменен(true);
}

// Works within the instance that `p` belongs to. Unlike remember(), it does not create a name
// field that is absent: it returns false and leaves the plan untouched, as it does when the name
// already matches.
bool ИмяДокументаПоПути(PlanDocument& plan, PlanDescriptions& descriptions, int p) {
    const int path = descriptions.НомерЗакладки(QStringLiteral("XMLПутьКФайлу"));
    const int name = descriptions.НомерЗакладки(QStringLiteral("XMLФ"));
    if (path < 0 || name < 0 || ИндексОписания(p) != path)
        return false;
    const int n = НомерЭлемента(ЭкземплярЭлемента(p), name);
    const QString text = QFileInfo(plan.value(p).trimmed()).fileName();
    if (!plan.hasValue(n) || plan.value(n) == text)
        return false;
    plan.setValue(n, text);
    plan.УстановитьПланИзменен(true);
    return true;
}

void ВыгрузкаДокументов::экспортXML() { run(Kind::Plan); }
void ВыгрузкаДокументов::экспортСхемыКПТ() { run(Kind::Scheme); }

// Returns true when the file may be written. An empty problem list passes without a question;
// otherwise the problem window decides if there is one, else a message box.
bool ВыгрузкаДокументов::offer(const ExportDocument& document, const QString& title) {
    if (document.problems.empty())
        return true;
    const bool writable = !document.notWritable;
    // The answer is combined with `writable`, so a document that cannot be written is refused
    // whatever the window returns.
    if (ПоказЗамечаний* window = ТекущийПоказЗамечаний())
        return window->записатьНесмотряНаОшибки(заголовокЗамечаний(title, document.problems), document.problems, writable) && writable;
    const QString text = заголовокЗамечаний(title, document.problems) + QStringLiteral("\r\n") + problemListText(document.problems) +
                         QStringLiteral("\r\n\r\n") + (writable ? ВопросЗаписи : ЗаписьНевозможна);
    if (!writable) {
        prompter().message(text, MessageButtons::Ok, MessageIcon::Critical);
        return false;
    }
    return prompter().message(text, MessageButtons::YesNo, MessageIcon::Warning, {}, Answer::No) == Answer::Yes;
}

// Control passes through a chain of early returns, each after telling the user why through a
// message, the status bar or both. The percentages reported run from 0 to 40 for building, from 40
// to 95 for checking, then 100.
void ВыгрузкаДокументов::run(Kind kind) {
    m_lastFile.clear();
    m_lastProblems.clear();
    const bool plan = kind == Kind::Plan;
    const std::optional<PlanGeneration> generation = planGeneration(ВерсияXML());
    // Only the plan depends on the chosen XML version; the scheme has one fixed schema, so a
    // missing generation does not stop it.
    if (plan && !generation) {
        prompter().message(noSchemaText(ВерсияXML()), MessageButtons::Ok, MessageIcon::Information);
        return;
    }
    const QString title = plan ? QStringLiteral("Электронный документ межевого плана")
                               : QStringLiteral("Электронный документ схемы на КПТ");
    statusSink().showStatus(plan ? QStringLiteral("Формирование электронного документа межевого плана...")
                                 : QStringLiteral("Формирование электронного документа схемы на КПТ..."));
    const ShippedSchema& schema = plan ? generation->schema : kSchemaParcels01;
    // A schema that cannot be read checks nothing: what it would say of the plan is no fault of
    // the plan. Its cause alone is listed, and nothing is written.
    if (const QString failure = shippedSchemaFailure(schema); !failure.isEmpty()) {
        m_lastProblems = {{{}, failure}};
        prompter().message(title + QStringLiteral(" не сформирован. ") + failure, MessageButtons::Ok,
                           MessageIcon::Critical);
        statusSink().showStatus(title + QStringLiteral(" не записан: схема электронного документа не загружена."));
        return;
    }
    const SchemaModel& model = shippedSchemaModel(schema);
    const QString guid = m_guid();
    // One folder serves both the writer and the final path, so the document is built for the place
    // it will be saved in.
    const QString folder = xmlFolder(fieldValue(m_plan, QStringLiteral("МППутьXMLПапка")));
    const auto stopped = [&] {
        statusSink().showStatus(title + QStringLiteral(" не записан: выгрузка прервана."));
    };
    // Without a progress callback the run goes on to the end, as if each report had been answered
    // with true.
    const auto progress = [this](const QString& what, int percent) { return !m_progress || m_progress(what, percent); };
    std::unique_ptr<ExportDocument> document;
    if (plan) {
        PlanXmlWriter writer(m_plan, model);
        // Building takes the first 40 percent: 5 of 10 steps reports 20. A total of zero reports 0
        // and avoids a division by zero.
        writer.setProgress([&progress](int done, int total) {
            return progress(QStringLiteral("Формирование электронного документа..."), total ? 40 * done / total : 0);
        });
        writer.setFolder(folder);
        document = writer.write({guid, softwareName(), softwareVersion()});
    } else {
        document = SchemeXmlWriter(m_plan, model).write(guid);
    }
    // A null document means the writer stopped. The scheme's writer is given no progress callback,
    // so this report is the scheme's first chance to be stopped.
    if (!document || !progress(QStringLiteral("Проверка электронного документа по схеме..."), 40)) {
        stopped();
        return;
    }
    ExportCheck check(model, shippedSchemaValidator(schema),
                      plan ? ExportCheck::FieldsForPath(planFieldsForPath) : &SchemeXmlWriter::fieldsForPath);
    // Checking adds up to 55 to the 40 already done: 50 of 100 bytes gives 40 + 27 = 67.
    check.setProgress([&progress](qint64 read, qint64 total) {
        return progress(QStringLiteral("Проверка электронного документа по схеме..."),
                        40 + int(total ? 55 * read / total : 0));
    });
    check.check(*document);
    if (check.canceled()) {
        stopped();
        return;
    }
    // The result is ignored: once the check has finished, progress can no longer stop the run.
    progress(QStringLiteral("Проверка электронного документа по схеме..."), 100);
    // The file in the encoding the plan's settings name.
    QString encodingError;
    const int encodingField = НомерЗакладки(QStringLiteral("МПXMLКодировка"));
    // Encoding comes before the question, so that a failure joins the problem list. A document
    // that cannot be written is not encoded, and its bytes stay empty.
    const QByteArray bytes = document->notWritable ? QByteArray()
                                                  : encodedDocument(document->bytes(), fieldValue(m_plan, QStringLiteral("МПXMLКодировка")),
                                                                    &encodingError);
    if (!encodingError.isEmpty()) {
        document->addRefusedValue({РазделСодержание, 1, encodingField},
                                  encodingError + QStringLiteral("; файл не может быть записан"));
    }
    // Copied after the encoding problem is added and before the question, so the list is available
    // even when the user declines.
    m_lastProblems = document->problems;
    if (!offer(*document, title)) {
        statusSink().showStatus(title + QStringLiteral(" не записан."));
        return;
    }
    const ПараметрыXML parameters =
        ПрочитатьПараметрыXML([this](int d) { return m_plan.value(НомерЭлемента(1, d)); });
    const QDate today = m_today.isValid() ? m_today : QDate::currentDate();
    // The prefix keeps a scheme from taking the name of a plan document made with the same
    // parameters, GUID and date.
    QString name = xmlFileName(parameters, guid, today);
    if (!plan)
        name.prepend(QStringLiteral("SchemaParcels_"));
    const QString path = folder + u'/' + name;
    if (QFileInfo::exists(path) &&
        prompter().message(QStringLiteral("Файл \"%1\" уже существует. Заменить его?").arg(path),
                           MessageButtons::YesNo, MessageIcon::Question, {}, Answer::No) != Answer::Yes) {
        statusSink().showStatus(title + QStringLiteral(" не записан."));
        return;
    }
    QString error;
    // Everything that records the new file comes after this point, so a failed write leaves no
    // path to a document that was not saved.
    if (!writeFileAtomically(path, bytes, &error)) {
        prompter().message(error, MessageButtons::Ok, MessageIcon::Critical);
        statusSink().showStatus(title + QStringLiteral(" не записан."));
        return;
    }
    m_lastFile = path;
    ЗапомнитьПоследнийФайлXML(path);
    // Must come before ОтметитьВыгрузку: it may change fields itself, and those changes must not
    // count as edits made after the export.
    remember(kind, path);
    // The plan's edits from here on make this document, these bytes at this path, older than
    // the plan.
    if (plan)
        m_plan.ОтметитьВыгрузку(path, bytes);
    statusSink().showStatus(title + QStringLiteral(" записан: ") + path);
}
