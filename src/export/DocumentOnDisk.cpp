/*
 * Answers two questions about an electronic document already on disk: whether the plan would still
 * produce exactly that file, and what the schema says against it. The first builds the document
 * again in memory and compares bytes; the second loads the file into an ExportDocument and runs
 * the export's own check on it. Neither writes to the plan or the file.
 */
#include <QFileInfo>

#include <memory>
#include <optional>

#include "export/DocumentOnDisk.h"

#include "export/ExportCheck.h"
#include "export/ExportDocument.h"
#include "export/ExportFile.h"
#include "export/PlanGeneration.h"
#include "export/PlanXmlWriter.h"
#include "export/ProblemList.h"
#include "export/ShippedSchemas.h"
#include "model/DescriptionTables.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDocument.h"
#include "platform/TextFile.h"
#include "xml/XmlDocument.h"

namespace {

QString значениеПоля(const PlanDocument& plan, const QString& key) {
    const int d = НомерЗакладки(key);
    return d < 0 ? QString() : plan.value(НомерЭлемента(1, d));
}

// The element that states the document's GUID: the root, or the generation's identity below it.
pugi::xml_node элементGUID(const pugi::xml_document& dom, const PlanGeneration& generation) {
    const pugi::xml_node root = dom.document_element();
    return generation.identity.isEmpty() ? root : root.child(generation.identity.toUtf8().constData());
}

}  // namespace

// Returns true only for an exact byte match; a file that cannot be read, another root element or a
// failed encoding all give false.
bool ДокументСовпадаетСПланом(const PlanDocument& plan, int версияXML, const QString& path) {
    const std::optional<PlanGeneration> generation = planGeneration(версияXML);
    if (!generation)
        return false;
    const std::optional<QByteArray> onDisk = TextFile::readBytes(path);
    if (!onDisk)
        return false;
    XmlDocument file;
    if (!file.loadFile(path))
        return false;
    const pugi::xml_node root = file.dom().document_element();
    if (QString::fromUtf8(root.name()) != generation->root)
        return false;
    // The GUID and software version are taken from the file, because a new GUID would make each
    // comparison fail. An absent version falls back to the current one.
    const QString guid = QString::fromUtf8(элементGUID(file.dom(), *generation).attribute("GUID").value());
    const QString version = QString::fromUtf8(root.attribute("VersionSoftware").value());
    PlanXmlWriter writer(plan, shippedSchemaModel(generation->schema));
    // The writer gets the file's own folder, as the export gives it the folder it saves to.
    writer.setFolder(QFileInfo(path).absolutePath());
    const std::unique_ptr<ExportDocument> document =
        writer.write({guid, softwareName(), version.isEmpty() ? softwareVersion() : version});
    if (!document)
        return false;
    QString error;
    // The plan's present encoding setting is used, so changing it alone can make an unchanged plan
    // differ from its file.
    const QByteArray bytes = encodedDocument(document->bytes(), значениеПоля(plan, QStringLiteral("МПXMLКодировка")), &error);
    return error.isEmpty() && bytes == *onDisk;
}

// Gives the number of problems and the text of the first. A schema or file that cannot be loaded
// counts as one problem; an unknown XML version gives the empty result.
ЗамечанияКДокументу ПроверитьДокументПоСхеме(int версияXML, const QString& path) {
    const std::optional<PlanGeneration> generation = planGeneration(версияXML);
    if (!generation)
        return {};
    if (const QString failure = shippedSchemaFailure(generation->schema); !failure.isEmpty())
        return {1, failure};
    ExportDocument document;
    XmlDocument file;
    if (!file.loadFile(path)) {
        return {1, unreadableWords(file.error().message())};
    }
    // The check works on an ExportDocument, so the loaded tree is copied into one.
    document.dom.reset(file.dom());
    ExportCheck check(shippedSchemaModel(generation->schema), shippedSchemaValidator(generation->schema),
                      planFieldsForPath);
    if (check.check(document))
        return {};
    // Sorted as the export's list is, so the text returned is the problem that list would show
    // first.
    const std::vector<ExportProblem> problems = ПорядокЗамечаний(document.problems);
    if (problems.empty())
        return {};
    return {int(problems.size()), describeProblem(problems.front())};
}
