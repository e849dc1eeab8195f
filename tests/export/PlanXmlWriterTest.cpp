// The plan's electronic document of generation 8: a well-filled plan validates against the
// shipped schema and every value of the plan is found at its path; what is missing or wrong
// is listed with where it is in the plan.

#include "ExportFixture.h"

#include "export/ExportCheck.h"
#include "export/PlanXmlWriter.h"
#include "export/SchemaModel.h"
#include "export/ShippedSchemas.h"
#include "export/ValueText.h"
#include "platform/Paths.h"
#include "xml/XmlNodes.h"

#include <QRegularExpression>

namespace {

class PlanXmlWriterTest : public ExportFixture {
protected:
    std::unique_ptr<ExportDocument> exportPlan() {
        const SchemaModel& schema = shippedSchemaModel(kSchemaMP08);
        EXPECT_TRUE(schema.isLoaded()) << schema.error().toStdString();
        auto document = PlanXmlWriter(plan, schema).write(
            {"0c4c3d2e-1111-4222-8333-944455556666", softwareName(), softwareVersion()});
        ExportCheck(schema, shippedSchemaValidator(kSchemaMP08), planFieldsForPath).check(*document);
        return document;
    }
    static QStringList problemTexts(const ExportDocument& document) {
        QStringList texts;
        for (const ExportProblem& p : document.problems)
            texts << describeProblem(p);
        return texts;
    }
};

// The texts an absolute path selects in the document ("/MP/A/@B" selects attributes): the
// value of each attribute, the text of each element and every text and attribute value below
// it.
QStringList valuesAt(const pugi::xml_document& dom, const QString& path) {
    QStringList values;
    const qsizetype at = path.indexOf(QStringLiteral("/@"));
    const QString xpath = at < 0 ? path : path.left(at) + QStringLiteral("/@") + path.mid(at + 2);
    for (const pugi::xpath_node& n : selectNodes(dom, xpath)) {
        if (n.attribute()) {
            values << fromXml(n.attribute().value());
            continue;
        }
        values << nodeText(n.node());
        for (const pugi::xpath_node& inner : selectNodes(n.node(), QStringLiteral(".//@*|.//text()")))
            values << (inner.attribute() ? fromXml(inner.attribute().value()) : fromXml(inner.node().value()));
    }
    return values;
}

// The value as the document may hold it: itself, as a date, a number, an area, a code of
// its classifier, a file name, or its words spread over several paths.
bool holds(const QStringList& found, int d, const QString& value) {
    const QStringList forms{value, dateForXml(value), numberForXml(value), splitArea(value).area,
                            НайтиВКлассификаторе(value, ЗаклСправочник(d)), Paths::fileNameOf(value)};
    for (const QString& form : forms)
        if (!form.isEmpty() && found.contains(form))
            return true;
    // Words spread over sibling paths (a name, a name and an address).
    const QString joined = found.join(' ');
    for (const QString& word : value.split(QRegularExpression("[ ,]+"), Qt::SkipEmptyParts))
        if (!joined.contains(word))
            return false;
    return !found.isEmpty();
}

TEST_F(PlanXmlWriterTest, WellFilledPlanValidatesAndHoldsEveryValue) {
    fillFormedPlots();
    auto document = exportPlan();
    EXPECT_TRUE(document->problems.empty()) << problemTexts(*document).join("\n").toStdString() << "\n"
                                            << document->bytes().left(6000).toStdString();
    const pugi::xml_node root = document->dom.document_element();
    EXPECT_EQ(nodeName(root), "MP");
    EXPECT_EQ(attributeText(root, "Version"), "08");
    EXPECT_EQ(attributeText(root, "GUID"), "0c4c3d2e-1111-4222-8333-944455556666");
    EXPECT_FALSE(attributeText(root, "NameSoftware").isEmpty());

    // Every plain value of the plan that has a path is found at one of its paths.
    int checked = 0;
    for (int s = 0; s < ЧислоРазделов; ++s)
        for (int j : plan.existingInstances(s))
            for (int d = НачалоРаздела(s); d < НачалоРаздела(s + 1); ++d) {
                const QString value = plan.value(НомерЭлемента(j, d)).trimmed();
                if (ЗаклПутьXML(d).isEmpty() || value.isEmpty() || value.startsWith('<') ||
                    ЗаклВид(d) == "Таблица")
                    continue;
                SCOPED_TRACE(ЗаклИмя(d).toStdString());
                QStringList found;
                for (const QString& path : fieldPaths(d))
                    found += valuesAt(document->dom, path);
                EXPECT_TRUE(holds(found, d, value)) << value.toStdString() << " not in "
                                                    << found.join(" | ").toStdString();
                ++checked;
            }
    EXPECT_GT(checked, 20);
}

}  // namespace
