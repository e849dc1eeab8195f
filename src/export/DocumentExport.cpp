#include "export/DocumentExport.h"

#include "export/ExportCheck.h"
#include "export/ExportFile.h"
#include "export/PlanGeneration.h"
#include "export/PlanXmlWriter.h"
#include "export/ProblemList.h"
#include "export/SchemeXmlWriter.h"
#include "export/ShippedSchemas.h"
#include "model/DescriptionTables.h"
#include "model/XmlVersion.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDocument.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"

#include <QFileInfo>
#include <QUuid>

namespace {

QString fieldValue(const PlanDocument& plan, const QString& key) {
    const int d = НомерЗакладки(key);
    return d < 0 ? QString() : plan.value(НомерЭлемента(1, d));
}

}  // namespace

QString problemListText(const std::vector<ExportProblem>& problems, int limit) {
    QStringList lines;
    for (const ExportProblem& p : problems) {
        if (lines.size() == limit) {
            lines << QStringLiteral("... и еще замечаний: %1").arg(qsizetype(problems.size()) - limit);
            break;
        }
        lines << QStringLiteral("- ") + describeProblem(p);
    }
    return lines.join(QStringLiteral("\r\n"));
}

ВыгрузкаДокументов::ВыгрузкаДокументов(const PlanDocument& plan)
    : m_plan(plan), m_guid([] { return QUuid::createUuid().toString(QUuid::WithoutBraces); }) {}

void ВыгрузкаДокументов::экспортXML() { run(Kind::Plan); }
void ВыгрузкаДокументов::экспортСхемыКПТ() { run(Kind::Scheme); }

bool ВыгрузкаДокументов::offer(const ExportDocument& document, const QString& title) {
    if (document.problems.empty())
        return true;
    if (ПоказЗамечаний* window = ТекущийПоказЗамечаний())
        return window->записатьНесмотряНаОшибки(заголовокЗамечаний(title), document.problems);
    const QString text = заголовокЗамечаний(title) + QStringLiteral("\r\n") + problemListText(document.problems) +
                         QStringLiteral("\r\n\r\n") + ВопросЗаписи;
    return prompter().message(text, MessageButtons::YesNo, MessageIcon::Warning, {}, Answer::No) == Answer::Yes;
}

void ВыгрузкаДокументов::run(Kind kind) {
    m_lastFile.clear();
    m_lastProblems.clear();
    const bool plan = kind == Kind::Plan;
    const std::optional<PlanGeneration> generation = planGeneration(ВерсияXML());
    if (plan && !generation) {
        prompter().message(noSchemaText(ВерсияXML()), MessageButtons::Ok, MessageIcon::Information);
        return;
    }
    const QString title = plan ? QStringLiteral("Электронный документ межевого плана")
                               : QStringLiteral("Электронный документ схемы на КПТ");
    statusSink().showStatus(plan ? QStringLiteral("Формирование электронного документа межевого плана...")
                                 : QStringLiteral("Формирование электронного документа схемы на КПТ..."));
    const ShippedSchema& schema = plan ? generation->schema : kSchemaParcels01;
    const SchemaModel& model = shippedSchemaModel(schema);
    const QString guid = m_guid();
    std::unique_ptr<ExportDocument> document;
    if (plan) {
        document = PlanXmlWriter(m_plan, model).write({guid, softwareName(), softwareVersion()});
    } else {
        document = SchemeXmlWriter(m_plan, model).write(guid);
    }
    ExportCheck check(model, shippedSchemaValidator(schema),
                      plan ? ExportCheck::FieldsForPath(planFieldsForPath) : &SchemeXmlWriter::fieldsForPath);
    check.check(*document);
    m_lastProblems = document->problems;
    if (!offer(*document, title)) {
        statusSink().showStatus(title + QStringLiteral(" не записан."));
        return;
    }
    const ПараметрыXML parameters =
        ПрочитатьПараметрыXML([this](int d) { return m_plan.value(НомерЭлемента(1, d)); });
    const QDate today = m_today.isValid() ? m_today : QDate::currentDate();
    QString name = xmlFileName(parameters, guid, today);
    if (!plan)
        name.prepend(QStringLiteral("SchemaParcels_"));
    const QString folderKey = QStringLiteral("МППутьXMLПапка");
    const QString path = xmlFolder(fieldValue(m_plan, folderKey)) + u'/' + name;
    if (QFileInfo::exists(path) &&
        prompter().message(QStringLiteral("Файл \"%1\" уже существует. Заменить его?").arg(path),
                           MessageButtons::YesNo, MessageIcon::Question, {}, Answer::No) != Answer::Yes) {
        statusSink().showStatus(title + QStringLiteral(" не записан."));
        return;
    }
    QString error;
    if (!writeFileAtomically(path, document->bytes(), &error)) {
        prompter().message(QStringLiteral("Не удалось записать файл \"%1\": %2").arg(path, error), MessageButtons::Ok,
                           MessageIcon::Critical);
        statusSink().showStatus(title + QStringLiteral(" не записан."));
        return;
    }
    m_lastFile = path;
    ЗапомнитьПоследнийФайлXML(path);
    statusSink().showStatus(title + QStringLiteral(" записан: ") + path);
}
