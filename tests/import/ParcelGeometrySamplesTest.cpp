/*
 * Imports the geometry of one parcel from a registry sample into the specified parcels' tables and
 * prints the resulting rows of points, borders and parts. The test asserts that the import
 * succeeds; the printed rows are for reading.
 */
#include "GeometryFixture.h"

#include "import/ParcelGeometry.h"
#include "xml/XmlNodes.h"

namespace {

class ParcelGeometrySamples : public GeometryFixture {
protected:
    // Loads the sample into m_doc and searches its Parcel elements by cadastral number. With no
    // match it records a failure and returns a null node, which the caller has to check.
    pugi::xml_node участок(const QString& файл, const QString& номер) {
        EXPECT_TRUE(m_doc.loadFile(папкаОбразцов() + "/" + файл));
        for (const pugi::xml_node& n : elementsByLocalName(m_doc.documentElement(), "Parcel"))
            if (attributeText(n, "CadastralNumber") == номер)
                return n;
        ADD_FAILURE() << номер.toStdString();
        return {};
    }
    // Owns the tree behind the node участок returns, so it has to live as long as that node is in
    // use.
    XmlDocument m_doc;
};

TEST_F(ParcelGeometrySamples, Kvzu07ParcelWithAllPartsIntoSpecifiedParcels) {
    // Ends the test here as skipped when the samples folder is absent.
    ТРЕБУЮТСЯ_ОБРАЗЦЫ();
    m_window.ключ = "УточняемыеУчастки";
    m_run.ИмпортРежимВыбора = 0;
    m_geo.ИмпортСхема2015 = true;
    const pugi::xml_node p = участок("kvzu07_parcel.xml", "47:20:0835002:286");
    ASSERT_TRUE(ИмпортГеометрииУчастка(m_geo, p, 3, 1, true));
    const QList<QStringList> точки = ячейки("УУТочки", 4);
    for (const QStringList& r : точки) qDebug() << r;
    for (const QStringList& r : ячейки("УУГраницы", 5)) qDebug() << r;
    for (const QStringList& r : ячейки("УУЧасти", 3)) qDebug() << r;
    for (const QStringList& r : ячейки("УУГраницыЧасти", 3)) qDebug() << r;
    for (const QStringList& r : ячейки("УУГраницыЧастиЗемУч", 5)) qDebug() << r;
}

}  // namespace
